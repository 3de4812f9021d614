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
