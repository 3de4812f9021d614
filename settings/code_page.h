// Text between UTF-16, which the windows and the file system speak, and an
// 8-bit code page, which the settings file holds. The conversions are the
// platform's, reached through a table that a test can replace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace code_page {

// The platform's two conversions, with the arguments and results of
// WideCharToMultiByte and MultiByteToWideChar: a count of zero is a failure.
// A wchar_t holds one UTF-16 unit.
struct Conversions {
  int (*to_bytes)(unsigned code_page, std::uint32_t flags, const wchar_t* text, int length,
                  char* bytes, int size, const char* default_char, int* used_default);
  int (*to_text)(unsigned code_page, std::uint32_t flags, const char* bytes, int length,
                 wchar_t* text, int size);
};

inline constexpr unsigned k_windows_1252 = 1252;

struct Encoded {
  std::string bytes;
  // Whether the text is storable: false when some character has no exact
  // form in the code page, and `bytes` then stands for it with something
  // else.
  bool whole = true;
};

// The text in the code page. Throws when the platform cannot convert it.
Encoded encode(std::wstring_view text, unsigned code_page, const Conversions& calls);

// The bytes as UTF-16. Throws when the platform cannot convert them.
std::wstring decode(std::string_view bytes, unsigned code_page, const Conversions& calls);

#ifdef _WIN32
// The platform's conversions, and the code page of the system's 8-bit text.
const Conversions& system_conversions();
unsigned system_code_page();
// Text in the system's code page, as the settings file holds it, in UTF-16
// for the system's wide functions. Throws when the platform cannot convert
// it.
std::wstring from_system(std::string_view bytes);
#endif

}  // namespace code_page
