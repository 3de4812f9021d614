#include "window_text.h"

CodePageText to_code_page(std::wstring_view text) {
  return code_page::encode(text, code_page::system_code_page(), code_page::system_conversions());
}

std::wstring from_own_text(std::string_view bytes) {
  return code_page::decode(bytes, code_page::k_windows_1252, code_page::system_conversions());
}

std::wstring window_text(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

CodePageText window_text_in_code_page(HWND hwnd) { return to_code_page(window_text(hwnd)); }
