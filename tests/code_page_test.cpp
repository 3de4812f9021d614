// Text through the code page as Windows converts it: the calls must be valid
// in every code page, and whether the text came across whole must be right.
#include "code_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "error_of.h"

namespace {

using code_page::Conversions;

constexpr std::uint32_t k_wc_err_invalid_chars = 0x80;
constexpr std::uint32_t k_wc_no_best_fit_chars = 0x400;
constexpr std::uint32_t k_mb_err_invalid_chars = 0x08;

constexpr unsigned k_utf7 = 65000;
constexpr unsigned k_utf8 = 65001;
constexpr unsigned k_gb18030 = 54936;

// Symbol, the ISO 2022 pages, ISCII and UTF-7 take no flags in either
// direction; UTF-8 and GB 18030 take only the one that fails on invalid input.
bool takes_no_flags(unsigned page) {
  return page == 42 || page == 50220 || page == 50221 || page == 50222 || page == 50225 ||
         page == 50227 || page == 50229 || (page >= 57002 && page <= 57011) || page == k_utf7;
}

bool valid_flags(unsigned page, std::uint32_t flags, std::uint32_t err_invalid_chars) {
  if (takes_no_flags(page)) return flags == 0;
  if (page == k_utf8 || page == k_gb18030) return (flags & ~err_invalid_chars) == 0;
  return true;
}

// The pages the fake knows besides 1252 and UTF-8, converting ASCII alone.
bool ascii_only(unsigned page) { return takes_no_flags(page) || page == k_gb18030 || page == 932; }

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand
// for the C1 controls of the same value.
constexpr std::array<char16_t, 32> k_1252_high = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t from_1252(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? k_1252_high[byte - 0x80] : byte;
}

// The byte for a UTF-16 unit, or -1.
int to_1252(char32_t unit) {
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return static_cast<int>(unit);
  const auto found = std::find(k_1252_high.begin(), k_1252_high.end(), unit);
  return found == k_1252_high.end() ? -1 : 0x80 + static_cast<int>(found - k_1252_high.begin());
}

// Two of Windows' best-fit look-alikes in 1252, put in without a default
// character being reported.
int best_fit_1252(char32_t unit) {
  if (unit == 0x0100) return 'A';
  if (unit == 0x0101) return 'a';
  return -1;
}

void put_utf8(char32_t point, std::string& out) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

void put_utf16(char32_t point, std::wstring& out) {
  if (point < 0x10000) {
    out += static_cast<wchar_t>(point);
  } else {
    out += static_cast<wchar_t>(0xD800 + ((point - 0x10000) >> 10));
    out += static_cast<wchar_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
  }
}

bool high_surrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool low_surrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// A lone surrogate becomes U+FFFD, or fails the call when asked to.
bool utf16_to_utf8(const wchar_t* text, int length, bool strict, std::string& out) {
  for (int i = 0; i < length; ++i) {
    const auto unit = static_cast<char32_t>(text[i]);
    if (high_surrogate(unit) && i + 1 < length && low_surrogate(text[i + 1])) {
      put_utf8(0x10000 + ((unit - 0xD800) << 10) + (static_cast<char32_t>(text[++i]) - 0xDC00),
               out);
    } else if (high_surrogate(unit) || low_surrogate(unit)) {
      if (strict) return false;
      put_utf8(0xFFFD, out);
    } else {
      put_utf8(unit, out);
    }
  }
  return true;
}

// The code point of the well-formed sequence at bytes[i], and its length; 0
// when there is none.
int utf8_sequence(const unsigned char* bytes, int length, int i, char32_t& point) {
  const unsigned char lead = bytes[i];
  int count = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead < 0xE0) {
    count = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    count = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    count = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  point = lead & (0x7F >> count);
  if (i + count > length) return 0;
  for (int k = 1; k < count; ++k) {
    if ((bytes[i + k] & 0xC0) != 0x80) return 0;
    point = (point << 6) | (bytes[i + k] & 0x3F);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point < 0xE000)) return 0;
  return count;
}

// A byte that starts no well-formed sequence becomes U+FFFD, or fails the
// call when asked to.
bool utf8_to_utf16(const char* bytes, int length, bool strict, std::wstring& out) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes);
  for (int i = 0; i < length;) {
    if (data[i] < 0x80) {
      out += static_cast<wchar_t>(data[i++]);
      continue;
    }
    char32_t point = 0;
    const int count = utf8_sequence(data, length, i, point);
    if (count == 0) {
      if (strict) return false;
      out += static_cast<wchar_t>(0xFFFD);
      ++i;
    } else {
      put_utf16(point, out);
      i += count;
    }
  }
  return true;
}

