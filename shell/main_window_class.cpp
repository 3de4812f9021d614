#include "main_window_class.h"

#include "system_windows.h"

namespace {

constexpr int k_icon_id = 1;

}  // namespace

void register_main_window_class(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = instance;
  window_class.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(k_icon_id));
  // The small icon loaded at its size here: otherwise the system makes it
  // from the icon resource again as the class is registered. Loaded once,
  // not shared: a shared load of the same resource may give back the large one.
  static const auto small_icon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(k_icon_id), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  window_class.hIconSm = small_icon;
  window_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = k_main_window_class;
  register_class(window_class);
}
