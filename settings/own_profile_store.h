// Our own backend: the profile format read and edited in memory, the whole
// file loaded and stored through one small table of file operations that a
// test can replace to make a write fail.
#pragma once

#include <optional>
#include <string>

#include "profile_store.h"
#include "profile_text.h"

class FileAccess {
 public:
  virtual ~FileAccess() = default;
  // The whole file; an empty text for a file that does not exist, nothing
  // for one that exists but cannot be read.
  virtual std::optional<std::string> load(const std::string& path) = 0;
  // Replaces the whole file; false when it cannot be written.
  virtual bool store(const std::string& path, const std::string& bytes) = 0;
};

// The file system itself.
FileAccess& real_files();

class OwnProfileStore final : public ProfileStore {
 public:
  explicit OwnProfileStore(FileAccess& files = real_files()) : files_(files) {}

  std::string read(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& default_value) override;
  // Refuses a file it cannot read, and one in UTF-16, rather than damage it.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override;
  // Every write is complete on disk when it returns.
  void flush(const std::string&) override {}

 private:
  // The values of the file last read, kept while its bytes stay the same.
  const profile::Index& index_of(const std::string& path, const std::string& bytes);

  FileAccess& files_;
  std::string cached_path_;
  std::string cached_bytes_;
  std::optional<profile::Index> cached_index_;
};
