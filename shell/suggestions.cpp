#include "suggestions.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "entry.h"
#include "offered.h"
#include "system_library.h"
#include "window_text.h"

namespace {

bool storable(const std::wstring& text) {
  return offered::storable(text, code_page::system_code_page(), code_page::system_conversions());
}

HWND hwnd_of(void* window) { return static_cast<HWND>(window); }

// A search of a folder, closed however the listing ends.
class FolderSearch {
 public:
  explicit FolderSearch(HANDLE handle) : handle_(handle) {}
  ~FolderSearch() {
    if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
  }
  FolderSearch(const FolderSearch&) = delete;
  FolderSearch& operator=(const FolderSearch&) = delete;

 private:
  HANDLE handle_;
};

constexpr DWORD k_dwm_cloaked = 14;  // DWMWA_CLOAKED
static_assert(offered::k_tool_window == WS_EX_TOOLWINDOW);

// The window manager's library, from the system's folder, is loaded at the
// first listing, not at every start. Systems before Vista have none; before
// Windows 8 it knows no cloaking, and says so by failing.
using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
GetAttribute window_attribute() {
  static const GetAttribute loaded =
      system_function<GetAttribute>(L"dwmapi.dll", "DwmGetWindowAttribute");
  return loaded;
}

std::int32_t cloaked(void* window, std::uint32_t* value) {
  DWORD state = 0;
  const HRESULT result = window_attribute()(hwnd_of(window), k_dwm_cloaked, &state, sizeof state);
  *value = state;
  return result;
}

const offered::Calls& system_calls() {
  static const offered::Calls calls{
      [](void* window) -> std::uint32_t {
        DWORD process = 0;
        GetWindowThreadProcessId(hwnd_of(window), &process);
        return process;
      },
      [](void* window) { return IsWindowVisible(hwnd_of(window)) != FALSE; },
      [](void* window) {
        return static_cast<std::uint32_t>(GetWindowLongW(hwnd_of(window), GWL_EXSTYLE));
      },
      window_attribute() ? cloaked : nullptr,
      [](void* window) { return GetWindowTextLengthW(hwnd_of(window)); },
      [](void* window, wchar_t* text, int size) {
        return GetWindowTextW(hwnd_of(window), text, size);
      },
  };
  return calls;
}

}  // namespace

std::vector<std::wstring> window_titles() {
  struct Search {
    DWORD own = GetCurrentProcessId();
    HWND shell = GetShellWindow();
    std::vector<std::wstring> titles;
    std::exception_ptr error;
  } search;
  EnumWindows(
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        return callback_entry(Entry::window_titles, s.error, [&] {
          auto title = offered::window_title(hwnd, s.own, s.shell, system_calls());
          if (title && storable(*title)) s.titles.push_back(std::move(*title));
          return TRUE;
        });
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.error) std::rethrow_exception(search.error);
  std::sort(search.titles.begin(), search.titles.end());
  search.titles.erase(std::unique(search.titles.begin(), search.titles.end()), search.titles.end());
  return search.titles;
}

std::vector<std::wstring> folder_entries(const std::wstring& folder, FindFirst find_first) {
  std::vector<std::wstring> paths;
  const std::wstring pattern = folder + L"*";
  WIN32_FIND_DATAW found;
  // The basic level leaves out the short names, which no one here reads;
  // systems before Windows 7 refuse it.
  HANDLE search =
      find_first(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE && GetLastError() == ERROR_INVALID_PARAMETER) {
    search =
        find_first(pattern.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0);
  }
  const FolderSearch open(search);
  if (search == INVALID_HANDLE_VALUE) return paths;
  do {
    const std::wstring name = found.cFileName;
    const bool hidden = (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    if (offered::folder_entry(name, hidden) && storable(folder + name)) {
      paths.push_back(folder + name);
    }
  } while (FindNextFileW(search, &found));
  return paths;
}
