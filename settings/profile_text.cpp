#include "profile_text.h"

#include <algorithm>
#include <cstddef>

namespace profile {
namespace {

constexpr std::string_view k_new_line = "\r\n";

// One line of the file: its text without the line end, and where the next
// line starts. A line ends at CR LF, LF or a lone CR.
struct Line {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t next = 0;
};

class Lines {
 public:
  explicit Lines(std::string_view file) : file_(file) {}

  bool next(Line& line) {
    if (pos_ >= file_.size()) return false;
    line.begin = pos_;
    std::size_t i = pos_;
    while (i < file_.size() && file_[i] != '\r' && file_[i] != '\n') ++i;
    line.end = i;
    if (i < file_.size()) {
      const bool cr_lf = file_[i] == '\r' && i + 1 < file_.size() && file_[i + 1] == '\n';
      i += cr_lf ? 2 : 1;
    }
    line.next = pos_ = i;
    return true;
  }

 private:
  std::string_view file_;
  std::size_t pos_ = 0;
};

// Ctrl-Z, the old end-of-file mark, counts as a blank too.
constexpr std::string_view k_blanks = " \t\v\f\x1a";

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Names and values end at a NUL byte, as the platform's C strings do; the
// blanks around them are dropped before that cut, the quotes after it.
std::string_view c_string(std::string_view name) { return name.substr(0, name.find('\0')); }

// The name of a section header line ("[name]", up to the last closing
// bracket), or nothing for other lines: a line without the closing bracket
// is none. The name may be empty: such a section holds keys no lookup finds.
std::optional<std::string_view> section_name(std::string_view text) {
  text = trim(text);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const std::size_t close = text.rfind(']');
  if (close == std::string_view::npos) return std::nullopt;
  return c_string(trim(text.substr(1, close - 1)));
}

// A key line: "name=value", or a name alone, which is a key without a value
// (it reads as absent, yet hides later keys of its name and is the one a
// write replaces).
struct Entry {
  std::string_view name;
  std::optional<std::string_view> value;
};

std::optional<Entry> entry(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    if (trim(text).empty()) return std::nullopt;
    return Entry{c_string(trim(text)), std::nullopt};
  }
  return Entry{c_string(trim(text.substr(0, equals))), c_string(trim(text.substr(equals + 1)))};
}

std::string_view unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Where a section and a key stand in the file.
struct Place {
  bool section_found = false;
  std::size_t section_last_line_end = 0;  // end of the last non-blank line's text
  std::size_t section_last_line_next = 0;
  bool key_found = false;
  Line key_line;
  std::string_view key_name;
  std::optional<std::string_view> key_value;
};

Place find(std::string_view file, std::string_view section, std::string_view key) {
  Place place;
  Lines lines(file);
  Line line;
  bool inside = false;
  while (lines.next(line)) {
    const std::string_view text = file.substr(line.begin, line.end - line.begin);
    if (const auto name = section_name(text)) {
      if (inside) break;
      inside = !name->empty() && same_name(*name, section);
      if (inside) {
        place.section_found = true;
        place.section_last_line_end = line.end;
        place.section_last_line_next = line.next;
      }
      continue;
    }
    if (!inside) continue;
    if (!trim(text).empty()) {
      place.section_last_line_end = line.end;
      place.section_last_line_next = line.next;
    }
    const auto found = entry(text);
    if (found && same_name(found->name, key)) {
      place.key_found = true;
      place.key_line = line;
      place.key_name = found->name;
      place.key_value = found->value;
      break;
    }
  }
  return place;
}

std::string lowered(std::string_view name) {
  std::string result(name);
  for (char& c : result) c = lower(c);
  return result;
}

std::string key_line(std::string_view name, std::string_view value) {
  std::string line(name);
  line += '=';
  line += value;
  return line;
}

}  // namespace

bool is_blank(char c) { return k_blanks.find(c) != std::string_view::npos; }

std::optional<std::string> lookup(std::string_view file, std::string_view section,
                                  std::string_view key) {
  const Place place = find(file, section, key);
  if (!place.key_found || !place.key_value) return std::nullopt;
  return std::string(unquote(*place.key_value));
}

std::string read_back(std::string_view value) {
  return std::string(unquote(c_string(trim(value))));
}

Index::Index(std::string_view file) : file_(file) {
  Lines lines(file);
  Line line;
  std::size_t open = sections_.size();  // the section whose end is not known yet
  while (lines.next(line)) {
    // Only a line whose first non-blank character is '[' can be a header.
    const std::size_t first = file.find_first_not_of(k_blanks, line.begin);
    if (first >= line.end || file[first] != '[') continue;
    const auto name = section_name(file.substr(line.begin, line.end - line.begin));
    if (!name) continue;
    if (open < sections_.size()) sections_[open].end = line.begin;
    open = sections_.size();
    const std::string lower_name = lowered(*name);
    const bool seen = std::any_of(sections_.begin(), sections_.end(),
                                  [&](const Section& s) { return s.name == lower_name; });
    // Only the first section of a name counts; a nameless one never does.
    if (seen || name->empty()) continue;
    sections_.push_back({lower_name, line.next, file.size()});
    open = sections_.size() - 1;
  }
}

std::optional<std::string> Index::find(std::string_view section, std::string_view key) const {
  const std::string lower_name = lowered(section);
  for (const Section& s : sections_) {
    if (s.name != lower_name) continue;
    Lines lines(file_.substr(s.begin, s.end - s.begin));
    Line line;
    const std::string_view text = file_.substr(s.begin, s.end - s.begin);
    while (lines.next(line)) {
      const auto found = entry(text.substr(line.begin, line.end - line.begin));
      if (!found || !same_name(found->name, key)) continue;
      if (!found->value) return std::nullopt;  // a key without a value
      return std::string(unquote(*found->value));
    }
    return std::nullopt;
  }
  return std::nullopt;
}

std::string assign(std::string_view file, std::string_view section, std::string_view key,
                   std::string_view value) {
  const Place place = find(file, section, key);
  std::string result;
  result.reserve(file.size() + section.size() + key.size() + value.size() + 8);
  if (place.key_found) {
    result += file.substr(0, place.key_line.begin);
    result += key_line(place.key_name, value);
    result += file.substr(place.key_line.end);
    return result;
  }
  if (place.section_found) {
    const std::size_t at = place.section_last_line_next;
    result += file.substr(0, at);
    if (at == place.section_last_line_end) result += k_new_line;  // last line had no line end
    result += key_line(key, value);
    result += k_new_line;
    result += file.substr(at);
    return result;
  }
  result += file;
  if (!file.empty() && file.back() != '\n' && file.back() != '\r') result += k_new_line;
  result += '[';
  result += section;
  result += ']';
  result += k_new_line;
  result += key_line(key, value);
  result += k_new_line;
  return result;
}

}  // namespace profile
