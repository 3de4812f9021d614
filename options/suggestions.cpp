#include "suggestions.h"

#include <algorithm>

namespace suggestions {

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

std::vector<std::wstring> titles(std::vector<std::wstring> titles, unsigned code_page,
                                 const code_page::Conversions& calls) {
  std::erase_if(titles, [&](const std::wstring& title) {
    return !code_page::storable(title, code_page, calls);
  });
  std::sort(titles.begin(), titles.end());
  titles.erase(std::unique(titles.begin(), titles.end()), titles.end());
  return titles;
}

std::vector<std::wstring> paths(const std::wstring& folder, const std::vector<FolderEntry>& entries,
                                unsigned code_page, const code_page::Conversions& calls) {
  std::vector<std::wstring> paths;
  for (const FolderEntry& entry : entries) {
    std::wstring path = folder + entry.name;
    if (folder_entry(entry.name, entry.hidden) && code_page::storable(path, code_page, calls)) {
      paths.push_back(std::move(path));
    }
  }
  return paths;
}

}  // namespace suggestions
