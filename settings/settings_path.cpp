#include "settings_path.h"

#include "profile_store.h"

std::string settings_path_beside(const std::string& executable) {
#ifdef _WIN32
  const char* const separators = "\\/";
#else
  const char* const separators = "/";
#endif
  const std::size_t cut = executable.find_last_of(separators);
  const std::string folder = cut == std::string::npos ? "" : executable.substr(0, cut + 1);
  return folder + "Kavul.ini";
}

std::string settings_file_path() { return settings_path_beside(executable_path()); }
