#include "error_box.h"

#include "captions.h"
#include "error_text.h"
#include "window_text.h"

void show_error_box(HWND owner) noexcept {
  const char* message = current_error_message();
  constexpr UINT k_style = MB_OK | MB_ICONSTOP;
  try {
    MessageBoxW(owner, code_page::from_system(error_box_text(message)).c_str(),
                from_own_text(k_application_title).c_str(), k_style);
  } catch (...) {
    // The message is in the code page, which the system converts from
    // itself; the title is in any code page's letters.
    MessageBoxA(owner, message, k_application_title, k_style);
  }
}
