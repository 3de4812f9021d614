// Text between the windows, which hold UTF-16, and the form and the settings
// file. The user's text and the file's values are in the system's code page;
// the program's own texts (captions, hints, titles) are Windows-1252, and
// reach the windows as the characters they are in any code page.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "code_page.h"

using CodePageText = code_page::Encoded;

// In the system's code page; code_page::from_system converts back. Throws
// when the platform cannot convert.
CodePageText to_code_page(std::wstring_view text);

// One of the program's own texts.
std::wstring from_own_text(std::string_view bytes);

// A window's text, and the same in the code page with whether it came
// across whole.
std::wstring window_text(HWND hwnd);
CodePageText window_text_in_code_page(HWND hwnd);
