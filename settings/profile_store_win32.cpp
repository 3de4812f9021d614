// The backend of Windows: the platform's profile-string functions.
#include <windows.h>

#include "profile_store.h"

namespace {

// The first value length that Wine's writer gets wrong.
constexpr std::size_t k_bad_value_length = 32767;

class Win32ProfileStore final : public ProfileStore {
 public:
  // The buffer starts zeroed: when a value does not fit, the platform may
  // stop short of the buffer's end on a whole character of a multi-byte code
  // page, and report the full length all the same.
  std::string read(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& default_value) override {
    char buffer[k_read_capacity] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), default_value.c_str(), buffer,
                             sizeof buffer, path.c_str());
    return buffer;
  }

  // Wine's writer keeps a value's length in 16 bits: from 32,767 characters
  // on it stores nothing, cuts the value or crashes. No reader takes more
  // than 2,047 of them.
  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override {
    if (value.size() >= k_bad_value_length) return false;
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
           0;
  }

  // Called with the file name alone, the write function flushes the cache.
  void flush(const std::string& path) override {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
  }
};

// Made before the program starts, without the guard a function's own
// object would take.
Win32ProfileStore g_store;

}  // namespace

ProfileStore& system_profile_store() { return g_store; }
