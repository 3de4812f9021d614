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
