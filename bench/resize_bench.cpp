// The resizer's cost under Wine on a window already open, beside the
// baseline that does the same job: from a process's start to the window
// changed, and to the process's end, in pairs on the same window, each pair
// in the other order from the last, each run giving the window another
// width. Both read the same settings file beside them. It takes at least
// LEAST pairs, then more until the 95 % confidence interval of the median of
// the pairs' ratios reaches at most SPREAD above that median (for both
// measures), or MOST pairs. Prints the medians and the ratios.
//   resize_bench Kavul.exe BASELINE.exe titled_window.exe [LEAST MOST SPREAD]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "box_reading.h"
#include "process.h"
#include "process_window.h"
#include "temp_dir.h"
#include "timing.h"
#include "wait.h"
#include "window_search.h"

namespace {

// A run's limit: the resizer's own for the search, then the tests' deadline.
constexpr double k_run_deadline_ms = k_search_seconds * 1000.0 + wait::k_deadline_ms;

std::string seconds_of_run() { return std::to_string(static_cast<int>(k_run_deadline_ms / 1000)); }

int width_of(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r.right - r.left;
}

struct Run {
  double changed_ms, ended_ms;
};

// One run of `program` that should give `window` the width of its settings
// file, `width`. It fails, with what it saw, where the program shows its
// error box, ends with the window unchanged or with another exit code than 0,
// or takes longer than a run's limit, and where the window has another width
// after it has ended.
Run run_once(const std::filesystem::path& program, HWND window, int width) {
  const std::string name = program.filename().string();
  const double begin = now_ms();
  const Process run(program);
  const auto fail_on_box = [&] {
    if (const HWND box = box_of(run.id())) {
      throw std::runtime_error(name + " showed its error box: " + read_and_close(box).text);
    }
  };
  if (!poll(k_run_deadline_ms, [&] {
        if (width_of(window) == width) return true;
        fail_on_box();
        if (run.ended() && width_of(window) != width) {
          throw std::runtime_error(name + " ended with the window " +
                                   std::to_string(width_of(window)) + " pixels wide, not " +
                                   std::to_string(width));
        }
        return false;
      })) {
    throw std::runtime_error(name + " did not change the window within " + seconds_of_run() + " s");
  }
  const double changed = now_ms() - begin;
  while (!run.wait_for_end(1)) {
    fail_on_box();
    if (now_ms() - begin >= k_run_deadline_ms) {
      throw std::runtime_error(name + " did not end within " + seconds_of_run() + " s");
    }
  }
  const double ended = now_ms() - begin;
  if (const DWORD code = run.exit_code(); code != 0) {
    throw std::runtime_error(name + " ended with code " + std::to_string(code));
  }
  if (width_of(window) != width) {
    throw std::runtime_error("the window was " + std::to_string(width_of(window)) +
                             " pixels wide once " + name + " had ended, not " +
                             std::to_string(width));
  }
  return {changed, ended};
}

void run(const std::filesystem::path& resizer, const std::filesystem::path& baseline,
         const std::filesystem::path& target_program, std::size_t least, std::size_t most,
         double spread) {
  // Both programs in one folder of their own, beside one settings file.
  const TempDir folder;
  const std::filesystem::path ours = folder.file("Kavul.exe"), base = folder.file("least.exe");
  for (const auto& [from, to] : {std::pair{resizer, ours}, {baseline, base}}) {
    if (!CopyFileW(from.c_str(), to.c_str(), FALSE)) {
      throw std::runtime_error("cannot copy " + from.string());
    }
  }
  const std::string title = "Kavul bench " + std::to_string(GetCurrentProcessId());
  const Process target(target_program,
                       L"--at=100,100,400,300 " + std::filesystem::path(title).wstring());
  WaitForInputIdle(target.handle(), wait::k_deadline_ms);
  HWND window = nullptr;
  if (!poll(wait::k_deadline_ms,
            [&] { return (window = shown_window_of(target.id(), L"KavulTestTitledWindow")); })) {
    throw std::runtime_error("the target's window did not show within 30 s");
  }

  // Each run another width from the one before.
  int runs = 0;
  const auto run_of = [&](const std::filesystem::path& program) {
    const int width = 500 + 10 * (runs++ % 2);
    std::ofstream(folder.file("Kavul.ini"), std::ios::binary)
        << "[Window]\r\nTitle=" << title << "\r\nWidth=" << width << "\r\nHeight=300\r\n";
    return run_once(program, window, width);
  };
  for (int i = 0; i < 3; ++i) {  // warm the caches for both
    run_of(ours);
    run_of(base);
  }
  std::vector<double> ours_changed, ours_ended, base_changed, base_ended, changed_ratios,
      ended_ratios;
  while (!enough_pairs(changed_ratios, least, most, spread) ||
         !enough_pairs(ended_ratios, least, most, spread)) {
    Run o{}, b{};
    if (changed_ratios.size() % 2 == 0) {
      o = run_of(ours);
      b = run_of(base);
    } else {
      b = run_of(base);
      o = run_of(ours);
    }
    ours_changed.push_back(o.changed_ms);
    ours_ended.push_back(o.ended_ms);
    base_changed.push_back(b.changed_ms);
    base_ended.push_back(b.ended_ms);
    changed_ratios.push_back(o.changed_ms / b.changed_ms);
    ended_ratios.push_back(o.ended_ms / b.ended_ms);
  }
  std::printf("| measure (%zu pairs) | Kavul.exe | least resizer | ratio |\n",
              changed_ratios.size());
  std::printf("|---|---:|---:|---:|\n");
  print_paired_rows("start to the window changed (ms), medians", ours_changed, base_changed);
  print_paired_rows("start to the process's end (ms), medians", ours_ended, base_ended);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 7) {
    std::fprintf(stderr,
                 "usage: resize_bench Kavul.exe BASELINE.exe titled_window.exe [LEAST MOST "
                 "SPREAD]\n");
    return 2;
  }
  try {
    run(argv[1], argv[2], argv[3], argc > 4 ? std::atoi(argv[4]) : 31,
        argc > 4 ? std::atoi(argv[5]) : 31, argc > 4 ? std::atof(argv[6]) : 0.0);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "resize_bench: %s\n", e.what());
    return 1;
  }
}
