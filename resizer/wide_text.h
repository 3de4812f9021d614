// The settings file's text, in the system's code page, as the UTF-16 that
// the system's wide functions take.
#pragma once

#include <string>
#include <string_view>

#include "code_page.h"

// Throws when the system cannot convert it.
inline std::wstring from_code_page(std::string_view text) {
  return code_page::decode(text, code_page::system_code_page(), code_page::system_conversions());
}
