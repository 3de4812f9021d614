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

// Like the platform's functions, it holds the file it works on from the
// first read or write until the flush: one settings-file object reads the
// file once, however many keys it reads.
class OwnProfileStore final : public ProfileStore {
 public:
  explicit OwnProfileStore(FileAccess& files = real_files()) : files_(files) {}

  std::string read(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& default_value) override;
  // Stores the whole file at once. Refuses a file it cannot read, and one
  // in UTF-16, rather than damage it.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override;
  // Lets go of the file: the next call reads it afresh.
  void flush(const std::string& path) override;

 private:
  struct Held {
    std::string path;
    std::string bytes;
    std::optional<profile::Index> index;  // made on the first read
  };
  // The file as held, loaded when another or none is; nothing when it
  // cannot be read.
  Held* hold(const std::string& path);

  FileAccess& files_;
  std::optional<Held> held_;
};
