// The executable's folder, from the process file system.
#include <filesystem>

#include "settings_path.h"

std::string executable_folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}
