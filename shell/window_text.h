// Text between the windows, which hold UTF-16, and the form and the
// settings file, which hold the system's code page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

struct CodePageText {
  std::string bytes;
  // False when some character has no exact form in the code page: `bytes`
  // then holds the code page's default character in its place.
  bool whole = true;
};

CodePageText to_code_page(std::wstring_view text);
std::wstring from_code_page(std::string_view bytes);

// A window's text in the code page, and whether it came across whole.
CodePageText window_text(HWND hwnd);
void set_window_text(HWND hwnd, std::string_view bytes);
