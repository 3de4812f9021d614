#include "subclass.h"

#include <cstdint>
#include <new>

namespace {

struct Subclassing {
  WNDPROC next;
  void* owner;
};

// The property's name, "KavulSubclass" and the procedure's address in
// hexadecimal, made without memory: it is needed in every message, error
// boxes' included.
class PropertyName {
 public:
  explicit PropertyName(WNDPROC proc) {
    const wchar_t prefix[] = L"KavulSubclass";
    wchar_t* out = name_;
    for (const wchar_t* in = prefix; *in;) *out++ = *in++;
    auto address = reinterpret_cast<std::uintptr_t>(proc);
    for (int shift = sizeof address * 8 - 4; shift >= 0; shift -= 4) {
      *out++ = L"0123456789ABCDEF"[(address >> shift) & 0xF];
    }
    *out = L'\0';
  }
  const wchar_t* get() const { return name_; }

 private:
  wchar_t name_[14 + sizeof(std::uintptr_t) * 2 + 1];
};

Subclassing* subclassing(HWND hwnd, WNDPROC proc) {
  return static_cast<Subclassing*>(GetPropW(hwnd, PropertyName(proc).get()));
}

}  // namespace

void subclass(HWND hwnd, WNDPROC proc, void* owner) {
  auto* record = new Subclassing{nullptr, owner};
  if (!SetPropW(hwnd, PropertyName(proc).get(), record)) {
    delete record;
    throw std::bad_alloc();
  }
  record->next = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void unsubclass(HWND hwnd, WNDPROC proc) {
  Subclassing* record = subclassing(hwnd, proc);
  if (!record) return;
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->next));
  RemovePropW(hwnd, PropertyName(proc).get());
  delete record;
}

void* subclass_owner(HWND hwnd, WNDPROC proc) {
  const Subclassing* record = subclassing(hwnd, proc);
  return record ? record->owner : nullptr;
}

LRESULT call_next(HWND hwnd, WNDPROC proc, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  Subclassing* record = subclassing(hwnd, proc);
  if (!record) return DefWindowProcW(hwnd, message, wparam, lparam);
  // A procedure behind ours may put back, as it goes, the one it found (the
  // system's autocompletion does under Wine): ours would then never see the
  // last message. So ours leaves as the window goes, while it stands in front.
  const WNDPROC next = record->next;
  if (message == WM_DESTROY &&
      GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(proc)) {
    unsubclass(hwnd, proc);
    return CallWindowProcW(next, hwnd, message, wparam, lparam);
  }
  const LRESULT result = CallWindowProcW(next, hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    RemovePropW(hwnd, PropertyName(proc).get());
    delete record;
  }
  return result;
}
