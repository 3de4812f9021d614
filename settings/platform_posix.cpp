// Backend for systems without the profile-string functions: our own reader
// and writer, and the executable's folder from the process file system.
#include <filesystem>

#include "profile_store.h"
#include "settings_path.h"

ProfileStore& system_profile_store() { return own_profile_store(); }

std::string executable_folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}
