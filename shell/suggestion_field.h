// The suggestions in a field while the user types into it: its keys, and
// the system's own autocompletion set up on it with a list of
// suggestion_lists.h. A list drops down with
// what matches the start of the text, whatever its case; nothing is taken
// until the user chooses. Down and Up put an item into the field, Enter or a
// click takes it, Escape closes the list and puts back the text as typed.
#pragma once

#include <windows.h>

#include <string>

#include "suggestion_lists.h"

struct IAutoComplete2;
struct IAutoCompleteDropDown;

// COM on the window's thread, started at the first key in any of its fields
// and ended with the window, after every autocompletion has gone: not at the
// end of each, when the system's own thread may still be reading a list.
class ComUse {
 public:
  ComUse() = default;
  ~ComUse();
  ComUse(const ComUse&) = delete;
  ComUse& operator=(const ComUse&) = delete;

  // Whether COM is ready on this thread.
  bool start();

 private:
  bool tried_ = false;
  bool started_ = false;
};

class SuggestionField {
 public:
  // Set up at the first key pressed in the field, so that the start does
  // not pay for it. Where the system offers no autocompletion, the field
  // simply has none.
  SuggestionField(HWND field, Suggestions kind, ComUse& com);
  ~SuggestionField();
  SuggestionField(const SuggestionField&) = delete;
  SuggestionField& operator=(const SuggestionField&) = delete;

  // Whether the list shows now.
  bool dropped_down() const;

 private:
  static LRESULT CALLBACK field_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT on_message(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
  void set_up();
  // Whether the list shows, and whether it has an item selected.
  struct DropDown {
    bool shown = false;
    bool item_selected = false;
  };
  DropDown drop_down_status() const;

  HWND field_;
  Suggestions kind_;
  ComUse& com_;
  bool set_up_ = false;
  IAutoComplete2* complete_ = nullptr;
  IAutoCompleteDropDown* drop_down_ = nullptr;
  std::wstring typed_;  // the text as typed, while an item stands in for it
  bool item_shown_ = false;
  bool closing_enter_ = false;  // Enter closed the list; its character follows
};
