// The hint of a picture: a small bordered window in the system's tooltip
// colours, shown with the picture's own text while the mouse rests on it,
// and hidden when the mouse leaves it or clicks. The window is made the
// first time it shows, not at every start, owned by the picture's top-level
// window, the main window.
#pragma once

#include <windows.h>

class HintWindow {
 public:
  HintWindow(HINSTANCE instance, HFONT font, int dpi);
  ~HintWindow();
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;

  // From now on the picture shows this hint when the mouse rests on it.
  void attach(HWND picture);
  // The window's font and density changed.
  void set_density(HFONT font, int dpi) noexcept;

  HWND handle() const { return hwnd_; }

 private:
  static LRESULT CALLBACK picture_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void on_picture(HWND picture, UINT message);
  static LRESULT CALLBACK hint_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void show(HWND picture);
  void hide();
  void paint();

  HINSTANCE instance_;
  HWND hwnd_ = nullptr;
  HFONT font_;
  int dpi_;
};
