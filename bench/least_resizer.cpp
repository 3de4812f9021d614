// The resizer's baseline: the least program that does the resizer's job on
// a window already open, each step in the plainest way the platform offers.
// - The eleven values read from the Kavul.ini beside it with
//   GetPrivateProfileStringA.
// - The window whose whole title is the file's found with FindWindowW.
// - Its width and height set to the file's with one SetWindowPos.
// It ends with code 0 where that call succeeds, and 1 where no window has
// that title or the call fails.
//
// It leaves out all else the resizer does: the form's rules over the values,
// maximising, the upper-left corner, the title bar and the buttons, the
// launcher, waiting for a window that is not there yet, choosing among
// windows of the same title, the monitor and the visible frame, reading
// the window back, and any error box.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "option_rows.h"
#include "option_values.h"
#include "profile_store.h"

namespace {

char values[k_option_keys.size()][k_read_capacity];

constexpr std::size_t k_title = key_index(&OptionValues::title);
constexpr std::size_t k_width = key_index(&OptionValues::width);
constexpr std::size_t k_height = key_index(&OptionValues::height);

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Room for the file's name after any folder the system gives back.
  char path[MAX_PATH + sizeof "Kavul.ini"] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::strcpy(std::strrchr(path, '\\') + 1, "Kavul.ini");
  for (std::size_t i = 0; i < k_option_keys.size(); ++i) {
    const OptionKey& key = k_option_keys[i];
    GetPrivateProfileStringA(key.section, key.key, key.default_text, values[i], k_read_capacity,
                             path);
  }
  // The file's text is in the system's code page.
  wchar_t title[k_read_capacity] = {};
  MultiByteToWideChar(CP_ACP, 0, values[k_title], -1, title, k_read_capacity);
  const HWND window = FindWindowW(nullptr, title);
  const bool resized = window && SetWindowPos(window, nullptr, 0, 0, std::atoi(values[k_width]),
                                              std::atoi(values[k_height]),
                                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  return resized ? EXIT_SUCCESS : EXIT_FAILURE;
}
