#include "system_windows.h"

#include "error.h"
#include "system_message.h"

namespace {

// The system's message for a window or window class it did not make, or
// "Unable to create the window" where it gives no reason. The last error is
// cleared first: a refusal that sets none (a hook that stops the window) is
// not reported with an older one.
[[noreturn]] void not_made() {
  const DWORD code = GetLastError();
  const std::string reason = code ? system_message(code) : std::string();
  throw Error(reason.empty() ? "Unable to create the window" : reason);
}

}  // namespace

void register_class(const WNDCLASSEXW& window_class) {
  SetLastError(0);
  if (RegisterClassExW(&window_class) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return;
  not_made();
}

HWND create_window(DWORD ex_style, const wchar_t* window_class, const wchar_t* title, DWORD style,
                   int left, int top, int width, int height, HWND parent, HMENU menu,
                   HINSTANCE instance, void* param) {
  SetLastError(0);
  const HWND hwnd = CreateWindowExW(ex_style, window_class, title, style, left, top, width, height,
                                    parent, menu, instance, param);
  if (!hwnd) not_made();
  return hwnd;
}
