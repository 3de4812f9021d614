#include "option_values.h"

#include "error.h"
#include "ini_file.h"
#include "integer_text.h"

namespace {

template <class... Handlers>
struct Overload : Handlers... {
  using Handlers::operator()...;
};
template <class... Handlers>
Overload(Handlers...) -> Overload<Handlers...>;

// Each key has one place in the load order.
constexpr bool load_ranks_are_an_order() {
  std::array<bool, k_option_keys.size()> taken{};
  for (const OptionKey& option : k_option_keys) {
    if (option.load_rank >= taken.size() || taken[option.load_rank]) return false;
    taken[option.load_rank] = true;
  }
  return true;
}
static_assert(load_ranks_are_an_order());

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
  std::array<const OptionKey*, k_option_keys.size()> load_order{};
  for (const OptionKey& option : k_option_keys) load_order[option.load_rank] = &option;
  OptionValues values{};
  for (const OptionKey* row : load_order) {
    const OptionKey& option = *row;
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
