#include "own_profile_store.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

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

  // The new content goes to a file beside the old one, which then replaces
  // it in one step: a write that fails partway (a full disk, a size limit)
  // leaves the old file whole. A file that refuses writing is refused as
  // before, and a link keeps pointing at the file it names.
  bool store(const std::string& path, const std::string& bytes) override {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(target, error)))
      target = fs::weakly_canonical(target, error);
    if (error && error != std::errc::no_such_file_or_directory) return false;
    const auto status = fs::status(target, error);
    const bool exists = fs::exists(status);
    if (exists && (!fs::is_regular_file(status) || !writable(target))) return false;

    const fs::path beside = target.string() + ".tmp";
    if (!write_whole(beside, bytes)) {
      fs::remove(beside, error);
      return false;
    }
    if (exists) fs::permissions(beside, status.permissions(), error);
    fs::rename(beside, target, error);
    if (error) {
      fs::remove(beside, error);
      return false;
    }
    return true;
  }

 private:
  static bool writable(const std::filesystem::path& file) {
    std::FILE* probe = std::fopen(file.string().c_str(), "r+b");
    if (!probe) return false;
    std::fclose(probe);
    return true;
  }

  // C stdio: one buffered write, and less work per call than a stream.
  static bool write_whole(const std::filesystem::path& file, const std::string& bytes) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    return std::fclose(out) == 0 && written;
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
