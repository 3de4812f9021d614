// The program's entries from the system: window procedures and subclass
// procedures. An exception cannot unwind through the system's frames; on
// 32-bit Windows it ends the program on the spot. So the body of every entry
// runs inside `window_entry`, which catches everything at its edge.
#pragma once

#include <windows.h>

#include "captions.h"
#include "error_box.h"

// The entries, as the fault hook names them.
enum class Entry {
  main_window,
  group_box,
  plain_field,
  picture,
  hint,
};

// Where a test makes an entry fail: called first in every entry, with the
// message for a window's and 0 for the others, it may throw as the entry's
// own work would. The program sets none.
inline void (*entry_fault)(Entry entry, UINT message) = nullptr;

// A window or subclass procedure. An error its body raises shows in the
// error box over the window's top-level owner, once the message has been
// handed on (`hand_on`: the system's or the control's own procedure), so
// that the system's work for it is done (a paint validates its region)
// before the box's own message loop runs.
template <class Body, class HandOn>
LRESULT window_entry(Entry entry, HWND hwnd, UINT message, Body&& body, HandOn&& hand_on) noexcept {
  try {
    if (entry_fault) entry_fault(entry, message);
    return body();
  } catch (...) {
    const LRESULT result = hand_on();
    show_error_box(GetAncestor(hwnd, GA_ROOTOWNER), k_application_title);
    return result;
  }
}