// The size query (a size of 0) answers the count; a buffer too small fails.
template <typename Char, typename Text>
int deliver(const Text& converted, Char* out, int size) {
  const int count = static_cast<int>(converted.size());
  if (size == 0) return count;
  if (out == nullptr || size < count) return 0;
  std::copy(converted.begin(), converted.end(), out);
  return count;
}

// WideCharToMultiByte as documented: 0 for arguments the code page refuses,
// for an empty input, and for a code page it does not have.
int fake_to_bytes(unsigned page, std::uint32_t flags, const wchar_t* text, int length, char* bytes,
                  int size, const char* default_char, int* used_default) {
  if (length <= 0 || size < 0) return 0;
  if (page != 1252 && page != k_utf8 && !ascii_only(page)) return 0;
  if (!valid_flags(page, flags, k_wc_err_invalid_chars)) return 0;
  if ((page == k_utf7 || page == k_utf8) && (default_char != nullptr || used_default != nullptr)) {
    return 0;
  }
  std::string converted;
  if (page == k_utf8) {
    if (!utf16_to_utf8(text, length, (flags & k_wc_err_invalid_chars) != 0, converted)) return 0;
    return deliver(converted, bytes, size);
  }
  bool defaulted = false;
  for (int i = 0; i < length; ++i) {
    const auto unit = static_cast<char32_t>(text[i]);
    int byte = unit < 0x80 ? static_cast<int>(unit) : -1;
    if (page == 1252) {
      byte = to_1252(unit);
      if (byte < 0 && (flags & k_wc_no_best_fit_chars) == 0) byte = best_fit_1252(unit);
    }
    if (byte < 0) {
      converted += default_char != nullptr ? *default_char : '?';
      defaulted = true;
    } else {
      converted += static_cast<char>(byte);
    }
  }
  if (used_default != nullptr) *used_default = defaulted ? 1 : 0;
  return deliver(converted, bytes, size);
}

// MultiByteToWideChar as documented, with the same refusals.
int fake_to_text(unsigned page, std::uint32_t flags, const char* bytes, int length, wchar_t* text,
                 int size) {
  if (length <= 0 || size < 0) return 0;
  if (page != 1252 && page != k_utf8 && !ascii_only(page)) return 0;
  if (!valid_flags(page, flags, k_mb_err_invalid_chars)) return 0;
  std::wstring converted;
  if (page == k_utf8) {
    if (!utf8_to_utf16(bytes, length, (flags & k_mb_err_invalid_chars) != 0, converted)) return 0;
    return deliver(converted, text, size);
  }
  for (int i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (page == 1252) {
      converted += static_cast<wchar_t>(from_1252(byte));
    } else {
      converted += static_cast<wchar_t>(byte < 0x80 ? byte : 0xFFFD);
    }
  }
  return deliver(converted, text, size);
}

const Conversions k_fake{fake_to_bytes, fake_to_text};

TEST(CodePage, PlainTextCrossesEveryCodePageWithRulesOnItsCalls) {
  const std::string ascii = "Kavul 1.0, width 800";
  const std::wstring text(ascii.begin(), ascii.end());
  std::vector<unsigned> pages = {42,    50220, 50221, 50222, 50225, 50227,
                                 50229, 54936, 65000, 65001, 932,   1252};
  for (unsigned page = 57002; page <= 57011; ++page) pages.push_back(page);
  for (const unsigned page : pages) {
    SCOPED_TRACE("code page " + std::to_string(page));
    code_page::Encoded encoded;
    std::wstring decoded;
    EXPECT_EQ(error_of([&] { encoded = code_page::encode(text, page, k_fake); }), "");
    EXPECT_EQ(error_of([&] { decoded = code_page::decode(ascii, page, k_fake); }), "");
    EXPECT_EQ(encoded.bytes, ascii);
    EXPECT_TRUE(encoded.whole);
    EXPECT_EQ(decoded, text);
  }
}

struct Case {
  unsigned page;
  std::wstring_view text;
  std::string_view bytes;
  bool whole;
  std::wstring_view read_back = {};  // the bytes as text, when not `text`
};

