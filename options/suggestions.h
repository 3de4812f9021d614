// The suggestions while the user types: which windows of other programs
// the title field offers, with their titles read whole, which entries of a
// folder the file field offers, and in what order. Only what the settings
// file can hold is offered: "Valider" refuses the rest. Decided apart from
// the system, through tables of its calls, so that a test can give a window
// any attributes, cloaking included, and a code page any rule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "code_page.h"

namespace suggestions {

// The system's calls on a window, with the arguments and results of the
// functions they are named after; `window` is its handle.
struct Calls {
  std::uint32_t (*process_of)(void* window);      // GetWindowThreadProcessId
  bool (*visible)(void* window);                  // IsWindowVisible
  std::uint32_t (*extended_style)(void* window);  // GetWindowLongW, GWL_EXSTYLE
  // DwmGetWindowAttribute with DWMWA_CLOAKED, its HRESULT; null where the
  // system has no such function.
  std::int32_t (*cloaked)(void* window, std::uint32_t* cloaked);
  int (*text_length)(void* window);                    // GetWindowTextLengthW
  int (*text)(void* window, wchar_t* text, int size);  // GetWindowTextW
};

// WS_EX_TOOLWINDOW: a floating toolbar and the like, not on the task bar.
inline constexpr std::uint32_t k_tool_window = 0x80;

// The title offered for a window: none for a window of this program's
// process, the desktop (`shell`), a hidden, cloaked or tool window, or a
// window without a title. This program's windows are left out before
// anything else is asked, since reading their titles would send them a
// message; another program's title is read without one, whole.
std::optional<std::wstring> window_title(void* window, std::uint32_t own_process, void* shell,
                                         const Calls& calls);

// Whether a folder's entry is offered: not the folder itself nor its
// parent, and not a hidden entry, as the system's own path fields do.
bool folder_entry(std::wstring_view name, bool hidden);

// The titles offered, from those of `window_title`: the storable ones,
// each once, in order.
std::vector<std::wstring> titles(std::vector<std::wstring> titles, unsigned code_page,
                                 const code_page::Conversions& calls);

// An entry of a folder as the system lists it.
struct FolderEntry {
  std::wstring name;
  bool hidden = false;
};

// The paths offered from a folder as the user typed it (up to its last
// separator): those of its `folder_entry` entries that are storable whole,
// in the order listed.
std::vector<std::wstring> paths(const std::wstring& folder, const std::vector<FolderEntry>& entries,
                                unsigned code_page, const code_page::Conversions& calls);

}  // namespace suggestions
