// The change of a window: restored where it is minimised or maximised, then
// its new styles, place and size in one step, then measured again, corrected
// once where its frame was not as foreseen, and checked.
#pragma once

#include <windows.h>

class Deadline;
struct OptionValues;

// Every call that waits for the window's program ends by the deadline, or
// within a question's bound where less is left. Throws, naming the values'
// title: with the reason where the system refuses; where the program does
// not answer in time; and where the window ended up other than asked, with
// what it kept.
void apply_change(HWND hwnd, const OptionValues& values, const Deadline& deadline);
