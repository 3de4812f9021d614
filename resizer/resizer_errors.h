// The resizer's failures, as its error box says them: plain text, so that a
// test reads every one without a system.
#pragma once

#include <cstdint>
#include <string>

#include "error.h"

// "No window to look for: Title is empty in <settings file>", with the
// key's name as the key table gives it
Error no_title_to_find(const std::string& settings_file);
// "No window titled "<title>" showed within <seconds> seconds"
Error window_not_found(const std::string& title, int seconds);
// "No program to start: FileToLaunch is empty in <settings file>", the same
Error no_program_to_start(const std::string& settings_file);
// "The program of the window "<title>" does not respond"
Error window_not_responding(const std::string& title);
// "The window "<title>" stayed minimized", or maximized
Error window_stayed_minimized(const std::string& title);
Error window_stayed_maximized(const std::string& title);
// "The window "<title>" kept its own title bar, frame or buttons"
Error window_kept_styles(const std::string& title);
// "The window "<title>" kept the size <w> x <h>, not the <w> x <h> asked"
Error window_kept_size(const std::string& title, std::int32_t width, std::int32_t height,
                       std::int32_t asked_width, std::int32_t asked_height);
// "The window "<title>" kept its place at <x>, <y>, not the <x>, <y> asked"
Error window_kept_place(const std::string& title, std::int32_t left, std::int32_t top,
                        std::int32_t asked_left, std::int32_t asked_top);

// The system's codes for what a program that does not run as administrator
// may not do: start one that asks for the rights (ERROR_ELEVATION_REQUIRED,
// which MinGW's headers do not name), change the window of one that runs
// with them.
inline constexpr unsigned long k_elevation_required = 740;
inline constexpr unsigned long k_access_denied = 5;

// "Unable to start "<path>": <the system's message>", and for a program
// that asks for administrator rights, how to run the resizer with them.
Error program_not_started(const std::string& path, unsigned long code,
                          const std::string& system_message);
// "Unable to change the window "<title>": <the system's message>"; for the
// window of a program that runs as administrator, that reason instead, and
// how to run the resizer as administrator.
Error window_not_changed(const std::string& title, unsigned long code,
                         const std::string& system_message);
