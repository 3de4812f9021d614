#include "resizer_errors.h"

#include <string_view>

#include "integer_text.h"
#include "option_values.h"

Error no_title_to_find(const std::string& settings_file) {
  return error_of(
      {"No window to look for: ", key_of(&OptionValues::title), " is empty in ", settings_file});
}

Error window_not_found(const std::string& title, int seconds) {
  return error_of(
      {"No window titled \"", title, "\" showed within ", integer_text(seconds), " seconds"});
}

Error no_program_to_start(const std::string& settings_file) {
  return error_of({"No program to start: ", key_of(&OptionValues::file_to_launch), " is empty in ",
                   settings_file});
}

Error window_not_responding(const std::string& title) {
  return error_of({"The program of the window \"", title, "\" does not respond"});
}

Error window_stayed_minimized(const std::string& title) {
  return error_of({"The window \"", title, "\" stayed minimized"});
}

Error window_stayed_maximized(const std::string& title) {
  return error_of({"The window \"", title, "\" stayed maximized"});
}

Error window_kept_styles(const std::string& title) {
  return error_of({"The window \"", title, "\" kept its own title bar, frame or buttons"});
}

Error window_kept_size(const std::string& title, std::int32_t width, std::int32_t height,
                       std::int32_t asked_width, std::int32_t asked_height) {
  return error_of({"The window \"", title, "\" kept the size ", integer_text(width), " x ",
                   integer_text(height), ", not the ", integer_text(asked_width), " x ",
                   integer_text(asked_height), " asked"});
}

Error window_kept_place(const std::string& title, std::int32_t left, std::int32_t top,
                        std::int32_t asked_left, std::int32_t asked_top) {
  return error_of({"The window \"", title, "\" kept its place at ", integer_text(left), ", ",
                   integer_text(top), ", not the ", integer_text(asked_left), ", ",
                   integer_text(asked_top), " asked"});
}

namespace {

// How a program that does not run as administrator is run with the rights,
// for what only such a program may do.
constexpr std::string_view k_run_as_administrator =
    ", run Kavul.exe as administrator: right-click Kavul.exe or its shortcut and choose "
    "\"Run as administrator\"; for a shortcut to do so every time, tick \"Run as "
    "administrator\" under Advanced in its properties";

// The system's message, or its code where it has none.
std::string reason(unsigned long code, const std::string& system_message) {
  return system_message.empty() ? "error " + unsigned_text(code) : system_message;
}

// The end of a sentence that another follows.
std::string_view stop_after(const std::string& text) { return text.back() == '.' ? " " : ". "; }

}  // namespace

Error program_not_started(const std::string& path, unsigned long code,
                          const std::string& system_message) {
  const std::string text = reason(code, system_message);
  if (code != k_elevation_required) return error_of({"Unable to start \"", path, "\": ", text});
  return error_of({"Unable to start \"", path, "\": ", text, stop_after(text), "To start it",
                   k_run_as_administrator});
}

Error window_not_changed(const std::string& title, unsigned long code,
                         const std::string& system_message) {
  if (code == k_access_denied) {
    return error_of({"Unable to change the window \"", title,
                     "\": it belongs to a program that runs as administrator. To change it",
                     k_run_as_administrator});
  }
  return error_of({"Unable to change the window \"", title, "\": ", reason(code, system_message)});
}
