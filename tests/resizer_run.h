// A run of the resizer that should act, as the tests that start it wait for
// it: in its own process, until it ends, within the time it may look for the
// window, or shows its error box instead.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "box_reading.h"
#include "process.h"
#include "process_window.h"
#include "wait.h"
#include "window_search.h"

// How long the resizer looks for a window that does not show.
constexpr DWORD k_resizer_search_ms = k_search_seconds * 1000;

// The exit code of a run that should act: once it ends, within the time it
// may look for the window and the deadline after. An error box it shows
// instead fails the test with its text, and is closed.
inline DWORD exit_code_of_acting(const Process& run) {
  HWND box = nullptr;
  wait::within(
      k_resizer_search_ms + wait::k_deadline_ms, "the resizer to end",
      [&] { return run.ended() || (box = box_of(run.id())); },
      [] { return std::string("it runs, with no error box"); });
  if (box) ADD_FAILURE() << "the resizer's error box: " << read_and_close(box).text;
  return run.exit_code();
}
