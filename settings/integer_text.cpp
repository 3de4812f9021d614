#include "integer_text.h"

#include <iterator>

#include "error.h"

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool starts_hex(std::string_view rest, std::size_t& prefix) {
  if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
    prefix = 1;
    return true;
  }
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    prefix = 2;
    return true;
  }
  return false;
}

}  // namespace

std::optional<std::int32_t> parse_integer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  std::size_t prefix = 0;
  const bool hex = starts_hex(text.substr(i), prefix);
  i += prefix;
  if (i == text.size()) return std::nullopt;

  std::uint64_t magnitude = 0;
  const std::uint64_t base = hex ? 16 : 10;
  // Hexadecimal digits give a 32-bit pattern; decimal ones a signed value.
  const std::uint64_t limit = hex ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
  for (; i < text.size(); ++i) {
    const int digit =
        hex ? hex_digit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    if (magnitude > limit) return std::nullopt;
  }
  // Two's-complement wrap-around: $FFFFFFFF is -1, -2147483648 stays in range.
  const auto bits = static_cast<std::uint32_t>(magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

std::int32_t lenient_integer(std::string_view text, std::int32_t default_value) {
  return parse_integer(text).value_or(default_value);
}

std::int32_t strict_integer(const std::string& text) {
  const auto value = parse_integer(text);
  if (!value) throw not_an_integer(text);
  return *value;
}

namespace {

// By hand: the C++ library's conversion brings its tables into every
// executable.
std::string decimal(std::uint32_t magnitude, bool negative) {
  char digits[11];
  char* first = std::end(digits);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) *--first = '-';
  return std::string(first, std::end(digits));
}

}  // namespace

std::string unsigned_text(std::uint32_t value) { return decimal(value, false); }

std::string integer_text(std::int32_t value) {
  const std::uint32_t magnitude =
      value < 0 ? 0U - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  return decimal(magnitude, value < 0);
}
