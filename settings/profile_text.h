// The profile format (Windows initialization files) read and edited as bytes
// in memory, the way the platform's profile-string functions treat a file:
// section and key names match case-insensitively, blanks around names and
// values are dropped, one pair of matching quotes around a value is dropped,
// and the first matching section and key win.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace profile {

// The value of `key` in `section`, or nothing when either is absent.
std::optional<std::string> lookup(std::string_view file, std::string_view section,
                                  std::string_view key);

// Every value of a file, found in one pass, for many lookups in the same
// file. Answers as `lookup` does.
class Index {
 public:
  explicit Index(std::string_view file);
  std::optional<std::string> find(std::string_view section, std::string_view key) const;

 private:
  // Lower-cased key name to value; no value for a key line without "=".
  using Keys = std::map<std::string, std::optional<std::string>, std::less<>>;
  // Lower-cased section name to its keys.
  std::map<std::string, Keys, std::less<>> sections_;
};

// The file with `key` in `section` set to `value`. Every other line stays as
// it was, byte for byte: a present key keeps its spelling and line end; a new
// key goes after the last non-blank line of its section; a new section goes
// at the end of the file. New lines end in CR LF.
std::string assign(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace profile
