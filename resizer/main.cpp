// Kavul.exe: does once what its settings file says to one window, and ends,
// with code 0 when it has acted; on any failure it shows the error box and
// ends with code 1.
#include <windows.h>

#include <cstdlib>
#include <optional>

#include "bounded.h"
#include "confirmed_options.h"
#include "error_box.h"
#include "launcher.h"
#include "resizer_errors.h"
#include "settings_path.h"
#include "window_search.h"
#include "window_update.h"

namespace {

// The title is checked before any program starts: without one, nothing is
// done. The search's time limit runs from the end of the delay; a window
// found whose program does not answer is asked again until then, and one
// that goes meanwhile is looked for again.
void run() {
  const std::string settings_file = settings_file_path();
  const OptionValues values = confirmed_options(settings_file);
  if (values.title.empty()) throw no_title_to_find(settings_file);
  std::optional<LaunchedProgram> launched;
  if (values.launcher_enabled) {
    launched.emplace(values.file_to_launch, values.file_parameter, settings_file);
    // Programs set their own window while they start: the delay lets them.
    wait_seconds(values.time_before_resizing);
  }
  const Deadline deadline(k_search_seconds * 1000);
  for (;;) {
    const HWND hwnd = wait_for_window(values.title, launched ? &*launched : nullptr, deadline);
    if (answered(hwnd, deadline, values.title)) return apply_change(hwnd, values, deadline);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    run();
    return EXIT_SUCCESS;
  } catch (...) {
    // Captioned with the program's name; brought to the foreground, as
    // nothing of the resizer's own is there.
    show_error_box(nullptr, "Kavul", MB_SETFOREGROUND);
    return EXIT_FAILURE;
  }
}
