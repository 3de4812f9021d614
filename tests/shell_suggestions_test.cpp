// The lists the title and file fields drop down: other programs' window
// titles and the paths of folders.

#include <windows.h>

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entry_fault.h"
#include "screen.h"
#include "shell_fixture.h"
#include "suggestion_field.h"
#include "suggestion_lists.h"

namespace {

using namespace shell_fixture;

// Another program's window with a title, for as long as the test runs.
class OtherProgram {
 public:
  explicit OtherProgram(const std::wstring& title) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring program =
        (std::filesystem::path(self).parent_path() / L"titled_window.exe").wstring();
    std::wstring command = L"\"" + program + L"\" " + title;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    EXPECT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process_.info))
        << "error " << GetLastError();
    // Shown and active in its program, so that it takes the keyboard before
    // the test's window does, not after.
    wait::until(
        "another program's window titled " + utf8(title) + ", active",
        [&] {
          const HWND other = FindWindowW(nullptr, title.c_str());
          return IsWindowVisible(other) && wait::has_keyboard(other);
        },
        [&] { return wait::keyboard_of(FindWindowW(nullptr, title.c_str())); });
    EXPECT_TRUE(IsWindowVisible(FindWindowW(nullptr, title.c_str()))) << utf8(title);
  }

 private:
  // Ended with the test, or as soon as a wait in the constructor fails.
  struct Process {
    PROCESS_INFORMATION info{};
    ~Process() {
      TerminateProcess(info.hProcess, 0);
      WaitForSingleObject(info.hProcess, wait::k_deadline_ms);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
  };
  Process process_;
};

// For the system's code page: the title of another program's window that
// the title field offers, the start typed to find it (in other case where
// the script has case), and one the code page lacks, never offered.
struct TitleCase {
  unsigned code_page;
  std::wstring offered, start, lacked, lacked_start;
};

const TitleCase& this_title_case() {
  static const TitleCase cases[] = {
      {1252, L"Carnet \u2014 brouillon n\u00b03", L"cARNET", L"\u6771\u4eac \u2014 Jeu",
       L"\u6771\u4eac"},
      {932, L"\u30e1\u30e2\u5e33 \u2015 \u4e0b\u66f8\u304d n\u00b03", L"\u30e1\u30e2",
       L"\u00c9t\u00e9 \u2014 Jeu", L"\u00c9t"},
      {65001, L"Carnet \u2014 brouillon n\u00b03", L"cARNET", L"", L""},
  };
  for (const TitleCase& c : cases) {
    if (c.code_page == GetACP()) return c;
  }
  ADD_FAILURE() << "no case for code page " << GetACP();
  return cases[0];
}

class SuggestionFieldTest : public ShellTest {
 public:
  // The list that drops down under a field: a window of our thread beside
  // the main window and the hint, showing.
  HWND suggestion_list() {
    struct Search {
      HWND main, hint, found = nullptr;
    } search{window->handle(), window->hint()};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
          auto& s = *reinterpret_cast<Search*>(param);
          if (hwnd != s.main && hwnd != s.hint && IsWindowVisible(hwnd)) s.found = hwnd;
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }
  // Waits for the list to show.
  bool list_shows() {
    wait_for(
        "the suggestion list to show", [&] { return suggestion_list(); },
        [&] {
          return "the list " + wait::name_of(suggestion_list()) + ", focus " +
                 wait::name_of(GetFocus());
        });
    return suggestion_list() != nullptr;
  }
  // Whether the list shows once the window has handled the input sent.
  bool list_shows_once_handled() {
    wait_handled();
    return suggestion_list() != nullptr;
  }
  std::wstring text(const Control& c) { return input::wide_text_of(of(c)); }
  // Opens the window on `file` while another program shows a window with
  // the title the title field offers, and types the start of that title
  // over what the title field holds.
  const TitleCase& type_start_of_offered_title(const std::string& file = "") {
    const TitleCase& titles = this_title_case();
    other_program_ = std::make_unique<OtherProgram>(titles.offered);
    open(file);
    click(form->txt_titre);
    SendMessageW(of(form->txt_titre), EM_SETSEL, 0, -1);
    input::type(titles.start);
    wait_handled();
    return titles;
  }

 private:
  std::unique_ptr<OtherProgram> other_program_;
};

