// Load and save cost through our backend, natively, on files of growing
// size (Google Benchmark). The complexity fit shows how cost grows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench_files.h"
#include "ini_file.h"
#include "own_profile_store.h"

namespace {

// Counts the bytes our backend writes.
class CountingFiles final : public FileAccess {
 public:
  std::optional<std::string> load(const std::string& path) override {
    return real_files().load(path);
  }
  bool store(const std::string& path, const std::string& bytes) override {
    // Counted before the real store runs, so the total is of bytes handed over, whether or not the
    // write succeeds.
    written += bytes.size();
    return real_files().store(path, bytes);
  }
  std::size_t written = 0;
};

// Writes a fresh file for each size and returns its path. The line count is in the name, so sizes
// do not overwrite each other, while load and save of one size share a file and each rewrites it
// before its own loop.
std::string prepared(std::size_t lines) {
  const auto path =
      std::filesystem::temp_directory_path() / ("kavul-bench-" + std::to_string(lines) + ".ini");
  std::ofstream(path, std::ios::binary) << settings_file_with(lines);
  return path.string();
}

void load(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  const std::string path = prepared(lines);
  for (auto _ : state) {
    const TIniFile file(path, own_profile_store());
    // Keeps the compiler from dropping a read whose result is otherwise unused.
    benchmark::DoNotOptimize(read_options(file));
  }
  // Eleven keys and two section headers make the 13, so 1000 other lines give N = 1013 and 0 still
  // gives a positive N. The leading comment line is not counted.
  state.SetComplexityN(state.range(0) + 13);  // with the two sections
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}

void save(benchmark::State& state) {
  const auto lines = static_cast<std::size_t>(state.range(0));
  const std::string path = prepared(lines);
  // Declared before the store that is built on it, so it is destroyed after it. Being local, its
  // count starts at zero on every call and matches the iterations it is divided by below.
  CountingFiles files;
  OwnProfileStore store(files);
  const OptionValues values = saved_options();
  for (auto _ : state) {
    TIniFile file(path, store);
    write_options(file, values);
  }
  state.SetComplexityN(state.range(0) + 13);  // with the two sections
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  state.counters["written_per_save"] =
      static_cast<double>(files.written) / static_cast<double>(state.iterations());
}

BENCHMARK(load)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();
BENCHMARK(save)->Arg(0)->Arg(1000)->Arg(10000)->Arg(100000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
