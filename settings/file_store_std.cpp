// Replacing a file with the C++ standard library only: the Windows build,
// where our own backend serves the tests.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "file_store.h"

namespace {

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
