// The seam between the settings-file object and a profile-string backend:
// the platform's functions on Windows, our own reader and writer elsewhere.
// Both backends answer the same calls the same way.
#pragma once

#include <cstddef>
#include <string>

class ProfileStore {
 public:
  virtual ~ProfileStore() = default;

  // The value of `key` in `section` of the file at `path`, or
  // `default_value` when the file, the section or the key is absent. Cut to
  // k_read_capacity - 1 characters, as the platform's read buffer is.
  virtual std::string read(const std::string& path, const std::string& section,
                           const std::string& key, const std::string& default_value) = 0;

  // Stores the value at once; false when the file cannot be written.
  virtual bool write(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value) = 0;

  // Hands whatever is held of the file to the disk.
  virtual void flush(const std::string& path) = 0;
};

// The platform's read buffer, terminating zero included.
inline constexpr std::size_t k_read_capacity = 2048;

// Our own reader and writer of the profile format, on every platform.
ProfileStore& own_profile_store();

// The backend this build uses for the settings file.
ProfileStore& system_profile_store();
