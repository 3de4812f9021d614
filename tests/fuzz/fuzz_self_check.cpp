// A target that fails on purpose, in one way for each marked input, so that
// tests/fuzz/run can show that it sees every kind of failure. Any other
// input passes.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A store the optimiser keeps, so that the allocation is made.
char* volatile g_made;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input == "abort") std::abort();
  if (input == "exit") std::_Exit(3);  // no libFuzzer handler runs, and no input is kept
  if (input == "leak") {
    g_made = new char[64];
    g_made = nullptr;  // and lost
  }
  if (input == "hang") {
    // Far past the time-out the check sets; a signal cuts a sleep short.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) ::sleep(1);
  }
  return 0;
}
