#include "launcher.h"

#include <algorithm>
#include <vector>

#include "code_page.h"
#include "program_path.h"
#include "resizer_errors.h"
#include "system_message.h"

namespace {

// The folder of a file, as a full path, with its last separator.
std::wstring folder_of(const std::wstring& full_path) {
  return full_path.substr(0, full_path.find_last_of(L"\\/") + 1);
}

// The path made whole as the system makes it: "." and ".." taken out, the
// separators its own.
std::wstring full_path_of(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  const DWORD length = size ? GetFullPathNameW(path.c_str(), size, full.data(), nullptr) : 0;
  if (length == 0 || length >= size) return {};
  full.resize(length);
  return full;
}

// A job that lets its processes start others outside it, as some programs
// ask to: the family is then only what stays inside.
HANDLE family_job() {
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
  if (job &&
      !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
}

}  // namespace

// The path goes to the system as the program to run, so that nothing in the
// parameter can name another. The program starts suspended, so that it
// joins the job before it can start any other.
LaunchedProgram::LaunchedProgram(const std::string& path, const std::string& parameter,
                                 const std::string& settings_file) {
  if (path.empty()) throw no_program_to_start(settings_file);
  const std::wstring full_path = full_path_of(resizer::program_path(
      code_page::from_system(path), folder_of(code_page::from_system(settings_file))));
  std::wstring command = resizer::command_line(full_path, code_page::from_system(parameter));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (full_path.empty() ||
      !CreateProcessW(full_path.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, folder_of(full_path).c_str(), &startup, &started)) {
    const DWORD code = GetLastError();
    throw program_not_started(path, code, system_message(code));
  }
  process_ = started.hProcess;
  id_ = started.dwProcessId;
  job_ = family_job();
  if (job_ && !AssignProcessToJobObject(job_, process_)) {
    CloseHandle(job_);
    job_ = nullptr;
  }
  const bool resumed = ResumeThread(started.hThread) != static_cast<DWORD>(-1);
  const DWORD code = GetLastError();
  CloseHandle(started.hThread);
  if (!resumed) {
    TerminateProcess(process_, 1);
    throw program_not_started(path, code, system_message(code));
  }
}

LaunchedProgram::~LaunchedProgram() {
  if (job_) CloseHandle(job_);
  CloseHandle(process_);
}

// The job's list of processes, in a buffer grown until it holds them all;
// where the job cannot be asked, the program alone.
resizer::Family LaunchedProgram::family() const {
  if (job_) {
    std::vector<ULONG_PTR> buffer(34);
    for (;;) {
      auto* list = reinterpret_cast<JOBOBJECT_BASIC_PROCESS_ID_LIST*>(buffer.data());
      const DWORD room = static_cast<DWORD>(buffer.size() * sizeof buffer[0]);
      if (!QueryInformationJobObject(job_, JobObjectBasicProcessIdList, list, room, nullptr) &&
          GetLastError() != ERROR_MORE_DATA) {
        break;
      }
      if (list->NumberOfProcessIdsInList == list->NumberOfAssignedProcesses) {
        resizer::Family family{list->NumberOfAssignedProcesses > 0, {}};
        for (DWORD i = 0; i < list->NumberOfProcessIdsInList; ++i) {
          family.processes.push_back(static_cast<std::uint32_t>(list->ProcessIdList[i]));
        }
        return family;
      }
      buffer.resize(list->NumberOfAssignedProcesses + 2 + buffer.size());
    }
  }
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) return {true, {id_}};
  return {};
}

void wait_seconds(std::int32_t seconds) {
  constexpr std::int64_t k_longest_sleep_ms = 0x7FFFFFFF;
  for (std::int64_t left = std::int64_t{seconds} * 1000; left > 0; left -= k_longest_sleep_ms) {
    Sleep(static_cast<DWORD>(std::min(left, k_longest_sleep_ms)));
  }
}
