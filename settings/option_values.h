// The eleven option values that pass between the settings file and the
// form, and the table that binds each to its section, key and default.
#pragma once

#include <array>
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
};

// In the order a save writes them.
extern const std::array<OptionKey, 11> k_option_keys;
// The same keys in the order a load reads them.
extern const std::array<const char*, 11> k_load_order;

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
