#include "application.h"

#include <cstdlib>

#include "captions.h"
#include "error_box.h"
#include "main_window.h"
#include "settings_path.h"
#include "system_library.h"
#include "win32_platform.h"

void restrict_dll_search() {
  using SetDirectories = BOOL(WINAPI*)(DWORD);
  const auto set_default_dll_directories =
      system_function<SetDirectories>(L"kernel32.dll", "SetDefaultDllDirectories");
  // Systems without it (Vista, 7 without its update) at least leave the
  // current folder out.
  if (!set_default_dll_directories || !set_default_dll_directories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    SetDllDirectoryW(L"");
  }
}

int run_application(HINSTANCE instance) {
  try {
    restrict_dll_search();
    Win32Platform platform;
    Tfrm_principal frm_principal(platform, settings_file_path);
    // The manifest makes the program aware of each screen's pixel density:
    // the window is drawn at it, not stretched to it.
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
  } catch (...) {
    // What nothing else caught, such as a window that could not be made,
    // shows before the program ends.
    show_error_box(nullptr, k_application_title);
    return EXIT_FAILURE;
  }
}
