// Replacing a file on Windows, with the C++ standard library only: there
// our own backend serves the tests, beside the platform's functions.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "file_store.h"

namespace {

// The file a write to `path` goes to: the path itself, or the file that a
// link there names; nothing when that cannot be worked out.
std::optional<std::filesystem::path> write_target(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    target = fs::weakly_canonical(target, error);
  }
  if (error && error != std::errc::no_such_file_or_directory) return std::nullopt;
  return target;
}

bool writable(const std::filesystem::path& file) {
  std::FILE* probe = std::fopen(file.string().c_str(), "r+b");
  if (!probe) return false;
  std::fclose(probe);
  return true;
}

// C stdio: one buffered write, and less work per call than a stream.
bool write_whole(const std::filesystem::path& file, const std::string& bytes) {
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

}  // namespace

// The new content goes to a file beside the old one, which then replaces it
// in one step. A file that refuses writing is refused.
bool store_whole_file(const std::string& path, const std::string& bytes) {
  namespace fs = std::filesystem;
  const auto found = write_target(path);
  if (!found) return false;
  const fs::path target = *found;
  std::error_code error;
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
