// The settings-file object: bound to one file for one load or one save, and
// destroyed straight after, which flushes the file.
#pragma once

#include <cstdint>
#include <string>

#include "profile_store.h"

class TIniFile {
 public:
  // Binds the object to the file; nothing is read, created or locked.
  explicit TIniFile(std::string file_name, ProfileStore& store = system_profile_store());
  ~TIniFile();
  TIniFile(const TIniFile&) = delete;
  TIniFile& operator=(const TIniFile&) = delete;

  // The key's value, or the default when the file, section or key is absent.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& default_value) const;
  // The key's value by the lenient integer conversion.
  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t default_value) const;

  // Stores the value at once. Throws "<key> must not contain a line break"
  // for a value holding CR or LF, which would break the file's lines, and
  // "Unable to write to <path>" when the platform refuses the write or the
  // key does not read back as written.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);

 private:
  std::string file_name_;
  ProfileStore& store_;
};

// Whether a value read back is what a write of a value the reader gives
// back as `expected` stores: the same, or for a value longer than the read
// buffer, its start, cut within the buffer's last character.
bool reads_back_as(const std::string& read, const std::string& expected);

// True when the text holds CR or LF.
bool has_line_break(const std::string& text);
