#include "completion.h"

#include <shldisp.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "entry.h"
#include "subclass.h"
#include "suggestions.h"
#include "system_library.h"
#include "window_text.h"

namespace {

// The system's autocompletion and the interface it asks a list for, named
// here: the import library that holds them holds every other identifier of
// the platform too, and would add a quarter to the executable.
constexpr GUID k_autocomplete = {
    0x00BB2763, 0x6A77, 0x11D0, {0xA5, 0x35, 0x00, 0xC0, 0x4F, 0xD7, 0xD0, 0x62}};
constexpr GUID k_folder_list = {
    0x77A130B0, 0x94FD, 0x11D0, {0xA5, 0x44, 0x00, 0xC0, 0x4F, 0xD7, 0xD0, 0x62}};

// The COM library, with the autocompletion's libraries after it, is loaded
// at the first key, not at every start.
struct Com {
  HRESULT(WINAPI* initialize)(void*, DWORD);
  void(WINAPI* uninitialize)();
  HRESULT(WINAPI* create)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  void*(WINAPI* allocate)(SIZE_T);
  void(WINAPI* release)(void*);
};

template <class Function>
bool load(const char* name, Function& function) {
  function = system_function<Function>(L"ole32.dll", name);
  return function != nullptr;
}

// Nothing when the library or one of its functions is missing.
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

}  // namespace

IEnumString* new_suggestion_list(Suggestions kind) {
  return new (std::nothrow) SuggestionList(kind);
}

bool ComUse::start() {
  if (!tried_) {
    tried_ = true;
    const Com* library = com();
    started_ = library && SUCCEEDED(library->initialize(
                              nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  }
  return started_;
}

ComUse::~ComUse() {
  if (started_) com()->uninitialize();
}

Completion::Completion(HWND field, Suggestions kind, ComUse& com)
    : field_(field), kind_(kind), com_(com) {
  subclass(field_, field_proc, this);
}

Completion::~Completion() {
  if (field_) unsubclass(field_, field_proc);
  if (drop_down_) drop_down_->Release();
  if (complete_) complete_->Release();
}

// The system's autocompletion subclasses the field in its turn; ours is
// put back on top of it, so that it sees Enter and Escape first.
void Completion::set_up() {
  set_up_ = true;
  unsubclass(field_, field_proc);
  if (com_.start() &&
      SUCCEEDED(com()->create(k_autocomplete, nullptr, CLSCTX_INPROC_SERVER,
                              __uuidof(IAutoComplete2), reinterpret_cast<void**>(&complete_)))) {
    IEnumString* list = new_suggestion_list(kind_);
    const bool ready = list && SUCCEEDED(complete_->Init(field_, list, nullptr, nullptr)) &&
                       SUCCEEDED(complete_->SetOptions(ACO_AUTOSUGGEST)) &&
                       SUCCEEDED(complete_->QueryInterface(__uuidof(IAutoCompleteDropDown),
                                                           reinterpret_cast<void**>(&drop_down_)));
    if (list) list->Release();
    if (!ready && drop_down_) {
      drop_down_->Release();
      drop_down_ = nullptr;
    }
  }
  subclass(field_, field_proc, this);
}

Completion::DropDown Completion::drop_down_status() const {
  DWORD flags = 0;
  LPWSTR selected = nullptr;
  if (!drop_down_ || FAILED(drop_down_->GetDropDownStatus(&flags, &selected))) return {};
  const DropDown status{(flags & ACDD_VISIBLE) != 0, selected != nullptr};
  com()->release(selected);
  return status;
}

bool Completion::dropped_down() const { return drop_down_status().shown; }

LRESULT CALLBACK Completion::field_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = static_cast<Completion*>(subclass_owner(hwnd, field_proc));
  return window_entry(
      Entry::completion_field, hwnd, message,
      [&] { return self->on_message(hwnd, message, wparam, lparam); },
      [&] { return call_next(hwnd, field_proc, message, wparam, lparam); });
}

LRESULT Completion::on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_KEYDOWN && !set_up_) set_up();
  const auto call_on = [&](UINT m, WPARAM w, LPARAM l) {
    return call_next(hwnd, field_proc, m, w, l);
  };
  switch (message) {
    // While the list shows, Enter and Escape are the list's, not the
    // window's keyboard interface's. The answer changes nothing: anyone may
    // ask it at any time.
    case WM_GETDLGCODE: {
      LRESULT code = call_on(message, wparam, lparam);
      const MSG* key = reinterpret_cast<const MSG*>(lparam);
      if (key && key->message == WM_KEYDOWN &&
          (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE) && dropped_down()) {
        code |= DLGC_WANTMESSAGE;
      }
      return code;
    }
    // The text as typed is kept while the arrows show items in its place;
    // any other key makes the text the user's own again. Enter without an
    // item closes the list as Escape does, and is inert as it is without
    // one: its character, which would open the list again, is not typed.
    case WM_KEYDOWN: {
      closing_enter_ = false;
      const DropDown list = drop_down_status();
      const bool list_without_item = list.shown && !list.item_selected;
      if (wparam == VK_DOWN || wparam == VK_UP) {
        if (list_without_item) {
          typed_ = window_text(field_);
          item_shown_ = true;
        }
      } else if (wparam == VK_RETURN && list_without_item) {
        closing_enter_ = true;
        return call_on(WM_KEYDOWN, VK_ESCAPE, 0);
      } else if (wparam == VK_ESCAPE && list.shown && item_shown_) {
        const LRESULT result = call_on(message, wparam, lparam);
        item_shown_ = false;
        SetWindowTextW(field_, typed_.c_str());
        SendMessageW(field_, EM_SETSEL, typed_.size(), typed_.size());
        return result;
      } else {
        item_shown_ = false;
      }
      break;
    }
    case WM_CHAR:
      if (wparam == L'\r' && closing_enter_) {
        closing_enter_ = false;
        return 0;
      }
      item_shown_ = false;
      break;
    // Ours leaves the field as it goes (subclass.h), at the one message or
    // the other.
    case WM_DESTROY:
    case WM_NCDESTROY: {
      const LRESULT result = call_on(message, wparam, lparam);
      field_ = nullptr;
      return result;
    }
    default:
      break;
  }
  return call_on(message, wparam, lparam);
}
