// The platform's conversions and the system's code page.
#include <windows.h>

#include "code_page.h"

namespace code_page {

namespace {

int to_bytes(unsigned code_page, std::uint32_t flags, const wchar_t* text, int length, char* bytes,
             int size, const char* default_char, int* used_default) {
  return WideCharToMultiByte(code_page, flags, text, length, bytes, size, default_char,
                             used_default);
}

int to_text(unsigned code_page, std::uint32_t flags, const char* bytes, int length, wchar_t* text,
            int size) {
  return MultiByteToWideChar(code_page, flags, bytes, length, text, size);
}

}  // namespace

const Conversions& system_conversions() {
  static const Conversions calls{to_bytes, to_text};
  return calls;
}

unsigned system_code_page() { return GetACP(); }

std::wstring from_system(std::string_view bytes) {
  return decode(bytes, system_code_page(), system_conversions());
}

}  // namespace code_page
