// Load and save cost in the Windows build, our backend and the platform's
// profile functions side by side on the same files, in one run. Prints a
// Markdown table: median times and the ratio ours / platform.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "bench_files.h"
#include "ini_file.h"
#include "own_profile_store.h"

namespace {

double now_us() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return 1e6 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Times each call on its own and returns the middle sample, so a few slow outliers do not shift
// the result. With an even count it takes the upper of the two middle values: 34 samples give
// index 17. At least one run is needed, since an empty list has no element to return.
double median_us(int runs, const std::function<void()>& work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = now_us();
    work();
    times.push_back(now_us() - start);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct Row {
  double ours, platform;
};

Row measure(std::size_t lines, bool saving) {
  const auto folder = std::filesystem::temp_directory_path();
  const std::string ours = (folder / "kavul-bench-own.ini").string();
  const std::string theirs = (folder / "kavul-bench-platform.ini").string();
  // Both backends start from identical bytes in separate files, so the saves of one never touch
  // the file of the other. Binary mode keeps the \r\n endings as they are, and each temporary
  // stream closes at the end of its statement, before the timing starts.
  for (const std::string& path : {ours, theirs}) {
    std::ofstream(path, std::ios::binary) << settings_file_with(lines);
  }
  // Larger files get fewer runs to keep the total time bounded. Each of the three rounds below
  // takes a third of them plus one: 101 becomes 34, 21 becomes 8 and 7 becomes 3.
  const int runs = lines >= 100000 ? 7 : lines >= 10000 ? 21 : 101;
  const OptionValues values = saved_options();
  const auto work = [&](const std::string& path, ProfileStore& store) {
    return [&, path] {
      // The TIniFile is built and destroyed inside the timed closure, so both count towards the
      // cost.
      if (saving) {
        TIniFile file(path, store);
        write_options(file, values);
      } else {
        const TIniFile file(path, store);
        read_options(file);
      }
    };
  };
  // Alternating runs share out whatever else the machine does.
  Row row{0, 0};
  std::vector<double> a, b;
  for (int i = 0; i < 3; ++i) {
    a.push_back(median_us(runs / 3 + 1, work(ours, own_profile_store())));
    b.push_back(median_us(runs / 3 + 1, work(theirs, system_profile_store())));
  }
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  // The middle of the three sorted round medians, so one disturbed round cannot set the result.
  row.ours = a[1];
  row.platform = b[1];
  return row;
}

}  // namespace

int main() {
  std::printf(
      "| work | other lines | file bytes | ours (us) | platform (us) | ours / platform |\n");
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  for (const bool saving : {false, true}) {
    for (const std::size_t lines : {0u, 1000u, 10000u, 100000u}) {
      const Row row = measure(lines, saving);
      // A ratio below 1 means our backend was the faster.
      std::printf("| %s | %zu | %zu | %.1f | %.1f | %.2f |\n", saving ? "save" : "load", lines,
                  settings_file_with(lines).size(), row.ours, row.platform,
                  row.ours / row.platform);
      std::fflush(stdout);
    }
  }
}
