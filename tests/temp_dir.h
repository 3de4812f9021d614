// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>

// The next name for a test's folder: a number drawn once a process, from the
// system's random source and the clock, that the other test processes
// started at the same moment do not draw, then a count.
inline std::string next_folder_name() {
  static const std::uint64_t process = [] {
    std::random_device source;
    std::seed_seq seed{
        source(), source(),
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    return std::mt19937_64(seed)();
  }();
  static std::atomic<unsigned> count{0};
  return "kavul-test-" + std::to_string(process) + "-" + std::to_string(count++);
}

class TempDir {
 public:
  // Under the system's temporary folder, with the first of candidate's names
  // that no folder has: the folder is made only where none is, whoever made
  // the one there, and then the next name is tried.
  explicit TempDir(const std::function<std::string()>& candidate = next_folder_name) {
    const auto parent = std::filesystem::temp_directory_path();
    for (int tries = 0; tries < 100; ++tries) {
      path_ = parent / candidate();
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("No free name for a test's folder in " + parent.string());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Creates nothing; an empty name gives the folder with a trailing separator.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void put_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folders of a path, created, and the file at its end.
inline std::wstring make_file(const std::wstring& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path)) << "MZ";
  return path;
}

inline std::wstring wide(const std::string& path) { return std::filesystem::path(path).wstring(); }
