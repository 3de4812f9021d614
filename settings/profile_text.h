// The profile format (Windows initialization files) read and edited as bytes
// in memory, the way the platform's profile-string functions treat a file:
// section and key names match case-insensitively, blanks around names and
// values are dropped, one pair of matching quotes around a value is dropped,
// and the first matching section and key win.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace profile {

// Whether the reader drops `c` where it stands around a name or a value:
// space, tab, vertical tab, form feed and Ctrl-Z.
bool is_blank(char c);

// The value of `key` in `section`, or nothing when either is absent.
std::optional<std::string> lookup(std::string_view file, std::string_view section,
                                  std::string_view key);

// Where each section of a file stands, found in one pass, for many lookups
// in the same file. Answers as `lookup` does; a lookup reads only the lines
// of its section.
class Index {
 public:
  explicit Index(std::string_view file);
  std::optional<std::string> find(std::string_view section, std::string_view key) const;

 private:
  struct Section {
    std::string name;        // lower-cased
    std::size_t begin, end;  // its lines, after the header
  };
  std::string_view file_;
  std::vector<Section> sections_;  // the first of each name, in file order
};

// What a lookup gives back for a value written as `value`: the blanks around
// it dropped, cut at a NUL byte, one pair of matching quotes dropped.
std::string read_back(std::string_view value);

// The file with `key` in `section` set to `value`. Every other line stays as
// it was, byte for byte: a present key keeps its spelling and line end; a new
// key goes after the last non-blank line of its section; a new section goes
// at the end of the file. New lines end in CR LF.
std::string assign(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value);

}  // namespace profile
