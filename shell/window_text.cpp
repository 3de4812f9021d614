#include "code_page.h"

CodePageText to_code_page(std::wstring_view text) {
  CodePageText result;
  if (text.empty()) return result;
  const int wide = static_cast<int>(text.size());
  // No "best fit": a character without an exact form is not quietly turned
  // into a look-alike, it is reported.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, nullptr, 0,
                                       nullptr, nullptr);
  result.bytes.resize(static_cast<std::size_t>(size));
  BOOL replaced = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), wide, result.bytes.data(), size,
                      nullptr, &replaced);
  result.whole = !replaced;
  return result;
}

std::wstring from_code_page(std::string_view bytes) {
  std::wstring result;
  if (bytes.empty()) return result;
  const int narrow = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), narrow, nullptr, 0);
  result.resize(static_cast<std::size_t>(size));
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), narrow, result.data(), size);
  return result;
}

CodePageText window_text(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return to_code_page(text);
}

void set_window_text(HWND hwnd, std::string_view bytes) {
  SetWindowTextW(hwnd, from_code_page(bytes).c_str());
}
