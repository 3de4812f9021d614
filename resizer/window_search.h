// The window the resizer acts on: a top-level window that shows, is not
// cloaked, and whose whole title is the one sought, whatever its case.
#pragma once

#include <windows.h>

#include <string>

class Deadline;
class LaunchedProgram;

// How long a window may take to show, from the start of the search.
inline constexpr int k_search_seconds = 30;

// The window the rule takes (window_choice.h), waited for until one shows
// or takes the title; throws naming the title when none does by the
// deadline. `title` is in the system's code page; `launched` is the
// launcher's program, or nothing.
HWND wait_for_window(const std::string& title, const LaunchedProgram* launched,
                     const Deadline& deadline);
