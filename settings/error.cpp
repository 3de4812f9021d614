#include "error.h"

Error not_an_integer(const std::string& text) {
  return Error("'" + text + "' is not a valid integer value");
}

Error unable_to_write(const std::string& path) { return Error("Unable to write to " + path); }

Error line_break_in(const std::string& key) {
  return Error(key + " must not contain a line break");
}

Error outside_code_page(const std::string& key) {
  return Error(key + " must not contain characters the settings file cannot hold");
}

Error path_not_storable() {
  return Error("The path of the chosen file cannot be stored in the settings file");
}

Error conversion_failed(unsigned code_page) {
  return Error("Unable to convert text for code page " + std::to_string(code_page));
}

Error own_path_unknown() { return Error("Unable to find the path of this program"); }

Error folder_not_passable() {
  return Error("The name of this program's folder cannot be passed to the settings functions");
}

// Hexadecimal by hand: the C library's formatting would more than double
// the executable.
Error file_dialog_failed(unsigned long code) {
  std::string hex;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const unsigned long digit = (code >> shift) & 0xF;
    if (digit != 0 || !hex.empty() || shift < 16) hex += "0123456789ABCDEF"[digit];
  }
  return Error("The file dialog failed with error 0x" + hex);
}

Error file_dialog_unavailable() { return Error("Unable to open the file dialog"); }

Error window_not_made(const std::string& system_message) {
  return Error(system_message.empty() ? "Unable to create the window" : system_message);
}

Error no_title_to_find(const std::string& settings_file) {
  return Error("No window to look for: Title is empty in " + settings_file);
}

Error window_not_found(const std::string& title, int seconds) {
  return Error("No window titled \"" + title + "\" showed within " + std::to_string(seconds) +
               " seconds");
}

Error no_program_to_start(const std::string& settings_file) {
  return Error("No program to start: FileToLaunch is empty in " + settings_file);
}

namespace {

// How a program that does not run as administrator is run with the rights,
// for what only such a program may do.
std::string run_as_administrator(const std::string& what) {
  return "To " + what +
         ", run Kavul.exe as administrator: right-click Kavul.exe or its shortcut and choose "
         "\"Run as administrator\"; for a shortcut to do so every time, tick \"Run as "
         "administrator\" under Advanced in its properties";
}

// The system's message, or its code where it has none, followed by a
// sentence of ours.
std::string reason(unsigned long code, const std::string& system_message,
                   const std::string& then = "") {
  std::string text = system_message.empty() ? "error " + std::to_string(code) : system_message;
  if (then.empty()) return text;
  return text + (text.back() == '.' ? " " : ". ") + then;
}

}  // namespace

Error program_not_started(const std::string& path, unsigned long code,
                          const std::string& system_message) {
  const std::string then = code == k_elevation_required ? run_as_administrator("start it") : "";
  return Error("Unable to start \"" + path + "\": " + reason(code, system_message, then));
}

Error window_not_changed(const std::string& title, unsigned long code,
                         const std::string& system_message) {
  const std::string start = "Unable to change the window \"" + title + "\": ";
  if (code == k_access_denied) {
    return Error(start + "it belongs to a program that runs as administrator. " +
                 run_as_administrator("change it"));
  }
  return Error(start + reason(code, system_message));
}
