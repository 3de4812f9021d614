// What the control windows do by themselves, apart from the main window:
// the text each shows, and the behaviour a group box and a field get of
// their own.
#pragma once

#include <windows.h>

#include <string>

#include "control.h"
#include "layout.h"
#include "window_kind.h"

// What a control's window shows: a field holds the user's text, in the code
// page; every other text is the program's own, and a picture's is its hint.
std::wstring shown_text(const Control& control);

// Whether the window shows the control's text. A field compares in the code
// page, so that characters the user typed and the code page lacks stay in
// the window as typed.
bool shows(HWND hwnd, const Control& control);

// Gives a new control window what its kind does by itself: a group box
// hands its children's notifications to the main window and paints only its
// frame and caption; a field has no length limit of its own and, unless its
// place says otherwise, does not select its text when entered from the
// keyboard.
void give_own_behaviour(HWND hwnd, const Control& control, const layout::Placement& place);
