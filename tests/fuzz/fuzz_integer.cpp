// The two integer conversions on arbitrary text: the lenient one gives the
// default exactly when the strict one raises, and plain decimal text agrees
// with the standard library.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "error.h"
#include "integer_text.h"

namespace {

void require(bool condition) {
  if (!condition) std::abort();
}

// Leading spaces, an optional sign and decimal digits only.
bool plain_decimal(const std::string& text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  return i < text.size() && text.find_first_not_of("0123456789", i) == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::int32_t a = lenient_integer(text, 7);
  const std::int32_t b = lenient_integer(text, -9);
  bool raised = false;
  std::int32_t strict = 0;
  try {
    strict = strict_integer(text);
  } catch (const Error& e) {
    raised = true;
    if (text.find('\0') == std::string::npos) {  // what() ends at a NUL byte
      require(std::string(e.what()) == "'" + text + "' is not a valid integer value");
    }
  }
  if (raised) {
    require(a == 7 && b == -9 && !parse_integer(text));
  } else {
    require(a == strict && b == strict && parse_integer(text) == strict);
  }
  if (plain_decimal(text) && text.size() < 40) {
    errno = 0;
    const long long expected = std::strtoll(text.c_str(), nullptr, 10);
    const bool fits = errno == 0 && expected >= INT32_MIN && expected <= INT32_MAX;
    require(raised != fits);
    if (fits) require(strict == expected);
  }
  return 0;
}
