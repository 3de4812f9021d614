// Launcher mode: the program the settings file names, started before the
// window is looked for, and the delay after it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "window_choice.h"

// The program started, with the programs it starts in turn: they run in a
// job object of their own, which the system gives every process that one of
// them starts (unless it leaves the job, as the job lets it). Where the
// process cannot join one (a resizer itself run in a job, on Windows 7),
// its family is the program alone.
class LaunchedProgram {
 public:
  // Starts `path` in its own folder, with the command line "path"
  // parameter. A relative path is taken from the settings file's folder.
  // Throws, naming the settings file, when the path is empty, and with the
  // system's message when the system cannot start it.
  LaunchedProgram(const std::string& path, const std::string& parameter,
                  const std::string& settings_file);
  ~LaunchedProgram();
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;

  // The processes of the family that run now.
  resizer::Family family() const;

 private:
  HANDLE job_ = nullptr;
  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Waits that many seconds, the whole time; not at all for 0 or less.
void wait_seconds(std::int32_t seconds);
