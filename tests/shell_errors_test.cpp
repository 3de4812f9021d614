// Error boxes: a refused confirmation, an error in any entry from the
// system, and the program's last resort.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "application.h"
#include "entry_fault.h"
#include "failing_allocation.h"
#include "shell_fixture.h"
#include "window_kind.h"

namespace {

using namespace shell_fixture;

struct RefusedConfirmation {
  const char* what;
  std::function<void(ShellTest&, TestPlatform&)> prepare;
  std::function<std::string(const TestPlatform&)> shown;
  std::wstring title = L"";  // what the title field shows throughout
};

// A confirmation the form refuses shows one error box and changes nothing;
// the keyboard then comes back to "Valider".
TEST_F(ShellTest, RefusedConfirmationShowsOneErrorBoxAndChangesNothing) {
  const RefusedConfirmation cases[] = {
      {"a width that is no integer",
       [](ShellTest& t, TestPlatform&) {
         t.click(t.form->txt_width);
         SendMessageA(t.of(t.form->txt_width), EM_SETSEL, 0, -1);
         input::type(L"abc");
       },
       [](const TestPlatform&) { return std::string("'abc' is not a valid integer value."); }},
      {"a title pasted with letters the code page cannot write",
       [](ShellTest& t, TestPlatform&) {
         t.click(t.form->txt_titre);
         input::paste(this_code_page().lacked);
       },
       [](const TestPlatform&) {
         return std::string("Title must not contain characters the settings file cannot hold.");
       },
       this_code_page().lacked},
      {"a folder where the settings file should be",
       [](ShellTest&, TestPlatform& p) { std::filesystem::create_directory(p.path); },
       [](const TestPlatform& p) { return "Unable to write to " + p.path + "."; }},
  };
  for (const RefusedConfirmation& c : cases) {
    SCOPED_TRACE(c.what);
    close();
    platform.terminations = 0;
    std::filesystem::remove_all(platform.path);
    open();
    c.prepare(*this, platform);
    wait_handled();
    const std::string before = snapshot();
    const bool folder = std::filesystem::is_directory(platform.path);
    ErrorBox seen;
    {
      ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
      click(form->cmd_valider);
    }
    wait_keyboard_back();
    EXPECT_EQ(seen.title, "Configuration Kavul");
    EXPECT_EQ(seen.text, c.shown(platform));
    EXPECT_TRUE(seen.stop_icon);
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(platform.terminations, 0);
    EXPECT_EQ(std::filesystem::exists(platform.path), folder) << "nothing written";
    EXPECT_EQ(snapshot(), before);
    wchar_t title[64] = {};
    GetWindowTextW(of(form->txt_titre), title, 64);
    EXPECT_EQ(std::wstring(title), c.title);
    expect_focus_on(form->cmd_valider);
  }
}

struct EntryCase {
  const char* what;
  Entry entry;
  UINT message;
  std::function<void(ShellTest&)> reach;  // brings the message to the entry
  std::function<void()> raise;
  std::string shown;  // in the error box
};

// Whatever an entry raises, of whatever kind, shows in the error box over
// the window; the window stays, and the next click works and runs its rule.
TEST_F(ShellTest, AnErrorInAnyEntryShowsAndTheWindowGoesOn) {
  const auto hover = [](ShellTest& t, const Control& c) {
    RECT r;
    GetWindowRect(t.of(c), &r);
    input::move_to(r.left + 4, r.top + 4);
    t.wait_handled();
    input::move_to(r.left + 5, r.top + 5);
    t.wait_handled();
  };
  const EntryCase cases[] = {
      {"a button's click", Entry::main_window, WM_COMMAND,
       [](ShellTest& t) { t.click(t.form->cmd_annuler); }, raising("Fault in a command"),
       "Fault in a command."},
      {"a move to a screen of another density", Entry::main_window, WM_DPICHANGED,
       [](ShellTest& t) {
         RECT now;
         GetWindowRect(t.window->handle(), &now);
         SendMessageW(t.window->handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                      reinterpret_cast<LPARAM>(&now));
       },
       [] { throw std::bad_alloc(); }, "Not enough memory."},
      {"a flag's drawing", Entry::main_window, WM_DRAWITEM,
       [](ShellTest& t) {
         RedrawWindow(t.of(t.form->image_fr), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
       },
       [] { throw 42; }, "An unexpected error occurred."},
      {"a click on a check box of a group", Entry::group_box, WM_COMMAND,
       [](ShellTest& t) { t.click(t.form->chk_pleinecran); }, raising("Fault in a group"),
       "Fault in a group."},
      {"a character typed into a field", Entry::plain_field, WM_CHAR,
       [](ShellTest& t) {
         t.click(t.form->txt_width);
         input::type(L"7");
       },
       raising("Fault in a field"), "Fault in a field."},
      {"a click on a flag", Entry::picture, WM_LBUTTONDOWN,
       [](ShellTest& t) { t.click(t.form->image_us); }, raising("Fault in a flag"),
       "Fault in a flag."},
      {"the hint's painting", Entry::hint, WM_PAINT,
       [&](ShellTest& t) { hover(t, t.form->image_fr); }, raising("Fault in the hint"),
       "Fault in the hint."},
      // With no memory left for the box's own text, the message as it is.
      {"an error box whose text cannot be made", Entry::group_box, WM_COMMAND,
       [](ShellTest& t) { t.click(t.form->chk_pleinecran); },
       [] {
         Error error("No memory");
         fail_next_allocation();
         throw error;
       },
       "No memory"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.what);
    close();
    open();
    // The focus leaves the title field first: its notification of losing it
    // is not the message the case reaches its entry by.
    SetFocus(of(form->cmd_annuler));
    wait_handled();
    ErrorBox seen;
    {
      EntryFault fault(c.entry, c.message, c.raise);
      ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
      c.reach(*this);
      wait_for(
          "the fault to fire", [&] { return fault.fired(); },
          [&] {
            return std::string(fault.fired() ? "fired; " : "not fired; ") +
                   wait::keyboard_of(GetCurrentThreadId());
          });
      EXPECT_TRUE(fault.fired());
    }
    wait_keyboard_back();
    EXPECT_EQ(seen.title, "Configuration Kavul");
    EXPECT_EQ(seen.text, c.shown);
    EXPECT_TRUE(seen.stop_icon);
    EXPECT_EQ(seen.buttons, 1);
    ASSERT_TRUE(IsWindowVisible(window->handle()));
    EXPECT_EQ(platform.terminations, 0);
    const bool full_screen = checked(form->chk_pleinecran);
    click(form->chk_pleinecran);
    EXPECT_NE(checked(form->chk_pleinecran), full_screen) << "the next click works";
    EXPECT_EQ(enabled(form->chk_hautgauche), full_screen) << "and runs its rule";
  }
}

// Memory running out while the windows are brought up to the form's state
// ends that step with the error box; the windows' notifications are then
// the user's again, and the next step mirrors everything.
TEST_F(ShellTest, AnErrorWhileMirroringLeavesTheNextClickWorking) {
  open();
  ErrorBox seen;
  {
    ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
    window->dispatch([&] {
      form->image_us.click();
      fail_next_allocation();
    });
  }
  wait_keyboard_back();
  EXPECT_EQ(seen.text, "Not enough memory.");
  click(form->chk_pleinecran);
  EXPECT_TRUE(checked(form->chk_pleinecran));
  EXPECT_FALSE(enabled(form->chk_hautgauche));
  EXPECT_EQ(input::text_of(of(form->cmd_annuler)), "Cancel");
}

// A main window this thread still has, or nothing.
HWND main_window_of_this_thread() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        wchar_t name[32] = {};
        GetClassNameW(hwnd, name, 32);
        if (std::wstring(name) == k_main_window_class) *reinterpret_cast<HWND*>(param) = hwnd;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The program's last resort: an error that nothing else catches, here
// memory running out while the window is being made, shows before the
// program ends. In a process of its own, as the start restricts the DLL
// search for the rest of the run; the exit code says what failed (1: no such
// box; 2: another exit code than 1; 4: the window left behind).
TEST(LastResort, AnErrorWhileTheWindowIsMadeShowsBeforeTheProgramEnds) {
  EXPECT_EXIT(
      {
        ErrorBox seen;
        int code = 0;
        {
          ModalWatcher watcher(nullptr, [&](HWND box) { seen = read_and_close(box); });
          EntryFault fault(Entry::main_window, WM_CREATE, fail_next_allocation);
          code = run_application(GetModuleHandleA(nullptr));
        }
        int failed =
            seen.text == "Not enough memory." && seen.title == "Configuration Kavul" ? 0 : 1;
        if (code != 1) failed |= 2;
        if (main_window_of_this_thread()) failed |= 4;
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
}

// Refuses, on this thread, to make any window of one class, as a hook of
// the system's may: the window is not made, with `error` as the last error.
class RefusedWindows {
 public:
  RefusedWindows(const wchar_t* window_class, DWORD error) {
    window_class_ = window_class;
    error_ = error;
    hook_ = SetWindowsHookExW(WH_CBT, refuse, nullptr, GetCurrentThreadId());
  }
  ~RefusedWindows() { UnhookWindowsHookEx(hook_); }
  RefusedWindows(const RefusedWindows&) = delete;
  RefusedWindows& operator=(const RefusedWindows&) = delete;
  bool hooked() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK refuse(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
      wchar_t name[64] = {};
      GetClassNameW(reinterpret_cast<HWND>(wparam), name, 64);
      if (lstrcmpiW(name, window_class_) == 0) {
        SetLastError(error_);
        return 1;
      }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }
  static inline const wchar_t* window_class_ = nullptr;
  static inline DWORD error_ = 0;
  HHOOK hook_;
};

// The system's message for an error code, with the full stop the box adds.
std::string shown_message(DWORD code) {
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text, nullptr);
  std::string message = text;
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
    message.pop_back();
  }
  return message.back() > '.' ? message + "." : message;
}

// A window the system does not make at start, the main window or one of
// its controls, shows the system's message in the error box (or a message
// of the program's where the system gives none), and the program ends with
// exit code 1, leaving no window. In a process of its own, as
// AnErrorWhileTheWindowIsMadeShowsBeforeTheProgramEnds; the exit code says
// what failed (1: no hook; 2: another box; 4: another exit code than 1; 8:
// the window left behind).
TEST(LastResort, AWindowNotMadeAtStartShowsTheSystemsMessage) {
  struct Case {
    const wchar_t* window_class;
    DWORD error;
    std::string shown;
  };
  const Case cases[] = {
      {k_main_window_class, 0, "Unable to create the window."},
      {k_main_window_class, ERROR_NOT_ENOUGH_MEMORY, shown_message(ERROR_NOT_ENOUGH_MEMORY)},
      {L"Edit", ERROR_ACCESS_DENIED, shown_message(ERROR_ACCESS_DENIED)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::filesystem::path(c.window_class).string() + " " + c.shown);
    EXPECT_EXIT(
        {
          ErrorBox seen;
          int code = 0;
          int failed = 0;
          {
            ModalWatcher watcher(nullptr, [&](HWND box) { seen = read_and_close(box); });
            const RefusedWindows refused(c.window_class, c.error);
            if (!refused.hooked()) failed |= 1;
            code = run_application(GetModuleHandleA(nullptr));
          }
          if (seen.text != c.shown || seen.title != "Configuration Kavul") failed |= 2;
          if (code != 1) failed |= 4;
          if (main_window_of_this_thread()) failed |= 8;
          std::exit(failed);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// The hint's window, made the first time a flag's hint shows, not made: the
// error box shows the system's message over the window, which goes on; the
// next rest on the flag shows its hint.
TEST_F(ShellTest, AHintWindowNotMadeShowsTheErrorAndTheWindowGoesOn) {
  open();
  const auto hover = [&] {
    RECT r;
    GetWindowRect(of(form->image_fr), &r);
    input::move_to(r.left + 4, r.top + 4);
    wait_handled();
    input::move_to(r.left + 5, r.top + 5);
    wait_handled();
  };
  ErrorBox seen;
  {
    const RefusedWindows refused(L"KavulHint", ERROR_ACCESS_DENIED);
    ASSERT_TRUE(refused.hooked());
    ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
    hover();
    wait_for(
        "the error box", [&] { return watcher.seen.load(); },
        [&] { return wait::keyboard_of(GetCurrentThreadId()); });
  }
  wait_keyboard_back();
  EXPECT_EQ(seen.title, "Configuration Kavul");
  EXPECT_EQ(seen.text, shown_message(ERROR_ACCESS_DENIED));
  EXPECT_EQ(window->hint_window(), nullptr);
  move_mouse_away(*window);
  hover();
  wait_for(
      "the hint to show",
      [&] { return window->hint_window() && IsWindowVisible(window->hint_window()); },
      [&] { return wait::name_of(window->hint_window()); });
}

// Memory running out anywhere in a move to a screen of another density,
// while the new fonts are made or once they are, leaves the window at its
// density as it was, every control in its place with a font that still
// exists; the next move lays it out.
TEST_F(ShellTest, MemoryRunningOutWhileTheDensityChangesLeavesTheWindowAsItWas) {
  open();
  const int before = window->dpi();
  const int other = before == 144 ? 120 : 144;
  const auto move_to = [&](int dpi) {
    RECT now;
    GetWindowRect(window->handle(), &now);
    SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&now));
  };
  // Each control's place on the screen and font, and whether it is one.
  const auto held = [&] {
    std::string all;
    for (const layout::Placement& place : layout::k_placements) {
      const HWND child = of((*form).*place.control);
      RECT r;
      GetWindowRect(child, &r);
      const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(child, WM_GETFONT, 0, 0));
      all += ((*form).*place.control).name() + " " + std::to_string(r.left) + "," +
             std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + " font " +
             std::to_string(reinterpret_cast<std::uintptr_t>(font)) +
             (GetObjectType(font) == OBJ_FONT ? "" : " (gone)") + "\n";
    }
    return all;
  };
  // The first allocation of the move, and each from the last the new fonts
  // make on.
  const unsigned fonts_made = allocations_during([&] { WindowFonts fonts(*form, other); });
  const unsigned moved = allocations_during([&] { move_to(other); });
  move_to(before);
  ASSERT_GT(fonts_made, 0u);
  std::vector<unsigned> failing = {0};
  for (unsigned n = fonts_made - 1; n < moved; ++n) failing.push_back(n);
  for (unsigned n : failing) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(moved));
    const std::string was = held();
    ErrorBox seen;
    {
      ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
      fail_allocation_after(n);
      move_to(other);
    }
    EXPECT_FALSE(call_off_failing_allocation()) << "the allocation failed";
    EXPECT_EQ(seen.text, "Not enough memory.");
    EXPECT_EQ(window->dpi(), before);
    EXPECT_EQ(held(), was);
  }
  move_to(other);
  EXPECT_EQ(window->dpi(), other);
  EXPECT_EQ(held().find("(gone)"), std::string::npos) << held();
}

}  // namespace
