// Launcher mode: the program the settings file names, started before the
// window is looked for, and the delay after it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Starts `path` in its own folder, with the command line "path" parameter,
// and returns its process's id. Throws, naming the settings file, when the
// path is empty, and with the system's message when the system cannot start
// it.
DWORD start_program(const std::string& path, const std::string& parameter,
                    const std::string& settings_file);

// Waits that many seconds, the whole time; not at all for 0 or less.
void wait_seconds(std::int32_t seconds);
