// The window the resizer acts on: a top-level window that shows, is not
// cloaked, and whose whole title is the one sought, whatever its case.
#pragma once

#include <windows.h>

#include <string>

// How long a window may take to show, from the start of the search.
inline constexpr int k_search_seconds = 30;

// The launched program's window where one of its windows matches, otherwise
// the topmost match; waits for one to show or take the title, and throws
// naming the title when none does in time. `title` is in the system's code
// page; `launched` is the launched program's process id, or 0.
HWND wait_for_window(const std::string& title, DWORD launched);
