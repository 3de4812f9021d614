// The suggestions' lists: the titles of the other programs' windows, the
// entries of a folder, and the COM object the system's autocompletion reads
// them through. What is offered is decided in options/ (suggestions.h);
// here the system's windows and folders are read and handed to it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct IEnumString;

enum class Suggestions { window_titles, paths };

// The COM library's functions, loaded at the first key, not at every start;
// nothing when the library or one of its functions is missing.
struct Com {
  HRESULT(WINAPI* initialize)(void*, DWORD);
  void(WINAPI* uninitialize)();
  HRESULT(WINAPI* create)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  void*(WINAPI* allocate)(SIZE_T);
  void(WINAPI* release)(void*);
};
const Com* com();

// The list the autocompletion reads, a COM object with one reference for
// the caller, or nothing without memory for it. The titles are listed afresh
// each time it is reset; for paths it is told the folder typed so far.
IEnumString* new_suggestion_list(Suggestions kind);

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
