// The main window: one child window per control of the form, laid out from
// the layout table. It turns the user's actions into calls on the form and
// mirrors the form's state back into the windows; it decides nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "UOption_Kavul.h"

// Caption of the window, of the task-bar button and of every error box.
inline constexpr const char* k_application_title = "Configuration Kavul";

class MainWindow {
 public:
  // Creates the window, hidden, with every control in the form's state.
  MainWindow(Tfrm_principal& form, HINSTANCE instance);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows the window and puts the keyboard focus in the first field.
  void show();

  // Runs an action on the form, shows any error it raises in the error box,
  // then mirrors the form into the windows. The one place that catches.
  void dispatch(const std::function<void()>& action);

  HWND handle() const { return hwnd_; }
  // The window of a control of the form.
  HWND window_of(const Control& control) const;
  // The hint window, shown while the mouse rests on a picture.
  HWND hint() const { return hint_; }
  void show_hint(HWND picture);
  void hide_hint();

 private:
  struct Child {
    Control* control;
    HWND hwnd;
  };

  static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
  // A control's notification: a click, or an edit of a field's text.
  void on_command(int id, int code);
  // Paints a flag picture.
  void on_draw_item(const DRAWITEMSTRUCT& item);

  // The control a child window shows, or nothing.
  const Control* control_of(HWND hwnd) const;
  void create_children(HINSTANCE instance);
  void create_hint(HINSTANCE instance);
  void mirror();
  void fit_to_caption(const Child& child);
  int scaled(int pixels) const;

  Tfrm_principal& form_;
  HWND hwnd_ = nullptr;
  HWND hint_ = nullptr;
  HWND focus_ = nullptr;
  HFONT regular_ = nullptr;
  HFONT bold_ = nullptr;
  int dpi_ = 96;
  bool mirroring_ = false;
  std::vector<Child> children_;  // in layout order
};
