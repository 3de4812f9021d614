// The program's entries from the system: window procedures, subclass
// procedures, callbacks and COM methods. An exception cannot unwind through
// the system's frames; on 32-bit Windows it ends the program on the spot. So
// the body of every entry runs inside one of these, which catch everything
// at its edge and turn it into what that kind of entry answers.
#pragma once

#include <windows.h>

#include <exception>
#include <new>

#include "error_box.h"

// The entries, as the fault hook names them.
enum class Entry {
  main_window,
  group_box,
  plain_field,
  suggestion_field,
  picture,
  hint,
  window_titles,  // the callback that lists the windows
  list_next,
  list_skip,
  list_reset,
  list_clone,
  list_expand,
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
    show_error_box(GetAncestor(hwnd, GA_ROOTOWNER));
    return result;
  }
}

// A COM method: an error is its failure result, E_OUTOFMEMORY when memory
// ran out and E_FAIL for any other.
template <class Body>
HRESULT com_entry(Entry entry, Body&& body) noexcept {
  try {
    if (entry_fault) entry_fault(entry, 0);
    return body();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

// A callback of an enumeration: an error stops it (FALSE) and is kept in
// `error`, for the caller to raise again once the system's function returns.
template <class Body>
BOOL callback_entry(Entry entry, std::exception_ptr& error, Body&& body) noexcept {
  try {
    if (entry_fault) entry_fault(entry, 0);
    return body();
  } catch (...) {
    error = std::current_exception();
    return FALSE;
  }
}