TEST_F(SuggestionFieldTest, TitleFieldOffersTheTitlesOfOtherProgramsWindows) {
  const TitleCase& titles = type_start_of_offered_title();
  ASSERT_TRUE(list_shows());
  EXPECT_EQ(text(form->txt_titre), titles.start) << "nothing taken unasked";
  EXPECT_EQ(GetFocus(), of(form->txt_titre)) << "the list never takes the keyboard";

  // A picture of the list as it drops down, beside the window's others.
  if (const char* folder = std::getenv("KAVUL_SCREENSHOTS")) {
    RECT main, list, both;
    GetWindowRect(window->handle(), &main);
    GetWindowRect(suggestion_list(), &list);
    UnionRect(&both, &main, &list);
    EXPECT_TRUE(png::write(std::string(folder) + "\\title-suggestions.png", grab(both)));
  }

  press(VK_DOWN);
  EXPECT_EQ(text(form->txt_titre), titles.offered);
  press(VK_RETURN);
  EXPECT_FALSE(list_shows_once_handled());
  EXPECT_EQ(text(form->txt_titre), titles.offered);
  EXPECT_EQ(platform.terminations, 0) << "Enter took the item, and pressed no button";

  form->txt_width.set_text("0");
  form->txt_height.set_text("0");
  window->dispatch([] {});
  click(form->cmd_valider);
  ASSERT_EQ(platform.terminations, 1);
  wchar_t saved[256] = {};
  GetPrivateProfileStringW(L"Window", L"Title", L"", saved, 256, wide(platform.path).c_str());
  EXPECT_EQ(std::wstring(saved), titles.offered);
}

TEST_F(SuggestionFieldTest, NoListForAStartNothingMatches) {
  const TitleCase& titles = this_title_case();
  OtherProgram other(titles.offered);
  std::unique_ptr<OtherProgram> lacking;
  if (!titles.lacked.empty()) lacking = std::make_unique<OtherProgram>(titles.lacked);
  open();
  click(form->txt_titre);
  input::type(L"zzq");
  EXPECT_FALSE(list_shows_once_handled());
  press(VK_DOWN);
  EXPECT_EQ(text(form->txt_titre), L"zzq");
  if (lacking) {
    SendMessageW(of(form->txt_titre), EM_SETSEL, 0, -1);
    press(VK_DELETE);
    input::type(titles.lacked_start);
    EXPECT_FALSE(list_shows_once_handled())
        << "a title the settings file cannot hold is not offered";
  }
}

TEST_F(SuggestionFieldTest, EscapeClosesTheListAndPutsBackTheTextAsTyped) {
  const TitleCase& titles = type_start_of_offered_title("[Window]\r\nTitle=Ancien titre\r\n");
  ASSERT_TRUE(list_shows());
  press(VK_DOWN);
  press(VK_ESCAPE);
  EXPECT_FALSE(list_shows_once_handled());
  EXPECT_EQ(text(form->txt_titre), titles.start);
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_TRUE(IsWindowVisible(window->handle()));
  press(VK_ESCAPE);  // no list: inert, as always
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_EQ(text(form->txt_titre), titles.start);
}

TEST_F(SuggestionFieldTest, FileFieldCompletesPaths) {
  const std::filesystem::path folder = std::filesystem::path(platform.dir.file("")) / L"Jeux Kavul";
  std::filesystem::create_directories(folder);
  open("[Launcher]\r\nEnabled=Yes\r\n");
  click(form->txt_nomfichier);
  const std::wstring start = folder.wstring().substr(0, folder.wstring().size() - 3);
  input::type(start);
  wait_handled();
  ASSERT_TRUE(list_shows());
  EXPECT_EQ(text(form->txt_nomfichier), start);
  press(VK_DOWN);
  EXPECT_EQ(text(form->txt_nomfichier), folder.wstring());
  press(VK_RETURN);
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_EQ(form->txt_nomfichier.text(), platform.dir.file("") + "Jeux Kavul");
}

