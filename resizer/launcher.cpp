#include "launcher.h"

#include <algorithm>

#include "code_page.h"
#include "error.h"
#include "system_message.h"

namespace {

// The folder of a file, as a full path, with its last separator.
std::wstring folder_of(const std::wstring& full_path) {
  return full_path.substr(0, full_path.find_last_of(L"\\/") + 1);
}

// A relative path is taken from the current folder, as the system takes it.
std::wstring full_path_of(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size ? GetFullPathNameW(path.c_str(), size, full.data(), nullptr) : 0;
  if (length == 0 || length >= size) return {};
  full.resize(length);
  return full;
}

}  // namespace

// The path goes to the system as the program to run, so that nothing in the
// parameter can name another; the command line gives it again, quoted, as
// programs expect to find their own name first.
DWORD start_program(const std::string& path, const std::string& parameter,
                    const std::string& settings_file) {
  if (path.empty()) throw no_program_to_start(settings_file);
  const std::wstring program = code_page::from_system(path);
  std::wstring command = L"\"" + program + L"\"";
  if (!parameter.empty()) command += L" " + code_page::from_system(parameter);
  const std::wstring full_path = full_path_of(program);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (full_path.empty() ||
      !CreateProcessW(full_path.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder_of(full_path).c_str(), &startup, &started)) {
    const DWORD code = GetLastError();
    throw program_not_started(path, code, system_message(code));
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return started.dwProcessId;
}

void wait_seconds(std::int32_t seconds) {
  constexpr std::int64_t k_longest_sleep_ms = 0x7FFFFFFF;
  for (std::int64_t left = std::int64_t{seconds} * 1000; left > 0; left -= k_longest_sleep_ms) {
    Sleep(static_cast<DWORD>(std::min(left, k_longest_sleep_ms)));
  }
}
