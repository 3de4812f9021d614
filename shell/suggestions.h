// What the fields suggest: the titles of the other programs' windows, and
// the entries of a folder. Only what the settings file can hold is offered:
// "Valider" refuses the rest.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The titles of the windows of other programs that the user can see, each
// once, in order.
std::vector<std::wstring> window_titles();

// FindFirstFileExW, or a test's stand-in for it.
using FindFirst = HANDLE(WINAPI*)(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID found,
                                  FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags);

// The entries of a folder as full paths, from the folder as the user typed
// it (up to its last separator). Hidden entries are left out, as the
// system's own path fields do.
std::vector<std::wstring> folder_entries(const std::wstring& folder,
                                         FindFirst find_first = FindFirstFileExW);
