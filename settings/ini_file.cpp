#include "ini_file.h"

#include <utility>

#include "error.h"
#include "integer_text.h"
#include "profile_text.h"

TIniFile::TIniFile(std::string file_name, ProfileStore& store)
    : file_name_(std::move(file_name)), store_(store) {}

TIniFile::~TIniFile() { store_.flush(file_name_); }

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& default_value) const {
  return store_.read(file_name_, section, key, default_value);
}

std::int32_t TIniFile::ReadInteger(const std::string& section, const std::string& key,
                                   std::int32_t default_value) const {
  return lenient_integer(ReadString(section, key, ""), default_value);
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  if (has_line_break(value)) throw line_break_in(key);
  if (!store_.write(file_name_, section, key, value)) throw unable_to_write(file_name_);
  // A platform may report success for a value it dropped (Wine does from
  // 32,767 characters on): the write counts once the key reads back as the
  // reader's rules say it should.
  const std::string expected = profile::read_back(value);
  const std::string absent = expected.empty() ? "\x01" : "";
  if (!reads_back_as(store_.read(file_name_, section, key, absent), expected)) {
    throw unable_to_write(file_name_);
  }
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key,
                            std::int32_t value) {
  WriteString(section, key, integer_text(value));
}

// A value longer than the read buffer comes back cut. In a multi-byte code
// page the platform cuts on a whole character, which may stop up to three
// bytes short of the buffer's end (a four-byte UTF-8 character).
bool reads_back_as(const std::string& read, const std::string& expected) {
  constexpr std::size_t full = k_read_capacity - 1;
  if (expected.size() <= full) return read == expected;
  return read.size() + 3 >= full && read.size() <= full &&
         expected.compare(0, read.size(), read) == 0;
}

bool has_line_break(const std::string& text) {
  return text.find_first_of("\r\n") != std::string::npos;
}
