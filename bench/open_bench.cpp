// Opening cost under Wine: from the process's start to its window shown and
// idle, and its peak working set, for the dialog and for the baseline that
// does the same job, alternating, several runs each, both reading the same
// settings file beside them (a value in every key, the launcher on), which
// is taken away at the end. Prints medians and ratios.
//   open_bench DIALOG.exe BASELINE.exe [RUNS]
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_files.h"
#include "process.h"
#include "process_window.h"
#include "timing.h"

namespace {

struct Opening {
  double ms;
  double peak_kb;
};

Opening open_once(const std::string& program) {
  const double start = now_ms();
  const Process process(program);
  WaitForInputIdle(process.handle(), 20000);
  HWND window = nullptr;
  while (!(window = shown_window_of(process.id()))) Sleep(1);
  // Shown and idle: it answers a message once everything before it is done.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &ignored);
  const double ms = now_ms() - start;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.handle(), &memory, sizeof memory);
  PostMessageA(window, WM_CLOSE, 0, 0);
  process.wait_for_end(20000);
  return {ms, static_cast<double>(memory.PeakWorkingSetSize) / 1024.0};
}

// The settings file beside a program, where it reads it.
std::string settings_beside(const std::string& program) {
  return program.substr(0, program.find_last_of("\\/") + 1) + "Kavul.ini";
}

void write_file(const std::string& path, const std::string& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: open_bench DIALOG.exe BASELINE.exe [RUNS]\n");
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 31;
  const std::string settings = settings_file_with(0);
  for (const char* program : {argv[1], argv[2]}) write_file(settings_beside(program), settings);
  for (int i = 0; i < 3; ++i) {  // warm the caches and the display for both
    open_once(argv[1]);
    open_once(argv[2]);
  }
  std::vector<double> dialog_ms, dialog_kb, base_ms, base_kb, pair_ratios;
  for (int i = 0; i < runs; ++i) {
    // Each pair in the other order from the last, so that whatever the
    // opening before leaves behind falls on both alike.
    Opening d{}, b{};
    if (i % 2 == 0) {
      d = open_once(argv[1]);
      b = open_once(argv[2]);
    } else {
      b = open_once(argv[2]);
      d = open_once(argv[1]);
    }
    dialog_ms.push_back(d.ms);
    dialog_kb.push_back(d.peak_kb);
    base_ms.push_back(b.ms);
    base_kb.push_back(b.peak_kb);
    pair_ratios.push_back(d.ms / b.ms);
  }
  // Each opening is a process start under Wine, which varies from run to
  // run by more than the dialog's own work: the ratio of the quartiles
  // beside that of the medians shows how far to trust it, and so does the
  // median of each pair's own ratio, whose two openings came one after the
  // other: the machine's speed drifts over minutes.
  std::printf("| measure (median of %d) | KavulConfig.exe | least dialog | ratio |\n", runs);
  std::printf("|---|---:|---:|---:|\n");
  std::printf("| start to shown and idle (ms) | %.1f | %.1f | %.2f |\n", median(dialog_ms),
              median(base_ms), median(dialog_ms) / median(base_ms));
  std::printf("| the same, first and third quartiles | %.1f, %.1f | %.1f, %.1f | %.2f, %.2f |\n",
              quantile(dialog_ms, 0.25), quantile(dialog_ms, 0.75), quantile(base_ms, 0.25),
              quantile(base_ms, 0.75), quantile(dialog_ms, 0.25) / quantile(base_ms, 0.25),
              quantile(dialog_ms, 0.75) / quantile(base_ms, 0.75));
  std::printf("| the same, median of each pair's ratio | | | %.2f |\n", median(pair_ratios));
  std::printf("| the same, first and third quartiles of the pairs' ratios | | | %.2f, %.2f |\n",
              quantile(pair_ratios, 0.25), quantile(pair_ratios, 0.75));
  std::printf("| peak working set (KB) | %.0f | %.0f | %.2f |\n", median(dialog_kb),
              median(base_kb), median(dialog_kb) / median(base_kb));
  for (const char* program : {argv[1], argv[2]}) std::remove(settings_beside(program).c_str());
}
