#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "profile_store.h"
#include "profile_text.h"

namespace {

// The whole file; an empty text for a file that does not exist, nothing for
// one that exists but cannot be read (so that a write never clobbers it).
std::optional<std::string> load(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || std::filesystem::is_directory(status)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool store(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

// A value as the platform's functions hand it over: a C string in a buffer
// of fixed size.
std::string as_returned(std::string value) {
  const std::size_t zero = value.find('\0');
  if (zero != std::string::npos) value.resize(zero);
  if (value.size() >= k_read_capacity) value.resize(k_read_capacity - 1);
  return value;
}

class OwnProfileStore final : public ProfileStore {
 public:
  std::string read(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& default_value) override {
    const auto file = load(path);
    const auto value = file ? profile::lookup(*file, section, key) : std::nullopt;
    return as_returned(value.value_or(default_value));
  }

  bool write(const std::string& path, const std::string& section, const std::string& key,
             const std::string& value) override {
    const auto file = load(path);
    return file && store(path, profile::assign(*file, section, key, value));
  }

  // Every write is complete on disk when it returns.
  void flush(const std::string&) override {}
};

}  // namespace

ProfileStore& own_profile_store() {
  static OwnProfileStore store;
  return store;
}
