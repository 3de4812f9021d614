// Where the settings file lives: "Kavul.ini" in the executable's folder.
#pragma once

#include <optional>
#include <string>

// The folder of the running executable, with its final separator, as the
// profile functions take it. Throws when it cannot be found or passed. One
// definition a platform.
std::string executable_folder();

// The settings file of the running program, worked out afresh on each call.
inline std::string settings_file_path() { return executable_folder() + "Kavul.ini"; }

#ifdef _WIN32
// A path that names the same file or folder in the system's code page: the
// path itself when the code page can write it, else its short form; nothing
// when neither can be written (no short form, or one that holds such
// characters too).
std::optional<std::string> storable_path(const std::wstring& path);
#endif
