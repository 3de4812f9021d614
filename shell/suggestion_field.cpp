#include "suggestion_field.h"

#include <shldisp.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "entry.h"
#include "subclass.h"
#include "window_text.h"

namespace {

// The system's autocompletion, named here: the import library that holds
// it holds every other identifier of the platform too, and would add a
// quarter to the executable.
constexpr GUID k_autocomplete = {
    0x00BB2763, 0x6A77, 0x11D0, {0xA5, 0x35, 0x00, 0xC0, 0x4F, 0xD7, 0xD0, 0x62}};

}  // namespace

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

SuggestionField::SuggestionField(HWND field, Suggestions kind, ComUse& com)
    : field_(field), kind_(kind), com_(com) {
  subclass(field_, field_proc, this);
}

SuggestionField::~SuggestionField() {
  if (field_) unsubclass(field_, field_proc);
  if (drop_down_) drop_down_->Release();
  if (complete_) complete_->Release();
}

// The system's autocompletion subclasses the field in its turn; ours is
// put back on top of it, so that it sees Enter and Escape first.
void SuggestionField::set_up() {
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

SuggestionField::DropDown SuggestionField::drop_down_status() const {
  DWORD flags = 0;
  LPWSTR selected = nullptr;
  if (!drop_down_ || FAILED(drop_down_->GetDropDownStatus(&flags, &selected))) return {};
  const DropDown status{(flags & ACDD_VISIBLE) != 0, selected != nullptr};
  com()->release(selected);
  return status;
}

bool SuggestionField::dropped_down() const { return drop_down_status().shown; }

LRESULT CALLBACK SuggestionField::field_proc(HWND hwnd, UINT message, WPARAM wparam,
                                             LPARAM lparam) {
  auto* self = static_cast<SuggestionField*>(subclass_owner(hwnd, field_proc));
  return window_entry(
      Entry::suggestion_field, hwnd, message,
      [&] { return self->on_message(hwnd, message, wparam, lparam); },
      [&] { return call_next(hwnd, field_proc, message, wparam, lparam); });
}

LRESULT SuggestionField::on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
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
