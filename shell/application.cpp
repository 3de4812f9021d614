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

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    if (IsDialogMessageA(window.handle(), &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
