#include "own_profile_store.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "file_store.h"

namespace {

class RealFiles final : public FileAccess {
 public:
  std::optional<std::string> load(const std::string& path) override {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return std::string();
    if (error || std::filesystem::is_directory(status)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One allocation and one read of the whole file.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
  }

  bool store(const std::string& path, const std::string& bytes) override {
    return store_whole_file(path, bytes);
  }
};

// A value as the platform's functions hand it over: a C string in a buffer
// of fixed size.
std::string as_returned(std::string value) {
  const std::size_t zero = value.find('\0');
  if (zero != std::string::npos) value.resize(zero);
  if (value.size() >= k_read_capacity) value.resize(k_read_capacity - 1);
  return value;
}

// Our editor works on 8-bit text; a line added to a UTF-16 file would
// corrupt it.
bool is_utf16(const std::string& file) {
  return file.size() >= 2 &&
         ((file[0] == '\xFF' && file[1] == '\xFE') || (file[0] == '\xFE' && file[1] == '\xFF'));
}

}  // namespace

FileAccess& real_files() {
  static RealFiles files;
  return files;
}

OwnProfileStore::Held* OwnProfileStore::hold(const std::string& path) {
  if (held_ && held_->path == path) return &*held_;
  held_.reset();
  auto bytes = files_.load(path);
  if (!bytes) return nullptr;
  held_ = Held{path, std::move(*bytes), std::nullopt};
  return &*held_;
}

std::string OwnProfileStore::read(const std::string& path, const std::string& section,
                                  const std::string& key, const std::string& default_value) {
  Held* file = hold(path);
  std::optional<std::string> value;
  if (file) {
    if (!file->index) file->index.emplace(file->bytes);
    value = file->index->find(section, key);
  }
  return as_returned(value.value_or(default_value));
}

bool OwnProfileStore::write(const std::string& path, const std::string& section,
                            const std::string& key, const std::string& value) {
  Held* file = hold(path);
  if (!file || is_utf16(file->bytes)) return false;
  std::string updated = profile::assign(file->bytes, section, key, value);
  if (!files_.store(path, updated)) {
    held_.reset();  // what is on disk now is not known
    return false;
  }
  file->bytes = std::move(updated);
  file->index.reset();
  return true;
}

void OwnProfileStore::flush(const std::string& path) {
  if (held_ && held_->path == path) held_.reset();
}

ProfileStore& own_profile_store() {
  static OwnProfileStore store;
  return store;
}
