// The program itself: started as its own process beside a prepared settings
// file, driven through its window from outside, until it exits.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "layout.h"
#include "temp_dir.h"
#include "win32_input.h"

namespace {

const char* g_program = nullptr;  // KavulConfig.exe, from the command line

struct Search {
  DWORD process;
  HWND found;
};

BOOL CALLBACK match_window(HWND hwnd, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  char name[64] = {};
  GetClassNameA(hwnd, name, sizeof name);
  if (owner != search->process || std::string(name) != "Tfrm_principal" || !IsWindowVisible(hwnd)) {
    return TRUE;
  }
  search->found = hwnd;
  return FALSE;
}

HWND find_main_window(DWORD process) {
  Search search{process, nullptr};
  for (int i = 0; i < 200 && !search.found; ++i) {
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    if (!search.found) Sleep(50);
  }
  return search.found;
}

// A control's window, found by its row in the layout: the rows of a group
// box follow it, up to the next group box or the form's buttons.
HWND control(HWND main, const std::string& name) {
  std::string container;
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    const std::string row = layout::k_placements[i].name;
    if (row == "cmd_valider") container.clear();
    if (row == name) {
      const HWND parent = container.empty() ? main : control(main, container);
      return GetDlgItem(parent, layout::k_first_id + static_cast<int>(i));
    }
    if (row.rfind("groupe_", 0) == 0) container = row;
  }
  return nullptr;
}

TEST(Program, TypicalEventFromFileToExit) {
  ASSERT_NE(g_program, nullptr) << "usage: app_tests PATH\\KavulConfig.exe";
  TempDir dir;
  const std::string exe = dir.file("KavulConfig.exe");
  ASSERT_TRUE(CopyFileA(g_program, exe.c_str(), FALSE));
  put_file(dir.file("Kavul.ini"),
           "; kept\r\n[Window]\r\nTitle=Sans titre - Bloc-notes\r\nWidth=800\r\nHeight=600\r\n"
           "MostTopLeft=No\r\n[Launcher]\r\nEnabled=No\r\n");

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::string command = "\"" + exe + "\"";
  ASSERT_TRUE(CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             nullptr, &startup, &process))
      << GetLastError();
  // Ends the program if the test stops before it exits by itself.
  struct Ender {
    HANDLE process;
    ~Ender() {
      if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) TerminateProcess(process, 99);
      CloseHandle(process);
    }
  } ender{process.hProcess};
  CloseHandle(process.hThread);
  WaitForInputIdle(process.hProcess, 10000);
  const HWND main = find_main_window(process.dwProcessId);
  ASSERT_NE(main, nullptr);
  RECT outer;
  GetWindowRect(main, &outer);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 114);
  EXPECT_EQ(input::text_of(control(main, "txt_titre")), "Sans titre - Bloc-notes");
  EXPECT_EQ(input::text_of(control(main, "txt_width")), "800");

  SetForegroundWindow(main);
  Sleep(200);
  input::click(control(main, "chk_pleinecran"));
  Sleep(300);
  EXPECT_EQ(SendMessageA(control(main, "chk_hautgauche"), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(control(main, "chk_hautgauche")));
  EXPECT_FALSE(IsWindowEnabled(control(main, "txt_width")));

  input::click(control(main, "cmd_valider"));
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);

  const auto key = [&](const char* section, const char* name) {
    char value[256] = {};
    GetPrivateProfileStringA(section, name, "<absent>", value, sizeof value,
                             dir.file("Kavul.ini").c_str());
    return std::string(value);
  };
  EXPECT_EQ(key("Window", "Title"), "Sans titre - Bloc-notes");
  EXPECT_EQ(key("Window", "Width"), "0");
  EXPECT_EQ(key("Window", "Height"), "0");
  EXPECT_EQ(key("Window", "Maximize"), "Yes");
  EXPECT_EQ(key("Window", "ShowTitleBar"), "Yes");
  EXPECT_EQ(key("Window", "MostTopLeft"), "Yes");
  EXPECT_EQ(key("Window", "AddIconsWindow"), "No");
  EXPECT_EQ(key("Launcher", "Enabled"), "No");
  EXPECT_EQ(key("Launcher", "FileToLaunch"), "");
  EXPECT_EQ(key("Launcher", "FileParameter"), "");
  EXPECT_EQ(key("Launcher", "TimeBeforeResizing"), "0");
  EXPECT_EQ(file_bytes(dir.file("Kavul.ini")).rfind("; kept", 0), 0u) << "other lines stay";
}

// What the executable carries: its manifest, its version and its icon.
TEST(Program, ResourcesOfTheExecutable) {
  ASSERT_NE(g_program, nullptr);
  const HMODULE module = LoadLibraryExA(g_program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(found, nullptr) << "manifest";
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                             SizeofResource(module, found));
  for (const char* part :
       {"name=\"Application\"", "version=\"1.0.0.0\"", "processorArchitecture=\"X86\"",
        "type=\"win32\"", "level=\"requireAdministrator\"", "uiAccess=\"false\""}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos) << "the classic look";
  EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14)), nullptr) << "icon";
  FreeLibrary(module);

  DWORD ignored = 0;
  std::string info(GetFileVersionInfoSizeA(g_program, &ignored), '\0');
  ASSERT_TRUE(GetFileVersionInfoA(g_program, 0, static_cast<DWORD>(info.size()), info.data()));
  char* description = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040C04E4\\FileDescription",
                             reinterpret_cast<void**>(&description), &length));
  EXPECT_STREQ(description, "Configuration Kavul");
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) g_program = argv[1];
  return RUN_ALL_TESTS();
}