// Enter while the list shows and no item is chosen closes the list and
// takes nothing; the question a dialog asks of the field's keys, whoever
// asks it, changes nothing.
TEST_F(SuggestionFieldTest, EnterWithoutAnItemClosesTheListAndAskingTheKeysChangesNothing) {
  const TitleCase& titles = type_start_of_offered_title();
  ASSERT_TRUE(list_shows());
  MSG enter{of(form->txt_titre), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  const LRESULT code =
      SendMessageW(of(form->txt_titre), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
  EXPECT_TRUE(code & DLGC_WANTMESSAGE) << "Enter is the list's while it shows";
  EXPECT_TRUE(list_shows_once_handled()) << "asking closed the list";
  press(VK_RETURN);
  EXPECT_FALSE(list_shows_once_handled());
  EXPECT_EQ(text(form->txt_titre), titles.start);
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_TRUE(IsWindowVisible(window->handle()));
}

// An error while the windows are listed stops the listing and fails that
// reset; the next one lists them.
TEST(SuggestionList, AnErrorWhileListingTheWindowsFailsThatReset) {
  const TitleCase& titles = this_title_case();
  OtherProgram other(titles.offered);
  IEnumString* list = new_suggestion_list(Suggestions::window_titles);
  ASSERT_NE(list, nullptr);
  const std::pair<std::function<void()>, HRESULT> raised[] = {
      {raising("Fault in the listing"), E_FAIL},
      {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
  };
  for (const auto& [raise, result] : raised) {
    EntryFault fault(Entry::window_titles, 0, raise);
    EXPECT_EQ(list->Reset(), result);
    EXPECT_TRUE(fault.fired());
  }
  ASSERT_EQ(list->Reset(), S_OK);
  std::vector<std::wstring> offered;
  LPOLESTR item = nullptr;
  while (list->Next(1, &item, nullptr) == S_OK) {
    offered.emplace_back(item);
    CoTaskMemFree(item);
  }
  EXPECT_NE(std::find(offered.begin(), offered.end(), titles.offered), offered.end());
  list->Release();
}

// The names of our properties a window still has after its last message
// (WM_NCDESTROY), seen by a hook on this thread while it lives.
class PropertiesLeftAtTheEnd {
 public:
  PropertiesLeftAtTheEnd()
      : hook_(SetWindowsHookExW(WH_CALLWNDPROCRET, seen, nullptr, GetCurrentThreadId())) {
    EXPECT_NE(hook_, nullptr);
    watching_ = this;
  }
  ~PropertiesLeftAtTheEnd() {
    UnhookWindowsHookEx(hook_);
    watching_ = nullptr;
  }
  PropertiesLeftAtTheEnd(const PropertiesLeftAtTheEnd&) = delete;
  PropertiesLeftAtTheEnd& operator=(const PropertiesLeftAtTheEnd&) = delete;

  void watch(HWND hwnd) { watched_.insert(hwnd); }
  // Each window watched whose last message came, with the names it kept.
  std::map<HWND, std::vector<std::wstring>> ended;

 private:
  static LRESULT CALLBACK seen(int code, WPARAM wparam, LPARAM lparam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
    PropertiesLeftAtTheEnd* self = watching_;
    if (code == HC_ACTION && self && message->message == WM_NCDESTROY &&
        self->watched_.count(message->hwnd)) {
      std::vector<std::wstring>& names = self->ended[message->hwnd];
      EnumPropsExW(
          message->hwnd,
          [](HWND, LPWSTR name, HANDLE, ULONG_PTR found) CALLBACK -> BOOL {
            if (!IS_INTRESOURCE(name) && std::wstring(name).rfind(L"Kavul", 0) == 0) {
              reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(name);
            }
            return TRUE;
          },
          reinterpret_cast<LPARAM>(&names));
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
  }

  static inline PropertiesLeftAtTheEnd* watching_ = nullptr;
  HHOOK hook_;
  std::set<HWND> watched_;
};

// Once the system's autocompletion has been set up in a field, the field
// still goes with none of our properties on it, as Windows asks of every
// property, whatever procedure the autocompletion puts back when it goes.
TEST_F(SuggestionFieldTest, TheFieldsGoWithoutOurProperties) {
  open("[Launcher]\r\nEnabled=Yes\r\n");
  PropertiesLeftAtTheEnd properties;
  for (const Control* field : {&form->txt_titre, &form->txt_nomfichier}) {
    click(*field);
    press(VK_END);  // sets the autocompletion up
    properties.watch(of(*field));
  }
  close();
  ASSERT_EQ(properties.ended.size(), 2u) << "both fields' last messages seen";
  for (const auto& [field, names] : properties.ended) {
    EXPECT_EQ(names, std::vector<std::wstring>{}) << "left on field " << field;
  }
}

}  // namespace
