// The resizer's cost under Wine on a window already open: from its process's
// start to the window changed, and to its end, over several runs, each
// giving the window another width. Prints the median and the range.
//   resize_bench Kavul.exe titled_window.exe [RUNS]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"
#include "process_window.h"
#include "timing.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s (error %lu)\n", what.c_str(), GetLastError());
  std::exit(1);
}

int width_of(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.right - r.left;
}

struct Run {
  double changed_ms, ended_ms;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: resize_bench Kavul.exe titled_window.exe [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 21;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("kavul-resize-bench-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path resizer = folder / "Kavul.exe";
  if (!CopyFileW(std::filesystem::path(argv[1]).c_str(), resizer.c_str(), FALSE)) {
    fail("cannot copy Kavul.exe");
  }
  const Process target(argv[2], L"--at=100,100,400,300 Kavul bench");
  WaitForInputIdle(target.handle(), 20000);
  HWND window = nullptr;
  while (!(window = shown_window_of(target.id()))) Sleep(1);

  std::vector<double> changed, ended;
  for (int i = 0; i < runs; ++i) {
    const int width = 500 + 10 * (i % 2);
    std::ofstream(folder / "Kavul.ini", std::ios::binary)
        << "[Window]\r\nTitle=Kavul bench\r\nWidth=" << width << "\r\n";
    const double begin = now_ms();
    const Process run(resizer);
    // Looked at as often as the system lets this thread run.
    while (width_of(window) != width) {
      if (run.ended()) fail("the window did not change");
      Sleep(0);
    }
    changed.push_back(now_ms() - begin);
    if (run.exit_code() != 0) fail("the resizer failed");
    ended.push_back(now_ms() - begin);
  }
  std::filesystem::remove_all(folder);

  const auto range = [](const std::vector<double>& v) {
    return std::to_string(static_cast<int>(*std::min_element(v.begin(), v.end()) + 0.5)) + "-" +
           std::to_string(static_cast<int>(*std::max_element(v.begin(), v.end()) + 0.5));
  };
  std::printf("| %d runs | median | range |\n|---|---|---|\n", runs);
  std::printf("| start to the window changed | %.0f ms | %s ms |\n", median(changed),
              range(changed).c_str());
  std::printf("| start to the resizer's end | %.0f ms | %s ms |\n", median(ended),
              range(ended).c_str());
  return 0;
}
