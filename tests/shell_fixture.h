// The real window, driven in-process with real input under Wine, at the
// density and with the fonts of the prefix it runs in (KAVUL_FONTS says
// which fonts that prefix has): the fixture that opens it, and what the
// window tests share.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "box_reading.h"
#include "dpi.h"
#include "fake_platform.h"
#include "form_snapshot.h"
#include "main_window.h"
#include "temp_dir.h"
#include "wait.h"
#include "win32_input.h"
#include "win32_platform.h"

namespace shell_fixture {

// A length of the design, at 96 pixels per inch, on this screen.
inline int scaled(int pixels) { return MulDiv(pixels, screen_dpi(), 96); }

// Which fonts the prefix has: "wine" (Wine's own) or "host".
inline std::string fonts_setup() {
  const char* fonts = std::getenv("KAVUL_FONTS");
  return fonts ? fonts : "unknown";
}

// The screen the design was drawn for: 96 pixels per inch, Wine's own fonts,
// a Western code page.
inline bool design_screen() {
  return screen_dpi() == 96 && fonts_setup() == "wine" && GetACP() == 1252;
}

// For the system's code page: a text it holds, the bytes the settings file
// stores it as, and a text it lacks.
struct CodePageCase {
  unsigned code_page;
  std::wstring held;
  std::string held_bytes;
  std::wstring lacked;
};

inline const CodePageCase& this_code_page() {
  static const CodePageCase cases[] = {
      {1252, L"Jeu \u00e9t\u00e9 \u20ac", "Jeu \xE9t\xE9 \x80", L"\u6771\u4eac - Jeu"},
      {932, L"\u65e5\u672c\u8a9e - \u30b2\u30fc\u30e0",
       "\x93\xFA\x96\x7B\x8C\xEA - \x83\x51\x81\x5B\x83\x80", L"\u00c9t\u00e9 - Jeu"},
      // UTF-8 holds every character; not a lone half of a surrogate pair.
      {65001, L"\u00c9t\u00e9 \u2013 \u65e5\u672c",
       "\xC3\x89t\xC3\xA9 \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", L"Jeu \xD800"},
  };
  for (const CodePageCase& c : cases) {
    if (c.code_page == GetACP()) return c;
  }
  ADD_FAILURE() << "no case for code page " << GetACP();
  return cases[0];
}

// One of the program's own texts as the characters it stands for.
inline std::wstring own(const std::string& windows_1252) {
  wchar_t text[512] = {};
  MultiByteToWideChar(1252, 0, windows_1252.c_str(), -1, text, 512);
  return text;
}

// A text in UTF-8, for messages.
inline std::string utf8(const std::wstring& text) {
  char bytes[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

// The Windows platform, with its open-file dialog, on the test's own
// settings file.
using TestPlatform = TempFilePlatform<Win32Platform>;

class ShellTest : public ::testing::Test {
 public:
  void open(const std::string& file = "") {
    if (!file.empty()) put_file(platform.path, file);
    form = std::make_unique<Tfrm_principal>(platform, platform.settings_file());
    window = std::make_unique<MainWindow>(*form, GetModuleHandleA(nullptr));
    platform.set_owner(window->handle());
    window->dispatch([&] { form->FormCreate(); });
    window->show();
    SetForegroundWindow(window->handle());
    wait_keyboard_back();
  }
  void close() {
    window.reset();
    form.reset();
    wait::handle_messages(nullptr);
  }
  void TearDown() override { close(); }
  // Handles the window's messages until `came()` holds.
  template <class Came, class Seen>
  void wait_for(const std::string& awaited, Came came, Seen seen) {
    wait::until(awaited, came, seen, window->handle());
  }
  // Waits until the window has handled the input sent to it, and what that
  // queued.
  void wait_handled() { wait::input_handled(window->handle()); }
  // Waits until the window is the active one again, as after a box it
  // owned, and has handled what was sent to it.
  void wait_keyboard_back() {
    wait_for(
        "the window to be active", [&] { return GetForegroundWindow() == window->handle(); },
        [] { return wait::keyboard_of(GetCurrentThreadId()); });
    wait_handled();
  }
  HWND of(const Control& c) { return window->window_of(c); }
  void click(const Control& c) {
    input::click(of(c));
    wait_handled();
  }
  void press(WORD vk) {
    input::key(vk);
    wait_handled();
  }
  bool checked(const Control& c) { return SendMessageA(of(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool enabled(const Control& c) { return IsWindowEnabled(of(c)) != FALSE; }
  // The keyboard is back where it was: on that control, in the active window.
  void expect_focus_on(const Control& c) {
    EXPECT_EQ(GetFocus(), of(c)) << "focus on " << c.name();
    EXPECT_EQ(GetForegroundWindow(), window->handle());
  }

  // Every window's text (in UTF-8, so that no character is lost), enabled
  // and checked state.
  std::string snapshot() {
    return snapshot_of(*form, form_snapshot::everything, [&](const Control& c) {
      return form_snapshot::Shown{utf8(input::wide_text_of(of(c))), checked(c), enabled(c)};
    });
  }

  TestPlatform platform;
  std::unique_ptr<Tfrm_principal> form;
  std::unique_ptr<MainWindow> window;
};

// Runs `act` on the first dialog box our window owns, from another thread,
// once it shows, the active window of its thread.
class ModalWatcher {
 public:
  ModalWatcher(HWND owner, std::function<void(HWND)> act)
      : owner_(owner),
        act_(std::move(act)),
        thread_(CreateThread(nullptr, 0, run, this, 0, nullptr)) {}
  ~ModalWatcher() {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    if (!failure_.empty()) ADD_FAILURE() << failure_;
  }
  std::atomic<bool> seen{false};

 private:
  static DWORD WINAPI run(void* watcher) {
    auto* self = static_cast<ModalWatcher*>(watcher);
    HWND box = nullptr;
    try {
      wait::until_box_has_keyboard(self->owner_, box);
    } catch (const wait::TimedOut& timed_out) {
      self->failure_ = timed_out.what();
      // A box that shows without the keyboard is closed all the same, so
      // that the test goes on instead of hanging in its modal loop.
      if (box) PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      return 0;
    }
    self->act_(box);
    self->seen = true;
    return 0;
  }
  HWND owner_;
  std::function<void(HWND)> act_;
  std::string failure_;
  HANDLE thread_;
};

// Moves the mouse off the window and waits until no hint shows over it.
inline void move_mouse_away(const MainWindow& window) {
  input::move_to(0, 0);
  wait::input_handled(window.handle());
  wait::until(
      "no hint to show",
      [&] { return !window.hint_window() || !IsWindowVisible(window.hint_window()); },
      [&] { return "the hint " + wait::name_of(window.hint_window()); }, window.handle());
}

}  // namespace shell_fixture
