#include "file_store.h"

#include <system_error>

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
