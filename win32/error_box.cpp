#include "error_box.h"

#include "error_text.h"
#include "window_text.h"

void show_error_box(HWND owner, const char* title, UINT more_style) noexcept {
  const char* message = current_error_message();
  const UINT style = MB_OK | MB_ICONSTOP | more_style;
  try {
    MessageBoxW(owner, code_page::from_system(error_box_text(message)).c_str(),
                from_own_text(title).c_str(), style);
  } catch (...) {
    // The message is in the code page, which the system converts from
    // itself; the title is in any code page's letters.
    MessageBoxA(owner, message, title, style);
  }
}
