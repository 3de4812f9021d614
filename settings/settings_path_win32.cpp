// The executable's folder on Windows, and the 8-bit paths the profile
// functions take.
#include <windows.h>

#include "code_page.h"
#include "error.h"
#include "settings_path.h"

namespace {

// The executable's full path in UTF-16, whatever its length.
std::wstring module_path() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) throw own_path_unknown();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::optional<std::string> storable_path(const std::wstring& path) {
  const auto encode = [](const std::wstring& text) {
    return code_page::encode(text, code_page::system_code_page(), code_page::system_conversions());
  };
  code_page::Encoded text = encode(path);
  if (text.whole) return std::move(text.bytes);
  std::wstring short_path(32768, L'\0');
  const DWORD length =
      GetShortPathNameW(path.c_str(), short_path.data(), static_cast<DWORD>(short_path.size()));
  if (length == 0 || length >= short_path.size()) return std::nullopt;
  short_path.resize(length);
  text = encode(short_path);
  if (!text.whole) return std::nullopt;
  return std::move(text.bytes);
}

// The profile functions take 8-bit paths: a folder named with characters the
// code page lacks is passed by its short name, and never replaced by some
// other file.
std::string executable_folder() {
  std::wstring path = module_path();
  path.resize(path.find_last_of(L"\\/") + 1);
  const auto folder = storable_path(path);
  if (!folder) throw folder_not_passable();
  return *folder;
}
