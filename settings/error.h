// The one kind of failure of both programs: an exception carrying the text
// that the error box shows; and the settings file's own failures.
#pragma once

#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

class Error : public std::exception {
 public:
  explicit Error(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// An error whose message is the parts, one after the other.
Error error_of(std::initializer_list<std::string_view> parts);

// "'<text>' is not a valid integer value"
Error not_an_integer(const std::string& text);
// "Unable to write to <path>"
Error unable_to_write(const std::string& path);
// "<key> must not contain a line break"
Error line_break_in(const std::string& key);
// "<key> must not contain characters the settings file cannot hold"
Error outside_code_page(const std::string& key);
// "Unable to convert text for code page <number>"
Error conversion_failed(unsigned code_page);
// "Unable to find the path of this program"
Error own_path_unknown();
// "The name of this program's folder cannot be passed to the settings
// functions"
Error folder_not_passable();
