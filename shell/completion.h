// Suggestions while the user types into a field, through the system's own
// autocompletion: the titles of the other programs' windows in the title
// field, paths of the file system in the file field. A list drops down with
// what matches the start of the text, whatever its case; nothing is taken
// until the user chooses. Down and Up put an item into the field, Enter or a
// click takes it, Escape closes the list and puts back the text as typed.
#pragma once

#include <windows.h>

#include <string>

struct IAutoComplete2;
struct IAutoCompleteDropDown;
struct IEnumString;

enum class Suggestions { window_titles, paths };

// The list the autocompletion reads, a COM object with one reference for
// the caller, or nothing without memory for it. The titles are listed afresh
// each time it is reset; for paths it is told the folder typed so far.
IEnumString* new_suggestion_list(Suggestions kind);

class Completion {
 public:
  // Set up at the first key pressed in the field, so that the start does
  // not pay for it. Where the system offers no autocompletion, the field
  // simply has none.
  Completion(HWND field, Suggestions kind);
  ~Completion();
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;

  // Whether the list shows now.
  bool dropped_down() const;

 private:
  static LRESULT CALLBACK field_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
  void set_up();
  // The item the list has selected, or nothing.
  bool item_selected() const;

  HWND field_;
  Suggestions kind_;
  WNDPROC next_;
  bool set_up_ = false;
  bool com_ = false;
  IAutoComplete2* complete_ = nullptr;
  IAutoCompleteDropDown* drop_down_ = nullptr;
  std::wstring typed_;  // the text as typed, while an item stands in for it
  bool item_shown_ = false;
};
