#include "program_path.h"

namespace resizer {

namespace {

bool separator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool drive_letter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool has_drive(std::wstring_view path) {
  return path.size() >= 2 && drive_letter(path[0]) && path[1] == L':';
}

bool from_share(std::wstring_view path) {
  return path.size() >= 2 && separator(path[0]) && separator(path[1]);
}

// The drive ("C:") or share ("\\server\share") a full path is on.
std::wstring_view root_of(std::wstring_view folder) {
  if (has_drive(folder)) return folder.substr(0, 2);
  if (!from_share(folder)) return {};
  std::size_t end = 2;
  for (int part = 0; part < 2 && end < folder.size(); ++part) {
    while (end < folder.size() && !separator(folder[end])) ++end;
    if (part == 0 && end < folder.size()) ++end;
  }
  return folder.substr(0, end);
}

}  // namespace

std::wstring program_path(std::wstring_view path, std::wstring_view settings_folder) {
  if (has_drive(path) || from_share(path)) return std::wstring(path);
  const std::wstring_view from =
      !path.empty() && separator(path[0]) ? root_of(settings_folder) : settings_folder;
  return std::wstring(from) + std::wstring(path);
}

std::wstring command_line(std::wstring_view program, std::wstring_view parameter) {
  std::wstring line = L"\"" + std::wstring(program) + L"\"";
  if (!parameter.empty()) line += L" " + std::wstring(parameter);
  return line;
}

}  // namespace resizer
