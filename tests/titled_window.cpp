// Another program's window for the window tests: visible, titled with its
// command line, until it is closed. Options before the title set the rest:
//   --style=0xHEX --exstyle=0xHEX  its styles (WS_OVERLAPPEDWINDOW and none
//                                  by default); it is always visible
//   --at=X,Y,WIDTH,HEIGHT          its place and outer size
//   --maximized, --minimized       how it shows first; both: maximised, then
//                                  minimised, so that it is restored maximised
//   --min-size=WIDTH,HEIGHT        the least outer size it takes
//   --folder-in-title              " in " and its current folder after the
//                                  title
//   --path-in-title                " as " and the first word of its command
//                                  line after that
//   --show-after=MS                makes its window only after that long
//   --busy=MS                      answers no message for that long once its
//                                  window shows; --hang: never again
//   --no-window                    ends at once, as a launcher that starts
//                                  nothing would
//   --hand-over                    starts itself with the rest of its command
//                                  line, and ends, as a launcher that hands
//                                  over to the program it starts
// Its client area is drawn with a border and its title, so that a picture
// of the screen shows where it went.
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Options {
  DWORD style = WS_OVERLAPPEDWINDOW;
  DWORD ex_style = 0;
  int x = 700, y = 600, width = 300, height = 120;
  std::vector<int> shows;
  int min_width = 0, min_height = 0;
  DWORD show_after_ms = 0, busy_ms = 0;
  bool no_window = false, hand_over = false;
  std::wstring rest;  // the command line after --hand-over
  std::wstring title;
};

Options g_options;

// The first word of the program's own command line, quoted or not.
std::wstring own_first_word() {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    const wchar_t* end = std::wcschr(line + 1, L'"');
    return std::wstring(line + 1, end ? end : line + std::wcslen(line));
  }
  return std::wstring(line, line + std::wcscspn(line, L" \t"));
}

Options options_of(const wchar_t* line) {
  Options o;
  bool folder_in_title = false, path_in_title = false;
  while (std::wcsncmp(line, L"--", 2) == 0) {
    const wchar_t* end = line + std::wcscspn(line, L" ");
    const std::wstring option(line, end);
    const wchar_t* value = option.c_str() + option.find(L'=') + 1;
    line = end + std::wcsspn(end, L" ");
    if (option.rfind(L"--style=", 0) == 0) {
      o.style = std::wcstoul(value, nullptr, 16);
    } else if (option.rfind(L"--exstyle=", 0) == 0) {
      o.ex_style = std::wcstoul(value, nullptr, 16);
    } else if (option.rfind(L"--at=", 0) == 0) {
      std::swscanf(value, L"%d,%d,%d,%d", &o.x, &o.y, &o.width, &o.height);
    } else if (option.rfind(L"--min-size=", 0) == 0) {
      std::swscanf(value, L"%d,%d", &o.min_width, &o.min_height);
    } else if (option.rfind(L"--show-after=", 0) == 0) {
      o.show_after_ms = std::wcstoul(value, nullptr, 10);
    } else if (option.rfind(L"--busy=", 0) == 0) {
      o.busy_ms = std::wcstoul(value, nullptr, 10);
    } else if (option == L"--hang") {
      o.busy_ms = INFINITE;
    } else if (option == L"--maximized") {
      o.shows.push_back(SW_SHOWMAXIMIZED);
    } else if (option == L"--minimized") {
      o.shows.push_back(SW_SHOWMINIMIZED);
    } else if (option == L"--folder-in-title") {
      folder_in_title = true;
    } else if (option == L"--path-in-title") {
      path_in_title = true;
    } else if (option == L"--no-window") {
      o.no_window = true;
    } else if (option == L"--hand-over") {
      o.hand_over = true;
      o.rest = line;
      return o;
    }
  }
  if (o.shows.empty()) o.shows.push_back(SW_SHOWNORMAL);
  o.title = line;
  if (folder_in_title) {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    o.title += std::wstring(L" in ") + folder;
  }
  if (path_in_title) o.title += L" as " + own_first_word();
  return o;
}

// Starts this program again, with the options and title that followed
// --hand-over, in the current folder.
void hand_over(const std::wstring& rest) {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(path) + L"\" " + rest;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (CreateProcessW(path, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &started)) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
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

LRESULT CALLBACK on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      break;
    case WM_PAINT:
      paint(hwnd);
      return 0;
    case WM_GETMINMAXINFO:
      if (g_options.min_width > 0) {
        auto& limits = *reinterpret_cast<MINMAXINFO*>(lparam);
        limits.ptMinTrackSize = {g_options.min_width, g_options.min_height};
        return 0;
      }
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR command_line, int) {
  g_options = options_of(command_line);
  const Options& o = g_options;
  if (o.hand_over) hand_over(o.rest);
  if (o.hand_over || o.no_window) return 0;
  Sleep(o.show_after_ms);
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = on_message;
  window_class.style = CS_HREDRAW | CS_VREDRAW;  // drawn whole at each new size
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  window_class.lpszClassName = L"KavulTestTitledWindow";
  RegisterClassW(&window_class);
  const HWND hwnd = CreateWindowExW(o.ex_style, window_class.lpszClassName, o.title.c_str(),
                                    o.style & ~WS_VISIBLE, o.x, o.y, o.width, o.height, nullptr,
                                    nullptr, instance, nullptr);
  for (const int show : o.shows) ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  Sleep(o.busy_ms);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
