// The program the launcher starts: the file its settings name, as a path
// from the settings file's folder, and its command line. Plain text, so that
// a test reaches every form of path without a system.
#pragma once

#include <string>
#include <string_view>

namespace resizer {

// `path` as the system is to take it. A full path (from a drive's root, or
// a network share's) stays as it is, and so does one that names a drive's
// current folder ("D:jeu.exe"), which the system resolves. A path from the
// root ("\Jeux\jeu.exe") is on the drive or share of `settings_folder`; any
// other path is from `settings_folder` itself (with its last separator), as
// a copy carried on a removable drive expects: never from the current
// folder, which is the system's when Windows starts the resizer at sign-in.
std::wstring program_path(std::wstring_view path, std::wstring_view settings_folder);

// The program's full path in quotes, as programs expect to find their own
// name first, then the parameter after a space where there is one.
std::wstring command_line(std::wstring_view program, std::wstring_view parameter);

}  // namespace resizer
