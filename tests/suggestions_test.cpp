// What the fields suggest: which windows the title field offers, against a
// fake of the system's calls (what Wine cannot show, cloaking, and what only
// a busy system shows, a title that changes while it is read), and which
// titles and paths are offered, in what order, in a fake code page.
#include "suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t k_own_process = 10;
constexpr std::int32_t k_invalid_argument = static_cast<std::int32_t>(0x80070057);  // E_INVALIDARG

// A window as the calls see it. Its title turns into the next of `titles`
// right after its length is asked, as a title that changes meanwhile does.
struct FakeWindow {
  std::uint32_t process = 20;
  bool visible = true;
  std::uint32_t extended_style = 0;
  std::int32_t cloak_result = 0;  // S_OK
  std::uint32_t cloaked = 0;
  std::vector<std::wstring> titles = {L"Bloc-notes"};
  std::size_t now = 0;
  int title_reads = 0;  // calls that read the title or its length
};

FakeWindow& fake(void* window) { return *static_cast<FakeWindow*>(window); }

const suggestions::Calls k_calls{
    [](void* window) { return fake(window).process; },
    [](void* window) { return fake(window).visible; },
    [](void* window) { return fake(window).extended_style; },
    [](void* window, std::uint32_t* cloaked) {
      *cloaked = fake(window).cloaked;
      return fake(window).cloak_result;
    },
    [](void* window) {
      FakeWindow& w = fake(window);
      ++w.title_reads;
      const int length = static_cast<int>(w.titles[w.now].size());
      if (w.now + 1 < w.titles.size()) ++w.now;
      return length;
    },
    // As GetWindowTextW: as much as the room holds, ended with a zero.
    [](void* window, wchar_t* text, int size) {
      FakeWindow& w = fake(window);
      ++w.title_reads;
      const std::wstring& title = w.titles[w.now];
      const std::size_t copied = std::min(title.size(), static_cast<std::size_t>(size - 1));
      std::copy_n(title.begin(), copied, text);
      text[copied] = L'\0';
      return static_cast<int>(copied);
    },
};

suggestions::Calls without_window_manager() {
  suggestions::Calls calls = k_calls;
  calls.cloaked = nullptr;
  return calls;
}

struct Case {
  const char* what;
  FakeWindow window;
  std::optional<std::wstring> offered;
  bool window_manager = true;
};

std::vector<Case> cases() {
  const std::wstring long_title(3000, L'x');
  std::vector<Case> all = {
      {"another program's window", {}, L"Bloc-notes"},
      {"a window of this program", {.process = k_own_process}, std::nullopt},
      {"a hidden window", {.visible = false}, std::nullopt},
      {"a tool window", {.extended_style = 0x80 | 0x100}, std::nullopt},
      {"a window with other extended styles", {.extended_style = 0x100 | 0x40000}, L"Bloc-notes"},
      {"a cloaked window", {.cloaked = 2}, std::nullopt},
      {"a window cloaked by its program", {.cloaked = 1}, std::nullopt},
      {"a system that knows no cloaking (Windows 7)",
       {.cloak_result = k_invalid_argument, .cloaked = 1},
       L"Bloc-notes"},
      {"a system without a window manager library", {.cloaked = 1}, L"Bloc-notes", false},
      {"a window without a title", {.titles = {L""}}, std::nullopt},
      {"a title of 3000 characters", {.titles = {long_title}}, long_title},
      {"a title that grows while it is read",
       {.titles = {L"Jeu", L"Jeu - niveau 2"}},
       L"Jeu - niveau 2"},
      {"a title that shrinks while it is read", {.titles = {L"Jeu - niveau 2", L"Jeu"}}, L"Jeu"},
  };
  return all;
}

TEST(SuggestedWindows, OnlyWindowsTheUserSeesAreOfferedWithTheirWholeTitles) {
  FakeWindow shell;
  for (Case c : cases()) {
    SCOPED_TRACE(c.what);
    const suggestions::Calls calls = c.window_manager ? k_calls : without_window_manager();
    EXPECT_EQ(suggestions::window_title(&c.window, k_own_process, &shell, calls), c.offered);
  }
  EXPECT_EQ(suggestions::window_title(&shell, k_own_process, &shell, k_calls), std::nullopt)
      << "the desktop";
}

// Reading a title of this process's windows would send them a message: of
// them nothing is read.
TEST(SuggestedWindows, NoTitleIsReadOfThisProgramsWindows) {
  FakeWindow own{.process = k_own_process};
  FakeWindow shell;
  suggestions::window_title(&own, k_own_process, &shell, k_calls);
  EXPECT_EQ(own.title_reads, 0);
  suggestions::window_title(&shell, k_own_process, &shell, k_calls);
  EXPECT_EQ(shell.title_reads, 0);
}

TEST(FolderEntry, TheFolderItsParentAndHiddenEntriesAreLeftOut) {
  EXPECT_TRUE(suggestions::folder_entry(L"Jeux", false));
  EXPECT_TRUE(suggestions::folder_entry(L".config", false));
  EXPECT_FALSE(suggestions::folder_entry(L".", false));
  EXPECT_FALSE(suggestions::folder_entry(L"..", false));
  EXPECT_FALSE(suggestions::folder_entry(L"Jeux", true));
}

// A code page of the first 256 characters, which stands "?" for any other,
// and fails on a text that holds U+FFFF.
int fake_to_bytes(unsigned, std::uint32_t, const wchar_t* text, int length, char* bytes, int size,
                  const char*, int*) {
  for (int i = 0; i < length; ++i) {
    if (text[i] == L'\xFFFF') return 0;
    if (i < size) bytes[i] = text[i] < 0x100 ? static_cast<char>(text[i]) : '?';
  }
  return length;
}
int fake_to_text(unsigned, std::uint32_t, const char* bytes, int length, wchar_t* text, int size) {
  for (int i = 0; i < length && i < size; ++i) text[i] = static_cast<unsigned char>(bytes[i]);
  return length;
}
const code_page::Conversions k_latin{fake_to_bytes, fake_to_text};

TEST(Storable, OnlyTextsTheCodePageHoldsExactlyAreOffered) {
  EXPECT_TRUE(code_page::storable(L"\u00C9t\u00E9 - Jeu", 1252, k_latin));
  EXPECT_FALSE(code_page::storable(L"\u65E5\u672C", 1252, k_latin))
      << "held only as question marks";
  EXPECT_FALSE(code_page::storable(L"a\xFFFF", 1252, k_latin))
      << "a conversion that fails throws not";
}

TEST(SuggestedTitles, StorableTitlesEachOnceInOrder) {
  const std::vector<std::wstring> raw = {L"Jeu", L"\u65E5\u672C", L"Bloc-notes",
                                         L"Jeu", L"a\xFFFF",      L"\u00C9t\u00E9"};
  const std::vector<std::wstring> offered = {L"Bloc-notes", L"Jeu", L"\u00C9t\u00E9"};
  EXPECT_EQ(suggestions::titles(raw, 1252, k_latin), offered);
}

TEST(SuggestedPaths, StorableEntriesAsFullPathsInTheOrderListed) {
  const std::vector<suggestions::FolderEntry> entries = {
      {L"."}, {L".."}, {L"Jeux"}, {L"\u65E5\u672C"}, {L"cach\u00E9", true}, {L"Aide.txt"}};
  const std::vector<std::wstring> offered = {L"C:\\Jeux", L"C:\\Aide.txt"};
  EXPECT_EQ(suggestions::paths(L"C:\\", entries, 1252, k_latin), offered);
}

}  // namespace
