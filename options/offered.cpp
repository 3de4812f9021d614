#include "offered.h"

#include <exception>

namespace offered {

namespace {

// The title may change between its length and its text: it is read again
// as long as it came back filling the room and has grown since.
std::wstring whole_title(void* window, const Calls& calls) {
  std::wstring title;
  for (int length = calls.text_length(window); length > 0;) {
    title.resize(static_cast<std::size_t>(length) + 1);
    const int read = calls.text(window, title.data(), length + 1);
    title.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
    if (read < length) break;
    const int now = calls.text_length(window);
    if (now <= length) break;
    length = now;
  }
  return title;
}

}  // namespace

std::optional<std::wstring> window_title(void* window, std::uint32_t own_process, void* shell,
                                         const Calls& calls) {
  if (window == shell || calls.process_of(window) == own_process) return std::nullopt;
  if (!calls.visible(window) || (calls.extended_style(window) & k_tool_window) != 0) {
    return std::nullopt;
  }
  // A cloaked window is not seen: a suspended store app, a window on
  // another virtual desktop. Where the system cannot tell, none is.
  std::uint32_t cloaked = 0;
  if (calls.cloaked && calls.cloaked(window, &cloaked) >= 0 && cloaked != 0) return std::nullopt;
  std::wstring title = whole_title(window, calls);
  if (title.empty()) return std::nullopt;
  return title;
}

bool folder_entry(std::wstring_view name, bool hidden) {
  return name != L"." && name != L".." && !hidden;
}

bool storable(std::wstring_view text, unsigned code_page, const code_page::Conversions& calls) {
  try {
    return code_page::encode(text, code_page, calls).whole;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace offered
