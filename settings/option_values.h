// The eleven option values that pass between the settings file and the
// form, and the table that binds each to its section, key and default.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

class TIniFile;

struct OptionValues {
  std::string title;
  std::int32_t width;
  std::int32_t height;
  bool maximize;
  bool show_title_bar;
  bool most_top_left;
  bool add_icons_window;
  bool launcher_enabled;
  std::string file_to_launch;
  std::string file_parameter;
  std::int32_t time_before_resizing;
};

// A text, an integer written in decimal, or a flag written "Yes" or "No".
using OptionField =
    std::variant<std::string OptionValues::*, std::int32_t OptionValues::*, bool OptionValues::*>;

struct OptionKey {
  const char* section;
  const char* key;
  OptionField field;
  const char* default_text;
  // Where a load reads it: loads read the keys in another order than saves.
  std::size_t load_rank;
};

// In the order a save writes them.
inline constexpr auto k_option_keys = std::to_array<OptionKey>({
    {"Window", "Title", &OptionValues::title, "", 0},
    {"Window", "Width", &OptionValues::width, "0", 2},
    {"Window", "Height", &OptionValues::height, "0", 3},
    {"Window", "Maximize", &OptionValues::maximize, "No", 4},
    {"Window", "ShowTitleBar", &OptionValues::show_title_bar, "Yes", 1},
    {"Window", "MostTopLeft", &OptionValues::most_top_left, "No", 5},
    {"Window", "AddIconsWindow", &OptionValues::add_icons_window, "No", 10},
    {"Launcher", "Enabled", &OptionValues::launcher_enabled, "No", 6},
    {"Launcher", "FileToLaunch", &OptionValues::file_to_launch, "", 7},
    {"Launcher", "FileParameter", &OptionValues::file_parameter, "", 8},
    {"Launcher", "TimeBeforeResizing", &OptionValues::time_before_resizing, "0", 9},
});

// The key that holds a value, found when the program is compiled.
consteval const char* key_of(OptionField field) {
  for (const OptionKey& option : k_option_keys) {
    if (option.field == field) return option.key;
  }
  throw "a value without a key";
}

// The values of a file that holds none of the keys.
OptionValues default_options();

// A flag is true only for the exact, case-sensitive text "Yes".
bool flag_value(const std::string& text);
const char* flag_text(bool value);

// Reads the eleven keys in load order; never fails.
OptionValues read_options(const TIniFile& file);

// Throws "<key> must not contain a line break" for a text value holding CR
// or LF.
void check_line_breaks(const OptionValues& values);

// Writes the eleven keys one by one in table order; a refused write throws
// and leaves the later keys unwritten.
void write_options(TIniFile& file, const OptionValues& values);
