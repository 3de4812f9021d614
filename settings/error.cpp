#include "error.h"

#include "integer_text.h"

// The parts are written into one text, with no string made for each
// concatenation: the executables carry every message.
Error error_of(std::initializer_list<std::string_view> parts) {
  std::string message;
  for (const std::string_view part : parts) message += part;
  return Error(std::move(message));
}

Error not_an_integer(const std::string& text) {
  return error_of({"'", text, "' is not a valid integer value"});
}

Error unable_to_write(const std::string& path) { return error_of({"Unable to write to ", path}); }

Error line_break_in(const std::string& key) {
  return error_of({key, " must not contain a line break"});
}

Error outside_code_page(const std::string& key) {
  return error_of({key, " must not contain characters the settings file cannot hold"});
}

Error conversion_failed(unsigned code_page) {
  return error_of({"Unable to convert text for code page ", integer_text(code_page)});
}

Error own_path_unknown() { return Error("Unable to find the path of this program"); }

Error folder_not_passable() {
  return Error("The name of this program's folder cannot be passed to the settings functions");
}
