#include "suggestion_lists.h"

#include <shldisp.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <new>

#include "entry.h"
#include "suggestions.h"
#include "system_library.h"
#include "window_text.h"

namespace {

// The interface the system's autocompletion asks a list for, named here:
// the import library that holds it holds every other identifier of the
// platform too, and would add a quarter to the executable.
constexpr GUID k_folder_list = {
    0x77A130B0, 0x94FD, 0x11D0, {0xA5, 0x44, 0x00, 0xC0, 0x4F, 0xD7, 0xD0, 0x62}};

template <class Function>
bool load(const char* name, Function& function) {
  function = system_function<Function>(L"ole32.dll", name);
  return function != nullptr;
}

// A COM enumerator of strings. It may be read on a thread of the system's:
// it shares nothing. For paths it is also told the folder typed so far
// (IACList), and lists that folder. Its first three methods cannot fail but
// as COM says; the others turn any error into their failure result.
class SuggestionList final : public IEnumString, public IACList {
 public:
  explicit SuggestionList(Suggestions kind) : kind_(kind) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) noexcept override {
    if (!object) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IEnumString)) {
      *object = static_cast<IEnumString*>(this);
    } else if (id == k_folder_list && kind_ == Suggestions::paths) {
      *object = static_cast<IACList*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() noexcept override {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
  }
  ULONG STDMETHODCALLTYPE Release() noexcept override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE Next(ULONG count, LPOLESTR* items, ULONG* fetched) override {
    if (!items || (count > 1 && !fetched)) return E_POINTER;
    // The place moves on once every item is given: without memory for one,
    // none is, and the next call gives them again.
    return com_entry(Entry::list_next, [&] {
      ULONG given = 0;
      std::size_t next = next_item_;
      for (; given < count && next < items_.size(); ++given, ++next) {
        const std::wstring& item = items_[next];
        const std::size_t bytes = (item.size() + 1) * sizeof(wchar_t);
        items[given] = static_cast<LPOLESTR>(com()->allocate(bytes));
        if (!items[given]) {
          while (given > 0) com()->release(items[--given]);
          return E_OUTOFMEMORY;
        }
        std::memcpy(items[given], item.c_str(), bytes);
      }
      next_item_ = next;
      if (fetched) *fetched = given;
      return given == count ? S_OK : S_FALSE;
    });
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    return com_entry(Entry::list_skip, [&] {
      const std::size_t left = items_.size() - next_item_;
      next_item_ += std::min(left, static_cast<std::size_t>(count));
      return count <= left ? S_OK : S_FALSE;
    });
  }
  // The windows are listed afresh each time the list is read from the start.
  HRESULT STDMETHODCALLTYPE Reset() override {
    return com_entry(Entry::list_reset, [&] {
      if (kind_ == Suggestions::window_titles) items_ = window_titles();
      next_item_ = 0;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumString** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    return com_entry(Entry::list_clone, [&] {
      *copy = new SuggestionList(*this);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE Expand(PCWSTR folder) override {
    return com_entry(Entry::list_expand, [&] {
      items_ = folder_entries(folder ? folder : L"");
      next_item_ = 0;
      return S_OK;
    });
  }

 private:
  SuggestionList(const SuggestionList& other)
      : IEnumString(),
        IACList(),
        kind_(other.kind_),
        items_(other.items_),
        next_item_(other.next_item_) {}

  LONG references_ = 1;
  Suggestions kind_;
  std::vector<std::wstring> items_;
  std::size_t next_item_ = 0;
};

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
static_assert(suggestions::k_tool_window == WS_EX_TOOLWINDOW);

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

const suggestions::Calls& system_calls() {
  static const suggestions::Calls calls{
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

const Com* com() {
  static const Com* const loaded = [] {
    static Com functions;
    const bool all = load("CoInitializeEx", functions.initialize) &&
                     load("CoUninitialize", functions.uninitialize) &&
                     load("CoCreateInstance", functions.create) &&
                     load("CoTaskMemAlloc", functions.allocate) &&
                     load("CoTaskMemFree", functions.release);
    return all ? &functions : nullptr;
  }();
  return loaded;
}

IEnumString* new_suggestion_list(Suggestions kind) {
  return new (std::nothrow) SuggestionList(kind);
}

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
          auto title = suggestions::window_title(hwnd, s.own, s.shell, system_calls());
          if (title) s.titles.push_back(std::move(*title));
          return TRUE;
        });
      },
      reinterpret_cast<LPARAM>(&search));
  if (search.error) std::rethrow_exception(search.error);
  return suggestions::titles(std::move(search.titles), code_page::system_code_page(),
                             code_page::system_conversions());
}

std::vector<std::wstring> folder_entries(const std::wstring& folder, FindFirst find_first) {
  std::vector<suggestions::FolderEntry> entries;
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
  if (search == INVALID_HANDLE_VALUE) return {};
  do {
    entries.push_back({found.cFileName, (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) != 0});
  } while (FindNextFileW(search, &found));
  return suggestions::paths(folder, entries, code_page::system_code_page(),
                            code_page::system_conversions());
}
