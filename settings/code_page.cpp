#include "code_page.h"

#include "error.h"

namespace code_page {

// No flags and no default character: the only arguments valid in every code
// page (UTF-8, UTF-7, GB 18030, ISO 2022 and Symbol refuse some of the
// others). Whether the text came across whole is judged by converting it
// back, which also catches a look-alike put in for a missing character.
Encoded encode(std::wstring_view text, unsigned code_page, const Conversions& calls) {
  Encoded result;
  if (text.empty()) return result;
  const int length = static_cast<int>(text.size());
  const int size = calls.to_bytes(code_page, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) throw conversion_failed(code_page);
  result.bytes.resize(static_cast<std::size_t>(size));
  if (calls.to_bytes(code_page, 0, text.data(), length, result.bytes.data(), size, nullptr,
                     nullptr) != size) {
    throw conversion_failed(code_page);
  }
  result.whole = decode(result.bytes, code_page, calls) == text;
  return result;
}

std::wstring decode(std::string_view bytes, unsigned code_page, const Conversions& calls) {
  std::wstring result;
  if (bytes.empty()) return result;
  const int length = static_cast<int>(bytes.size());
  const int size = calls.to_text(code_page, 0, bytes.data(), length, nullptr, 0);
  if (size <= 0) throw conversion_failed(code_page);
  result.resize(static_cast<std::size_t>(size));
  if (calls.to_text(code_page, 0, bytes.data(), length, result.data(), size) != size) {
    throw conversion_failed(code_page);
  }
  return result;
}

}  // namespace code_page
