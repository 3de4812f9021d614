// The C++ library's throwers as the shipped program has them: this program
// is linked as KavulConfig.exe is, with the same objects of ours in place of
// the library's. Each thrower links and throws what the program expects,
// and a library error in a step of the window shows in the error box as our
// text. A plain program: GoogleTest's objects do not link this way.
#include <windows.h>

#include <bits/functexcept.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

#include "error.h"
#include "main_window.h"
#include "settings_path.h"
#include "wait.h"
#include "win32_input.h"
#include "win32_platform.h"

namespace {

int g_failures = 0;

// A position past the end of the three-element texts and lists below.
std::size_t g_past_end = 5;

void expect_equal(const char* what, const std::string& seen, const std::string& expected) {
  if (seen == expected) return;
  ++g_failures;
  std::printf("FAILED: %s: \"%s\", expected \"%s\"\n", what, seen.c_str(), expected.c_str());
}

// What a thrower threw: an Error with its text, or the standard class it
// kept.
std::string thrown_by(void (*thrower)()) {
  try {
    thrower();
  } catch (const Error& error) {
    return std::string("Error: ") + error.what();
  } catch (const std::bad_array_new_length&) {
    return "std::bad_array_new_length";
  } catch (const std::bad_alloc&) {
    return "std::bad_alloc";
  } catch (const std::bad_cast&) {
    return "std::bad_cast";
  } catch (const std::bad_typeid&) {
    return "std::bad_typeid";
  } catch (const std::bad_exception&) {
    return "std::bad_exception";
  } catch (...) {
    return "another exception";
  }
  return "nothing";
}

const char* const k_position_error = "A position is past the end of a text or list";

// A named action and what it gives: what it throws, or what the error box
// shows.
struct Case {
  const char* what;
  void (*action)();
  std::string expected;
};

// Every thrower of the library's object that defines them, with a message
// the library passes it.
void check_every_thrower() {
  const Case cases[] = {
      {"__throw_bad_exception", [] { std::__throw_bad_exception(); }, "std::bad_exception"},
      {"__throw_bad_alloc", [] { std::__throw_bad_alloc(); }, "std::bad_alloc"},
      {"__throw_bad_array_new_length", [] { std::__throw_bad_array_new_length(); },
       "std::bad_array_new_length"},
      {"__throw_bad_cast", [] { std::__throw_bad_cast(); }, "std::bad_cast"},
      {"__throw_bad_typeid", [] { std::__throw_bad_typeid(); }, "std::bad_typeid"},
      {"__throw_logic_error",
       [] { std::__throw_logic_error("basic_string: construction from null is not valid"); },
       "Error: basic_string: construction from null is not valid"},
      {"__throw_domain_error", [] { std::__throw_domain_error("domain"); }, "Error: domain"},
      {"__throw_invalid_argument", [] { std::__throw_invalid_argument("stoi"); }, "Error: stoi"},
      {"__throw_length_error", [] { std::__throw_length_error("vector::reserve"); },
       "Error: vector::reserve"},
      {"__throw_out_of_range", [] { std::__throw_out_of_range("map::at"); }, "Error: map::at"},
      {"__throw_out_of_range_fmt",
       [] {
         std::__throw_out_of_range_fmt("%s: __pos (which is %zu) > this->size() (which is %zu)",
                                       "basic_string::substr", std::size_t{5}, std::size_t{3});
       },
       std::string("Error: ") + k_position_error},
      {"__throw_runtime_error", [] { std::__throw_runtime_error("random_device::random_device"); },
       "Error: random_device::random_device"},
      {"__throw_range_error", [] { std::__throw_range_error("wstring_convert::from_bytes"); },
       "Error: wstring_convert::from_bytes"},
      {"__throw_overflow_error", [] { std::__throw_overflow_error("bitset::to_ulong"); },
       "Error: bitset::to_ulong"},
      {"__throw_underflow_error", [] { std::__throw_underflow_error("underflow"); },
       "Error: underflow"},
  };
  for (const Case& c : cases) expect_equal(c.what, thrown_by(c.action), c.expected);
}

// Reads the text of the first error box the window owns, from another
// thread, once it shows with the keyboard, and closes the box.
class ErrorBoxReader {
 public:
  explicit ErrorBoxReader(HWND owner)
      : owner_(owner), thread_(CreateThread(nullptr, 0, run, this, 0, nullptr)) {}
  ~ErrorBoxReader() {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  ErrorBoxReader(const ErrorBoxReader&) = delete;
  ErrorBoxReader& operator=(const ErrorBoxReader&) = delete;

  // The box's text, or what the wait for it saw when none showed.
  std::string text() {
    WaitForSingleObject(thread_, INFINITE);
    return text_;
  }

 private:
  static DWORD WINAPI run(void* reader) {
    auto* self = static_cast<ErrorBoxReader*>(reader);
    HWND box = nullptr;
    try {
      wait::until_box_has_keyboard(self->owner_, box);
      self->text_ = input::text_of(GetDlgItem(box, 0xFFFF));
    } catch (const wait::TimedOut& timed_out) {
      self->text_ = timed_out.what();
    }
    // Closed even when it shows without the keyboard, so that the program
    // goes on instead of hanging in its modal loop.
    if (box) PostMessageA(box, WM_COMMAND, IDOK, 0);
    return 0;
  }

  HWND owner_;
  std::string text_;
  HANDLE thread_;
};

// A library error that ends a step of the window shows in its error box.
void check_error_box() {
  const Case cases[] = {
      {"string::at", [] { static_cast<void>(std::string("abc").at(g_past_end)); },
       std::string(k_position_error) + "."},
      {"string::substr", [] { static_cast<void>(std::string("abc").substr(g_past_end)); },
       std::string(k_position_error) + "."},
      {"vector::at", [] { static_cast<void>(std::vector<int>(3).at(g_past_end)); },
       std::string(k_position_error) + "."},
      {"string::resize past its largest size",
       [] {
         std::string text;
         text.resize(text.max_size() + g_past_end);
       },
       "basic_string::_M_replace_aux."},
  };
  Win32Platform platform;
  Tfrm_principal form(platform, settings_file_path);
  MainWindow window(form, GetModuleHandleW(nullptr));
  platform.set_owner(window.handle());
  window.show();
  wait::handle_messages(window.handle());
  for (const Case& c : cases) {
    ErrorBoxReader reader(window.handle());
    window.dispatch(c.action);
    expect_equal(c.what, reader.text(), c.expected);
  }
}

}  // namespace

int main() {
  check_every_thrower();
  check_error_box();
  std::printf("%s\n", g_failures == 0 ? "passed" : "failed");
  return g_failures == 0 ? 0 : 1;
}
