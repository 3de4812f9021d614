#include "hint_window.h"

#include <string>

#include "density.h"
#include "drawing.h"
#include "entry.h"
#include "subclass.h"
#include "system_windows.h"
#include "window_text.h"

namespace {

constexpr const wchar_t* k_hint_class = L"KavulHint";
constexpr int k_padding = 2;  // pixels at 96 per inch

}  // namespace

HintWindow::HintWindow(HINSTANCE instance, HFONT font, int dpi)
    : instance_(instance), font_(font), dpi_(dpi) {}

HintWindow::~HintWindow() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void HintWindow::attach(HWND picture) { subclass(picture, picture_proc, this); }

void HintWindow::set_density(HFONT font, int dpi) noexcept {
  font_ = font;
  dpi_ = dpi;
  hide();
}

void HintWindow::hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

LRESULT CALLBACK HintWindow::picture_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto original = [&] { return call_next(hwnd, picture_proc, message, wparam, lparam); };
  return window_entry(
      Entry::picture, hwnd, message,
      [&] {
        static_cast<HintWindow*>(subclass_owner(hwnd, picture_proc))->on_picture(hwnd, message);
        return original();
      },
      original);
}

void HintWindow::on_picture(HWND hwnd, UINT message) {
  switch (message) {
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd, HOVER_DEFAULT};
      TrackMouseEvent(&track);
      break;
    }
    case WM_MOUSEHOVER:
      show(hwnd);
      break;
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
      hide();
      break;
    default:
      break;
  }
}

// Below the mouse pointer, sized to its text.
void HintWindow::show(HWND picture) {
  if (!hwnd_) {
    WNDCLASSEXW hint_class{};
    hint_class.cbSize = sizeof hint_class;
    hint_class.lpfnWndProc = hint_proc;
    hint_class.hInstance = instance_;
    hint_class.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    hint_class.lpszClassName = k_hint_class;
    register_class(hint_class);
    hwnd_ = create_window(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, k_hint_class, L"", WS_POPUP | WS_BORDER,
                          0, 0, 0, 0, GetAncestor(picture, GA_ROOT), nullptr, instance_, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  const std::wstring text = window_text(picture);
  SetWindowTextW(hwnd_, text.c_str());
  const SIZE size = text_size(font_, text);
  POINT cursor;
  GetCursorPos(&cursor);
  const int padding = scaled(k_padding, dpi_);
  RECT frame{0, 0, size.cx + 2 * padding, size.cy + 2 * padding};
  AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
  SetWindowPos(hwnd_, HWND_TOPMOST, cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) / 2,
               frame.right - frame.left, frame.bottom - frame.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK HintWindow::hint_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  const auto system = [&] { return DefWindowProcW(hwnd, message, wparam, lparam); };
  return window_entry(
      Entry::hint, hwnd, message,
      [&]() -> LRESULT {
        auto* hint = reinterpret_cast<HintWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message != WM_PAINT || !hint) return system();
        hint->paint();
        return 0;
      },
      system);
}

// Nothing that can fail comes between the start and the end of the paint.
void HintWindow::paint() {
  const std::wstring text = window_text(hwnd_);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd_, &paint);
  RECT area;
  GetClientRect(hwnd_, &area);
  FillRect(dc, &area, GetSysColorBrush(COLOR_INFOBK));
  {
    const Selection selection(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(dc, text.c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(hwnd_, &paint);
}
