// The main window, with a child window for each control of the form
// (child_windows.h). It routes the user's actions to calls on the form,
// mirrors the form's state back into the windows and keeps the keyboard's
// focus; it decides nothing.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "UOption_Kavul.h"
#include "child_windows.h"
#include "font_choice.h"
#include "hint_window.h"

class MainWindow {
 public:
  // Creates the window, hidden, with every control in the form's state, laid
  // out for `dpi` pixels per inch (0: the screen's).
  MainWindow(Tfrm_principal& form, HINSTANCE instance, int dpi = 0);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Shows and activates the window, which puts the keyboard focus where
  // the layout says, and paints it.
  void show();

  // Runs an action on the form, then mirrors the form into the windows. An
  // error either raises, of whatever kind, shows in the error box.
  void dispatch(const std::function<void()>& action);

  HWND handle() const { return hwnd_; }
  // The window of a control of the form.
  HWND window_of(const Control& control) const { return children_.window_of(control); }
  // The hint window, shown while the mouse rests on a picture; made the first
  // time it shows.
  HWND hint_window() const { return hint_->handle(); }
  int dpi() const { return dpi_; }

 private:
  static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  // A control's notification: a click, or an edit of a field's text.
  void on_command(int id, int code);
  // Paints a flag picture.
  void on_draw_item(const DRAWITEMSTRUCT& item);
  // Moved to a screen of another density: everything laid out again for it,
  // at the place the system suggests.
  void on_dpi_changed(int dpi, const RECT& suggested);
  // The keyboard focus goes where the layout says when the window is first
  // active, and comes back to the control that had it when the window is
  // active again: after the open-file dialog, the error box, or another
  // program. False where the system's own handling is left to do.
  bool on_activate(bool active);
  // The window has gone: so does the program.
  void on_destroy();

  // An error a step raises ends that step and shows in the error box.
  void guarded(const std::function<void()>& step);
  // The window is destroyed, and no longer reaches this object.
  void let_go();
  // Everything at the density, or, if that fails, nothing: its fonts, the
  // layout, the hint window.
  void apply_density(int dpi);
  void mirror();

  // Everything the window's messages reach is made before the window.
  Tfrm_principal& form_;
  int dpi_;
  std::unique_ptr<WindowFonts> fonts_;
  std::unique_ptr<HintWindow> hint_;
  HWND hwnd_ = nullptr;
  HWND focus_ = nullptr;
  bool mirroring_ = false;
  ChildWindows children_;
};
