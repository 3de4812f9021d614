#include "application.h"

#include "main_window.h"
#include "win32_platform.h"

int run_application(HINSTANCE instance) {
  // Drawn at the system's pixel density, not stretched by it.
  SetProcessDPIAware();
  Win32Platform platform;
  Tfrm_principal frm_principal(platform);
  MainWindow window(frm_principal, instance);
  platform.set_owner(window.handle());
  window.dispatch([&] { frm_principal.FormCreate(); });
  window.show();

  // Unicode messages, so that the fields receive every character typed.
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(window.handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
