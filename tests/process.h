// A program that a test or a benchmark starts, from its start to its end:
// its ids and handle, whether it ended, its exit code and run time. It runs
// in a job object of its own, which ends it and every program it starts in
// turn: when this object goes, on every path, a failing one too; and when the
// process that started it ends by any means, even killed at a test's
// time-out, as the system closes the job's last handle then (Wine included).
#pragma once

#include <windows.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "wait.h"

class Process {
 public:
  // The exit code of what is ended here rather than by itself.
  static constexpr UINT k_ended_code = 99;

  // Runs `program` with the command line `"program" arguments`, so that it
  // finds its own path first, as the system's shell gives it. It starts
  // suspended and runs once it is in the job, so nothing it starts escapes.
  Process(const std::filesystem::path& program, const std::wstring& arguments = L"")
      : name_(program.filename().string()), job_(CreateJobObjectW(nullptr, nullptr)) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job_ ||
        !SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
      fail("could not make a job for ", program);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + program.wstring() + L"\"";
    if (!arguments.empty()) command += L" " + arguments;
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &info_)) {
      fail("could not start ", program);
    }
    if (!AssignProcessToJobObject(job_, info_.hProcess)) {
      const DWORD error = GetLastError();
      TerminateProcess(info_.hProcess, k_ended_code);
      SetLastError(error);
      fail("could not start ", program, " in a job");
    }
    ResumeThread(info_.hThread);
  }
  // Ends it, and what it started, where they still run, and waits until
  // they have, so that their files can go.
  ~Process() {
    TerminateJobObject(job_, k_ended_code);
    const DWORD start = GetTickCount();
    while (runs_in_job() && GetTickCount() - start < wait::k_deadline_ms) Sleep(1);
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
    CloseHandle(job_);
  }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  DWORD id() const { return info_.dwProcessId; }
  // Its first thread's, the one that runs its WinMain.
  DWORD thread_id() const { return info_.dwThreadId; }
  HANDLE handle() const { return info_.hProcess; }
  bool ended() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_OBJECT_0; }

  // Whether it ends within `deadline_ms`; this thread's messages are handled
  // meanwhile, and the wait ends at its end.
  bool wait_for_end(DWORD deadline_ms) const {
    const DWORD start = GetTickCount();
    for (;;) {
      wait::handle_messages(nullptr);
      const DWORD waited = GetTickCount() - start;
      const DWORD woke = MsgWaitForMultipleObjectsEx(
          1, &info_.hProcess, waited < deadline_ms ? deadline_ms - waited : 0, QS_ALLINPUT, 0);
      if (woke != WAIT_OBJECT_0 + 1) return ended();
    }
  }
  // Its exit code, once it has ended by itself within `deadline_ms`;
  // otherwise throws wait::TimedOut.
  DWORD exit_code(DWORD deadline_ms = wait::k_deadline_ms) const {
    if (!wait_for_end(deadline_ms)) throw wait::TimedOut(name_ + " to end", "it runs", deadline_ms);
    DWORD code = k_ended_code;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
  }
  // From its start to its end, as the system counts them, once it has ended.
  double seconds_run() const {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(info_.hProcess, &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
      return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(exited) - ticks(created)) / 1e7;
  }

 private:
  // A failure of the constructor, with the system's error code: what it made
  // is closed, as no destructor runs.
  [[noreturn]] void fail(const char* what, const std::filesystem::path& program,
                         const char* after = "") {
    const DWORD error = GetLastError();
    if (info_.hProcess) CloseHandle(info_.hProcess);
    if (info_.hThread) CloseHandle(info_.hThread);
    if (job_) CloseHandle(job_);
    throw std::runtime_error(what + program.string() + after + ": error " + std::to_string(error));
  }
  bool runs_in_job() const {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION job{};
    return QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &job, sizeof job,
                                     nullptr) &&
           job.ActiveProcesses > 0;
  }

  std::string name_;
  HANDLE job_;
  PROCESS_INFORMATION info_{};
};
