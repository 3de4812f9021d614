#include "option_values.h"

#include <algorithm>
#include <string_view>

#include "error.h"
#include "ini_file.h"
#include "integer_text.h"

const std::array<OptionKey, 11> k_option_keys = {{
    {"Window", "Title", &OptionValues::title, ""},
    {"Window", "Width", &OptionValues::width, "0"},
    {"Window", "Height", &OptionValues::height, "0"},
    {"Window", "Maximize", &OptionValues::maximize, "No"},
    {"Window", "ShowTitleBar", &OptionValues::show_title_bar, "Yes"},
    {"Window", "MostTopLeft", &OptionValues::most_top_left, "No"},
    {"Window", "AddIconsWindow", &OptionValues::add_icons_window, "No"},
    {"Launcher", "Enabled", &OptionValues::launcher_enabled, "No"},
    {"Launcher", "FileToLaunch", &OptionValues::file_to_launch, ""},
    {"Launcher", "FileParameter", &OptionValues::file_parameter, ""},
    {"Launcher", "TimeBeforeResizing", &OptionValues::time_before_resizing, "0"},
}};

const std::array<const char*, 11> k_load_order = {
    "Title",         "ShowTitleBar",       "Width",          "Height",
    "Maximize",      "MostTopLeft",        "Enabled",        "FileToLaunch",
    "FileParameter", "TimeBeforeResizing", "AddIconsWindow",
};

namespace {

template <class... Handlers>
struct Overload : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overload(Handlers...) -> Overload<Handlers...>;

}  // namespace

bool flag_value(const std::string& text) { return text == "Yes"; }

const char* flag_text(bool value) { return value ? "Yes" : "No"; }

OptionValues default_options() {
  OptionValues values{};
  for (const OptionKey& option : k_option_keys) {
    std::visit(
        Overload{
            [&](std::string OptionValues::*text) { values.*text = option.default_text; },
            [&](std::int32_t OptionValues::*integer) {
              values.*integer = lenient_integer(option.default_text, 0);
            },
            [&](bool OptionValues::*flag) { values.*flag = flag_value(option.default_text); },
        },
        option.field);
  }
  return values;
}

void check_line_breaks(const OptionValues& values) {
  for (const OptionKey& option : k_option_keys) {
    const auto* text = std::get_if<std::string OptionValues::*>(&option.field);
    if (text && has_line_break(values.**text)) throw line_break_in(option.key);
  }
}

OptionValues read_options(const TIniFile& file) {
  OptionValues values{};
  for (const char* key : k_load_order) {
    const OptionKey& option =
        *std::find_if(k_option_keys.begin(), k_option_keys.end(),
                      [&](const OptionKey& o) { return std::string_view(o.key) == key; });
    std::visit(
        Overload{
            [&](std::string OptionValues::*text) {
              values.*text = file.ReadString(option.section, option.key, option.default_text);
            },
            [&](std::int32_t OptionValues::*integer) {
              values.*integer = file.ReadInteger(option.section, option.key,
                                                 lenient_integer(option.default_text, 0));
            },
            [&](bool OptionValues::*flag) {
              values.*flag =
                  flag_value(file.ReadString(option.section, option.key, option.default_text));
            },
        },
        option.field);
  }
  return values;
}

void write_options(TIniFile& file, const OptionValues& values) {
  for (const OptionKey& option : k_option_keys) {
    std::visit(Overload{
                   [&](std::string OptionValues::*text) {
                     file.WriteString(option.section, option.key, values.*text);
                   },
                   [&](std::int32_t OptionValues::*integer) {
                     file.WriteInteger(option.section, option.key, values.*integer);
                   },
                   [&](bool OptionValues::*flag) {
                     file.WriteString(option.section, option.key, flag_text(values.*flag));
                   },
               },
               option.field);
  }
}
