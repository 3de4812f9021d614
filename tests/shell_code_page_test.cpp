// Texts and paths in the system's code page: typed, pasted and browsed to,
// as the settings file stores them.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "settings_path.h"
#include "shell_fixture.h"
#include "window_text.h"

namespace {

using namespace shell_fixture;

// Typed or pasted, a title the code page holds reaches the form whole and
// is saved as its bytes in the code page; one it lacks stays in the window
// as typed, and is never taken for whole.
TEST_F(ShellTest, TypedTextReachesTheFormAndIsSavedAsItIs) {
  const CodePageCase& code_page = this_code_page();
  open();
  click(form->txt_titre);
  input::type(code_page.lacked);
  wait_handled();
  EXPECT_FALSE(form->txt_titre.whole());
  EXPECT_EQ(input::wide_text_of(of(form->txt_titre)), code_page.lacked);

  SendMessageW(of(form->txt_titre), EM_SETSEL, 0, -1);
  input::paste(code_page.held);
  wait_handled();
  EXPECT_EQ(form->txt_titre.text(), code_page.held_bytes);
  EXPECT_TRUE(form->txt_titre.whole());
  EXPECT_EQ(input::wide_text_of(of(form->txt_titre)), code_page.held);
  form->txt_width.set_text("0");
  form->txt_height.set_text("0");
  window->dispatch([] {});
  click(form->cmd_valider);
  ASSERT_EQ(platform.terminations, 1);
  EXPECT_NE(file_bytes(platform.path).find("Title=" + code_page.held_bytes + "\r\n"),
            std::string::npos);
  wchar_t read[256] = {};
  GetPrivateProfileStringW(L"Window", L"Title", L"", read, 256,
                           std::filesystem::path(platform.path).c_str());
  EXPECT_EQ(std::wstring(read), code_page.held);
  std::printf("code page %u: title \"%s\" saved as %zu bytes, read back as \"%s\"\n", GetACP(),
              utf8(code_page.held).c_str(), code_page.held_bytes.size(), utf8(read).c_str());
}

// The file name box of the open-file dialog.
constexpr int k_file_name_box = 0x47C;

std::wstring dialog_file_name(HWND dialog) {
  wchar_t name[MAX_PATH] = {};
  GetDlgItemTextW(dialog, k_file_name_box, name, MAX_PATH);
  return name;
}

void choose_in_dialog(HWND dialog, const std::wstring& path) {
  SetDlgItemTextW(dialog, k_file_name_box, path.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// Through the real open-file dialog: a chosen file lands in the field as a
// path that names it in the code page (the path itself when the code page
// holds it, else its short form), the next opening offers it, and the
// keyboard comes back to the button.
TEST_F(ShellTest, BrowsingPutsAPathThatNamesTheChosenFile) {
  const std::wstring plain = make_file(wide(platform.dir.file("Jeux")) + L"\\jeu.exe");
  const std::wstring far_away =
      make_file(wide(platform.dir.file("games")) + L"\\\u65e5\u672c\\\u6771\u4eac\\jeu.exe");
  const bool held = GetACP() != 1252;  // letters of code page 932, and of UTF-8
  open("[Launcher]\r\nEnabled=Yes\r\n");
  {
    ModalWatcher watcher(window->handle(), [&](HWND d) { choose_in_dialog(d, plain); });
    click(form->cmd_choixfichier);
  }
  wait_keyboard_back();
  EXPECT_EQ(form->txt_nomfichier.text(), platform.dir.file("Jeux") + "\\jeu.exe");
  expect_focus_on(form->cmd_choixfichier);

  std::wstring offered;
  {
    ModalWatcher watcher(window->handle(), [&](HWND d) {
      offered = dialog_file_name(d);
      choose_in_dialog(d, far_away);
    });
    click(form->cmd_choixfichier);
  }
  wait_keyboard_back();
  EXPECT_EQ(offered, L"jeu.exe") << "the last file chosen, in its folder";
  expect_focus_on(form->cmd_choixfichier);

  form->txt_seconde.set_text("0");
  window->dispatch([] {});
  click(form->cmd_valider);
  EXPECT_EQ(platform.terminations, 1);
  wchar_t written[MAX_PATH] = {}, named[MAX_PATH] = {};
  GetPrivateProfileStringW(L"Launcher", L"FileToLaunch", L"", written, MAX_PATH,
                           wide(platform.path).c_str());
  GetLongPathNameW(written, named, MAX_PATH);
  EXPECT_EQ(std::wstring(named), far_away) << utf8(written);
  if (held) {
    EXPECT_EQ(std::wstring(written), far_away) << "saved as it is";
  }
}

// A path's bytes in the code page as the platform reads them.
std::wstring from_acp(const std::string& bytes) {
  wchar_t text[MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, text, MAX_PATH);
  return text;
}

TEST(StorablePath, PathsTheCodePageCanWriteStayAsTheyAre) {
  const CodePageCase& code_page = this_code_page();
  TempDir dir;
  const std::filesystem::path base = dir.file("");
  const std::wstring held = make_file((base / code_page.held / L"jeu.exe").wstring());
  EXPECT_EQ(storable_path(held), dir.file("") + code_page.held_bytes + "\\jeu.exe");
  if (code_page.code_page == CP_UTF8) return;  // no file name is outside it
  const std::wstring lacked = make_file((base / code_page.lacked / L"jeu.exe").wstring());
  const auto stored = storable_path(lacked);
  ASSERT_TRUE(stored.has_value());
  wchar_t named[MAX_PATH] = {};
  GetLongPathNameW(from_acp(*stored).c_str(), named, MAX_PATH);
  EXPECT_EQ(std::wstring(named), lacked) << *stored;
  EXPECT_EQ(storable_path((base / L"missing" / code_page.lacked).wstring()), std::nullopt)
      << "no short path for a file that does not exist";
}

}  // namespace
