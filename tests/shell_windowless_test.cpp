// The shell's parts that make no window and do not depend on the screen:
// run once, in the base prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "application.h"
#include "entry_fault.h"
#include "error_of.h"
#include "failing_allocation.h"
#include "fake_platform.h"
#include "font_choice.h"
#include "layout.h"
#include "temp_dir.h"
#include "win32_platform.h"
#include "window_text.h"

namespace {

TEST(WindowOrigin, MovesUpAndLeftOnlyAsFarAsTheWorkAreaNeeds) {
  struct Case {
    int width, height, right, bottom;
    layout::Point origin;
  };
  const Case cases[] = {
      {474, 413, 1280, 994, {192, 114}},  // fits at its place
      {942, 813, 1024, 738, {82, 0}},     // 192 pixels per inch on 1024 by 768
      {942, 300, 1024, 738, {82, 114}},   // too wide only
      {1100, 900, 1024, 738, {0, 0}},     // larger than the work area
  };
  for (const Case& c : cases) {
    const layout::Point o = layout::window_origin(c.width, c.height, 0, 0, c.right, c.bottom);
    EXPECT_EQ(o.x, c.origin.x) << c.width << "x" << c.height;
    EXPECT_EQ(o.y, c.origin.y) << c.width << "x" << c.height;
  }
}

TEST(OpenFileDialog, SettingsOfTheBrowseDialog) {
  TOpenDialog dialog;
  dialog.file_name = "C:\\Jeux\\old.exe";
  OpenFileRequest request;
  prepare_open_file(dialog, nullptr, request);
  const OPENFILENAMEW& ofn = request.ofn;
  EXPECT_EQ(std::wstring(ofn.lpstrFilter, 20), std::wstring(L"Application\0*.exe\0\0", 20));
  const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                      OFN_NONETWORKBUTTON | OFN_ENABLESIZING | OFN_EXPLORER;
  EXPECT_EQ(ofn.Flags, flags);
  EXPECT_EQ(ofn.lpstrTitle, nullptr);
  EXPECT_EQ(ofn.lpstrInitialDir, nullptr);
  EXPECT_STREQ(ofn.lpstrFile, L"C:\\Jeux\\old.exe") << "the last name is offered again";
  EXPECT_GT(ofn.nMaxFile, static_cast<DWORD>(MAX_PATH));
}

// A dialog that cannot run is an error, not a cancel.
TEST(OpenFileDialog, FailureIsAnErrorWithItsCode) {
  OpenFileRequest request;
  prepare_open_file(TOpenDialog{}, nullptr, request);
  request.ofn.lStructSize = 0;
  EXPECT_EQ(error_of([&] { run_open_file(request); }), "The file dialog failed with error 0x0001");
}

// After the start's restriction, a DLL in the current folder is no longer
// found; the system's still are. In a process of its own, as the
// restriction holds for the rest of the run: the exit code says which
// failed (1: found before it; 2: found after it; 4: a system DLL not found).
TEST(DllSearch, TheCurrentFolderIsLeftOut) {
  TempDir dir;
  char system[MAX_PATH] = {};
  GetSystemDirectoryA(system, MAX_PATH);
  ASSERT_TRUE(CopyFileA((std::string(system) + "\\msimg32.dll").c_str(),
                        dir.file("kavulplanted.dll").c_str(), FALSE));
  EXPECT_EXIT(
      {
        SetCurrentDirectoryA(dir.file("").c_str());
        const HMODULE planted = LoadLibraryA("kavulplanted.dll");
        int failed = planted ? 0 : 1;
        FreeLibrary(planted);
        restrict_dll_search();
        if (LoadLibraryA("kavulplanted.dll")) failed |= 2;
        if (!LoadLibraryA("comdlg32.dll")) failed |= 4;
        std::exit(failed);
      },
      ::testing::ExitedWithCode(0), "");
}

// Fonts chosen while memory runs out, at each of the choice's allocations,
// leave no GDI object behind: with room left for fewer fonts than the
// choice has allocations, the next choice still makes its fonts.
TEST(WindowFonts, MemoryRunningOutLeavesNoFontBehind) {
  FakePlatform platform;
  const Tfrm_principal form(platform, platform.settings_file());
  constexpr std::size_t k_room = 32;
  std::vector<HFONT> taken;
  while (HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, "Arial")) {
    taken.push_back(font);
  }
  for (std::size_t i = 0; i < k_room && !taken.empty(); ++i) {
    DeleteObject(taken.back());
    taken.pop_back();
  }
  unsigned failures = 0;
  for (unsigned n = 0;; ++n, ++failures) {
    fail_allocation_after(n);
    try {
      const WindowFonts fonts(form, 144);
    } catch (const std::bad_alloc&) {
    }
    if (call_off_failing_allocation()) break;  // chosen without failing
  }
  bool made = false;
  {
    const WindowFonts fonts(form, 144);
    made = fonts.regular() && fonts.bold() && realised(fonts.regular()).height > 0;
  }
  for (HFONT font : taken) DeleteObject(font);
  EXPECT_GT(failures, k_room);
  EXPECT_TRUE(made) << "after " << failures << " failures";
}

}  // namespace
