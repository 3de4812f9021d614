// Our profile reader and writer on arbitrary bytes. The input's first two
// bytes choose the section and key, the bytes up to a 0xFF byte are the
// value to write, and the rest is the file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "profile_text.h"

namespace {

constexpr std::string_view k_sections[] = {"Window", "Launcher", "window", "Other"};
constexpr std::string_view k_keys[] = {"Title", "Width", "showtitlebar", "FileToLaunch", "x"};

void require(bool condition) {
  if (!condition) std::abort();
}

// A value that reads back as written: one line, no NUL, no blanks around
// it, and no quotes around it.
std::string clean_value(std::string_view raw) {
  std::string value;
  for (char c : raw.substr(0, 64)) {
    if (c != '\r' && c != '\n' && c != '\0') value += c;
  }
  while (!value.empty() && profile::is_blank(value.back())) value.pop_back();
  while (!value.empty() && profile::is_blank(value.front())) value.erase(0, 1);
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value.insert(0, "q");
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::string_view section = k_sections[data[0] % std::size(k_sections)];
  const std::string_view key = k_keys[data[1] % std::size(k_keys)];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t separator = std::min(rest.find('\xFF'), rest.size());
  const std::string value = clean_value(rest.substr(0, separator));
  const std::string_view file = rest.substr(std::min(separator + 1, rest.size()));

  // The one-pass index answers as the line-by-line lookup.
  const profile::Index index(file);
  require(index.find(section, key) == profile::lookup(file, section, key));

  // A write is read back as written.
  const std::string after = profile::assign(file, section, key, value);
  require(profile::lookup(after, section, key) == value);
  require(profile::Index(after).find(section, key) == value);

  // Every line the write did not touch is still there: what differs in the
  // old file lies within one line.
  std::size_t prefix = 0;
  while (prefix < file.size() && prefix < after.size() && file[prefix] == after[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < file.size() - prefix && suffix < after.size() - prefix &&
         file[file.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
    ++suffix;
  }
  const std::string_view changed = file.substr(prefix, file.size() - prefix - suffix);
  require(changed.find_first_of("\r\n") == std::string_view::npos);
  return 0;
}
