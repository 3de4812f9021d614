#include "subclass.h"

namespace {

// Every procedure of ours standing on a window, with the one behind it and
// the object it works for. Kept in the process, not as window properties:
// Wine asks its server for each property, and this is read at every message
// to those windows. Our windows are all of one thread, the one that reads it.
struct Subclassing {
  HWND hwnd;
  WNDPROC proc;
  WNDPROC next;
  void* owner;
  Subclassing* following;
};

Subclassing* g_subclassings = nullptr;

Subclassing* subclassing(HWND hwnd, WNDPROC proc) {
  for (Subclassing* record = g_subclassings; record; record = record->following) {
    if (record->hwnd == hwnd && record->proc == proc) return record;
  }
  return nullptr;
}

void forget(const Subclassing* record) {
  for (Subclassing** link = &g_subclassings; *link; link = &(*link)->following) {
    if (*link == record) {
      *link = record->following;
      delete record;
      return;
    }
  }
}

}  // namespace

void subclass(HWND hwnd, WNDPROC proc, void* owner) {
  auto* record = new Subclassing{hwnd, proc, nullptr, owner, g_subclassings};
  g_subclassings = record;
  record->next = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
}

void unsubclass(HWND hwnd, WNDPROC proc) {
  Subclassing* record = subclassing(hwnd, proc);
  if (!record) return;
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(record->next));
  forget(record);
}

void* subclass_owner(HWND hwnd, WNDPROC proc) {
  const Subclassing* record = subclassing(hwnd, proc);
  return record ? record->owner : nullptr;
}

LRESULT call_next(HWND hwnd, WNDPROC proc, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
  Subclassing* record = subclassing(hwnd, proc);
  if (!record) return DefWindowProcW(hwnd, message, wparam, lparam);
  // A procedure behind ours may put back, as it goes, the one it found (as
  // the system's own subclasses of a control may do): ours would then never
  // see the last message. So ours leaves as the window goes, while it stands
  // in front.
  const WNDPROC next = record->next;
  if (message == WM_DESTROY &&
      GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(proc)) {
    unsubclass(hwnd, proc);
    return CallWindowProcW(next, hwnd, message, wparam, lparam);
  }
  const LRESULT result = CallWindowProcW(next, hwnd, message, wparam, lparam);
  if (message == WM_NCDESTROY) forget(record);
  return result;
}
