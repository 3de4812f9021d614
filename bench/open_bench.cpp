// Opening cost under Wine: from the process's start to its window shown and
// idle, and its peak working set, for the dialog and for the baseline that
// does the same job, in pairs, each pair in the other order from the last,
// both reading the same settings file beside them (a value in every key,
// the launcher on), which is taken away at the end. It takes at least LEAST
// pairs, then more until the 95 % confidence interval of the median of the
// pairs' ratios reaches at most SPREAD above that median, or MOST pairs.
// Prints the medians and the ratios.
//   open_bench DIALOG.exe BASELINE.exe [LEAST MOST SPREAD]
#include <windows.h>

#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_files.h"
#include "process.h"
#include "process_window.h"
#include "timing.h"
#include "wait.h"
#include "window_kind.h"

namespace {

// The classes of the two programs' main windows: the dialog's, and the
// baseline's.
constexpr const wchar_t* k_dialog_class = k_main_window_class;
constexpr const wchar_t* k_baseline_class = L"LeastDialog";

struct Opening {
  double ms;
  double peak_kb;
};

Opening open_once(const std::string& program, const wchar_t* window_class) {
  const double start = now_ms();
  const Process process(program);
  WaitForInputIdle(process.handle(), wait::k_deadline_ms);
  HWND window = nullptr;
  if (!poll(wait::k_deadline_ms,
            [&] {
              return (window = shown_window_of(process.id(), window_class)) || process.ended();
            }) ||
      !window) {
    throw std::runtime_error(program + " showed no window of class " +
                             std::filesystem::path(window_class).string() +
                             (process.ended() ? ": it ended" : " within 30 s"));
  }
  // Shown and idle: it answers a message once everything before it is done.
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, wait::k_deadline_ms, &ignored);
  const double ms = now_ms() - start;
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(process.handle(), &memory, sizeof memory);
  // Ended here by its job, not closed: on a display with no window manager,
  // Wine waits 2 s for one to take a closed window away, each time.
  return {ms, static_cast<double>(memory.PeakWorkingSetSize) / 1024.0};
}

// The same settings file beside each program, where it reads it, for as long
// as this object lives.
class SettingsBeside {
 public:
  SettingsBeside(const std::vector<std::string>& programs, const std::string& bytes) {
    for (const std::string& program : programs) {
      files_.push_back(program.substr(0, program.find_last_of("\\/") + 1) + "Kavul.ini");
      FILE* file = std::fopen(files_.back().c_str(), "wb");
      if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
          std::fclose(file) != 0) {
        throw std::runtime_error("cannot write " + files_.back());
      }
    }
  }
  ~SettingsBeside() {
    for (const std::string& file : files_) std::remove(file.c_str());
  }
  SettingsBeside(const SettingsBeside&) = delete;
  SettingsBeside& operator=(const SettingsBeside&) = delete;

 private:
  std::vector<std::string> files_;
};

void run(const std::string& dialog, const std::string& baseline, std::size_t least,
         std::size_t most, double spread) {
  const SettingsBeside settings({dialog, baseline}, settings_file_with(0));
  for (int i = 0; i < 3; ++i) {  // warm the caches and the display for both
    open_once(dialog, k_dialog_class);
    open_once(baseline, k_baseline_class);
  }
  std::vector<double> dialog_ms, dialog_kb, base_ms, base_kb, pair_ratios;
  while (!enough_pairs(pair_ratios, least, most, spread)) {
    // Each pair in the other order from the last, so that whatever the
    // opening before leaves behind falls on both alike.
    Opening d{}, b{};
    if (pair_ratios.size() % 2 == 0) {
      d = open_once(dialog, k_dialog_class);
      b = open_once(baseline, k_baseline_class);
    } else {
      b = open_once(baseline, k_baseline_class);
      d = open_once(dialog, k_dialog_class);
    }
    dialog_ms.push_back(d.ms);
    dialog_kb.push_back(d.peak_kb);
    base_ms.push_back(b.ms);
    base_kb.push_back(b.peak_kb);
    pair_ratios.push_back(d.ms / b.ms);
  }
  // Each opening is a process start under Wine, which varies from run to
  // run by more than the dialog's own work: the quartiles beside the
  // medians show how far to trust them, and so do the median of each pair's
  // own ratio, whose two openings came one after the other (the machine's
  // speed drifts over minutes), and its confidence interval.
  std::printf("| measure (%zu pairs) | KavulConfig.exe | least dialog | ratio |\n",
              pair_ratios.size());
  std::printf("|---|---:|---:|---:|\n");
  print_paired_rows("start to shown and idle (ms), medians", dialog_ms, base_ms);
  std::printf("| peak working set (KB), medians | %.0f | %.0f | %.2f |\n", median(dialog_kb),
              median(base_kb), median(dialog_kb) / median(base_kb));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 6) {
    std::fprintf(stderr, "usage: open_bench DIALOG.exe BASELINE.exe [LEAST MOST SPREAD]\n");
    return 2;
  }
  try {
    run(argv[1], argv[2], argc > 3 ? std::atoi(argv[3]) : 31, argc > 3 ? std::atoi(argv[4]) : 31,
        argc > 3 ? std::atof(argv[5]) : 0.0);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "open_bench: %s\n", e.what());
    return 1;
  }
}
