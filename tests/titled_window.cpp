// Another program's window for the window tests: visible, titled with its
// command line, until it is closed. Options before the title set the rest:
//   --style=0xHEX --exstyle=0xHEX  its styles (WS_OVERLAPPEDWINDOW and none
//                                  by default); it is always visible
//   --at=X,Y,WIDTH,HEIGHT          its place and outer size
//   --maximized, --minimized       how it shows first
//   --folder-in-title              " in " and its current folder after the
//                                  title
// Its client area is drawn with a border and its title, so that a picture
// of the screen shows where it went.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

struct Options {
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD ex_style = 0;
  int x = 700, y = 600, width = 300, height = 120;
  int show = SW_SHOWNORMAL;
  std::wstring title;
};

Options options_of(const wchar_t* line) {
  Options o;
  bool folder_in_title = false;
  while (std::wcsncmp(line, L"--", 2) == 0) {
    const wchar_t* end = line + std::wcscspn(line, L" ");
    const std::wstring option(line, end);
    if (option.rfind(L"--style=", 0) == 0) {
      o.style = std::wcstoul(option.c_str() + 8, nullptr, 16);
    } else if (option.rfind(L"--exstyle=", 0) == 0) {
      o.ex_style = std::wcstoul(option.c_str() + 10, nullptr, 16);
    } else if (option.rfind(L"--at=", 0) == 0) {
      std::swscanf(option.c_str() + 5, L"%d,%d,%d,%d", &o.x, &o.y, &o.width, &o.height);
    } else if (option == L"--maximized") {
      o.show = SW_SHOWMAXIMIZED;
    } else if (option == L"--minimized") {
      o.show = SW_SHOWMINIMIZED;
    } else if (option == L"--folder-in-title") {
      folder_in_title = true;
    }
    line = end + std::wcsspn(end, L" ");
  }
  o.title = line;
  if (folder_in_title) {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    o.title += std::wstring(L" in ") + folder;
  }
  return o;
}

// A blue border inside the client area, the title in its middle.
void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  const HBRUSH border = CreateSolidBrush(RGB(0, 90, 200));
  FillRect(dc, &r, border);
  DeleteObject(border);
  InflateRect(&r, -6, -6);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  wchar_t title[256] = {};
  GetWindowTextW(hwnd, title, 256);
  DrawTextW(dc, title, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(hwnd, &ps);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  const Options o = options_of(command_line);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
                                 CALLBACK -> LRESULT {
    if (message == WM_DESTROY) PostQuitMessage(0);
    if (message == WM_PAINT) {
      paint(hwnd);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wparam, lparam);
  };
  window_class.style = CS_HREDRAW | CS_VREDRAW;  // drawn whole at each new size
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = L"KavulTestTitledWindow";
  RegisterClassW(&window_class);
  const HWND hwnd = CreateWindowExW(o.ex_style, window_class.lpszClassName, o.title.c_str(),
                                    o.style & ~WS_VISIBLE, o.x, o.y, o.width, o.height, nullptr,
                                    nullptr, instance, nullptr);
  ShowWindow(hwnd, o.show);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