// An empty input fails on Windows: the empty cases pass only when the
// platform is not called.
const Case k_cases[] = {
    {1252, L"", "", true},
    {1252, L"Jeu \u00e9t\u00e9 \u20ac", "Jeu \xE9t\xE9 \x80", true},
    {1252, L"\u0081\u008d\u008f\u0090\u009d", "\x81\x8D\x8F\x90\x9D", true},
    {1252, L"\u0152uvre \u2013 \u201cok\u201d", "\x8Cuvre \x96 \x93ok\x94", true},
    {1252, L"\u6771\u4eac", "??", false, L"??"},
    {1252, L"\u0100b", "Ab", false, L"Ab"},
    {k_utf8, L"", "", true},
    {k_utf8, L"\u00c9t\u00e9 \u2013 \u65e5\u672c",
     "\xC3\x89t\xC3\xA9 \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", true},
    {k_utf8, L"\xD83D\xDE00", "\xF0\x9F\x98\x80", true},
    {k_utf8,
     L"a\xD800"
     L"b",
     "a\xEF\xBF\xBD"
     "b",
     false, L"a\uFFFDb"},
};

// Bytes no text encodes to: what a settings file written elsewhere may hold.
struct Read {
  unsigned page;
  std::string_view bytes;
  std::wstring_view text;
};

const Read k_reads[] = {
    {k_utf8,
     "\xC0"
     "AB",
     L"\uFFFDAB"},
    {k_utf8, "A\xFF", L"A\uFFFD"},
};

// The units of a text or the bytes of a string, in hexadecimal.
template <typename Text>
std::string hex(Text text) {
  std::string out;
  for (const auto unit : text) {
    char digits[8];
    std::snprintf(digits, sizeof digits, " %X",
                  static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(unit)>>(unit)));
    out += digits;
  }
  return out;
}

void expect_cases(const Conversions& calls) {
  for (const Case& c : k_cases) {
    SCOPED_TRACE("code page " + std::to_string(c.page) + ", units" + hex(c.text));
    code_page::Encoded encoded;
    std::wstring decoded;
    EXPECT_EQ(error_of([&] { encoded = code_page::encode(c.text, c.page, calls); }), "");
    EXPECT_EQ(error_of([&] { decoded = code_page::decode(c.bytes, c.page, calls); }), "");
    EXPECT_EQ(encoded.bytes, c.bytes);
    EXPECT_EQ(encoded.whole, c.whole);
    EXPECT_EQ(decoded, c.read_back.empty() ? c.text : c.read_back);
  }
  for (const Read& r : k_reads) {
    SCOPED_TRACE("code page " + std::to_string(r.page) + ", bytes" + hex(r.bytes));
    EXPECT_EQ(code_page::decode(r.bytes, r.page, calls), r.text);
  }
}

TEST(CodePage, TextsComeAcrossAsWindowsConvertsThem) { expect_cases(k_fake); }

#ifdef _WIN32
TEST(CodePage, PlatformConvertsTheTextsAlike) { expect_cases(code_page::system_conversions()); }
#endif

// Calls that answer the size query but fail to fill the buffer.
int bytes_not_written(unsigned page, std::uint32_t flags, const wchar_t* text, int length,
                      char* bytes, int size, const char* default_char, int* used_default) {
  if (bytes != nullptr) return 0;
  return fake_to_bytes(page, flags, text, length, bytes, size, default_char, used_default);
}

int text_not_written(unsigned page, std::uint32_t flags, const char* bytes, int length,
                     wchar_t* text, int size) {
  if (text != nullptr) return 0;
  return fake_to_text(page, flags, bytes, length, text, size);
}

TEST(CodePage, FailedConversionIsAnError) {
  struct Failure {
    const char* what;
    Conversions calls;
    unsigned page;
    bool decode_fails;  // encoding always fails: it reads its bytes back
  };
  const Failure failures[] = {
      {"code page the platform does not have", k_fake, 1253, true},
      {"bytes not written", {bytes_not_written, fake_to_text}, 1252, false},
      {"text not written", {fake_to_bytes, text_not_written}, k_utf8, true},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.what);
    const std::string message = "Unable to convert text for code page " + std::to_string(f.page);
    EXPECT_EQ(error_of([&] { code_page::encode(L"abc", f.page, f.calls); }), message);
    EXPECT_EQ(error_of([&] { code_page::decode("abc", f.page, f.calls); }),
              f.decode_fails ? message : "");
  }
}

}  // namespace
