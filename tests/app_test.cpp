// The program itself: started as its own process beside a prepared settings
// file, driven through its window from outside, until it exits.
#include <windows.h>

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "layout.h"
#include "process.h"
#include "process_window.h"
#include "resizer_run.h"
#include "temp_dir.h"
#include "wait.h"
#include "win32_input.h"
#include "window_kind.h"

namespace {

const char* g_program = nullptr;        // KavulConfig.exe, from the command line
const char* g_titled_window = nullptr;  // titled_window.exe, from the command line
const char* g_resizer = nullptr;        // Kavul.exe, from the command line

// The first window of a new prefix also starts its desktop.
HWND find_main_window(DWORD process) {
  HWND found = nullptr;
  wait::until(
      "the program's window to show",
      [&] { return found = shown_window_of(process, k_main_window_class); },
      [&] { return "its shown window " + wait::name_of(shown_window_of(process)); });
  return found;
}

// Whether the keyboard of the window's thread is in that window: it is
// active, and the focus is on one of its controls.
bool keyboard_in(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
         info.hwndActive == window && IsChild(window, info.hwndFocus);
}

// A control's window in the program: the child of its container's window
// whose identifier is its row's in the layout.
HWND control(HWND main, components::Member member) {
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    if (layout::k_placements[i].control != member) continue;
    const components::Member container = components::row_of(member)->container;
    const HWND parent = container ? control(main, container) : main;
    return GetDlgItem(parent, layout::k_first_id + static_cast<int>(i));
  }
  return nullptr;
}

// The program's copy in the folder of a settings file, with that file's
// bytes where there are any.
std::filesystem::path program_beside(const std::filesystem::path& ini,
                                     const std::string& settings) {
  std::filesystem::create_directories(ini.parent_path());
  const std::filesystem::path exe = ini.parent_path() / L"KavulConfig.exe";
  EXPECT_TRUE(CopyFileW(std::filesystem::path(g_program).c_str(), exe.c_str(), FALSE));
  if (!settings.empty()) std::ofstream(ini, std::ios::binary) << settings;
  return exe;
}

// The program started in a folder of its own, beside the settings file the
// test prepares; ended with the test if it does not exit by itself.
class Program {
 public:
  // In a folder of that name inside the test's own, or in the test's own.
  explicit Program(const std::string& settings, const std::wstring& folder = L"")
      : ini(std::filesystem::path(dir.file("")) / folder / L"Kavul.ini"),
        process_(program_beside(ini, settings)) {
    WaitForInputIdle(process_.handle(), wait::k_deadline_ms);
    main = find_main_window(process_.id());
    EXPECT_NE(main, nullptr);
    SetForegroundWindow(main);
    wait_keyboard_in(main);
  }
  HWND control(components::Member member) const { return ::control(main, member); }
  DWORD process_id() const { return process_.id(); }
  // A click; the test waits for what it does.
  void click(components::Member member) const { input::click(control(member)); }
  // Waits until the program's keyboard is in `window`.
  void wait_keyboard_in(HWND window) const {
    wait::until(
        "the keyboard in " + wait::name_of(window), [&] { return keyboard_in(window); },
        [&] { return wait::keyboard_of(process_.thread_id()); });
  }
  // Waits until the program has done with the input it was handling: the
  // mouse released, and back in its message loop, the one place where its
  // thread answers a message sent to it. A check box is checked before its
  // click lets the mouse go and runs the form's rule.
  void wait_idle() const {
    wait::until(
        "the program to let the mouse go and answer",
        [&] {
          return !keyboard().hwndCapture && SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL,
                                                                wait::k_deadline_ms, nullptr) != 0;
        },
        [&] { return "mouse held by " + wait::name_of(keyboard().hwndCapture); });
  }
  // The exit code, once the program has ended by itself.
  DWORD exit_code() const {
    wait::until(
        "the program to end", [&] { return process_.ended(); },
        [&] { return "it runs, " + wait::keyboard_of(process_.thread_id()); });
    return process_.exit_code();
  }
  // The window that has the program's keyboard focus, and its active window.
  GUITHREADINFO keyboard() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.thread_id(), &info);
    return info;
  }
  // The same, for a message.
  std::string keyboard_text() const { return wait::keyboard_of(process_.thread_id()); }

  // The value of a key as the platform reads the settings file.
  std::string key(const char* section, const char* name) const {
    wchar_t value[256] = {};
    GetPrivateProfileStringW(std::filesystem::path(section).c_str(),
                             std::filesystem::path(name).c_str(), L"<absent>", value, 256,
                             ini.c_str());
    return std::filesystem::path(value).string();
  }

  TempDir dir;
  const std::filesystem::path ini;
  HWND main = nullptr;

 private:
  // Ended with the test if it has not ended by itself, or as soon as a wait
  // in the constructor fails.
  const Process process_;
};

TEST(Program, TypicalEventFromFileToExit) {
  ASSERT_NE(g_program, nullptr) << "usage: app_tests PATH\\KavulConfig.exe";
  const Program program(
      "; kept\r\n[Window]\r\nTitle=Sans titre - Bloc-notes\r\nWidth=800\r\nHeight=600\r\n"
      "MostTopLeft=No\r\n[Launcher]\r\nEnabled=No\r\n");
  ASSERT_NE(program.main, nullptr);
  RECT outer;
  GetWindowRect(program.main, &outer);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 114);
  EXPECT_EQ(input::text_of(program.control(&Tfrm_principal::txt_titre)), "Sans titre - Bloc-notes");
  EXPECT_EQ(input::text_of(program.control(&Tfrm_principal::txt_width)), "800");

  program.click(&Tfrm_principal::chk_pleinecran);
  const HWND full_screen = program.control(&Tfrm_principal::chk_pleinecran);
  wait::until(
      "the full-screen box to be checked",
      [&] { return SendMessageA(full_screen, BM_GETCHECK, 0, 0) == BST_CHECKED; },
      [&] {
        return std::to_string(SendMessageA(full_screen, BM_GETCHECK, 0, 0)) + " (BM_GETCHECK), " +
               program.keyboard_text();
      });
  program.wait_idle();
  EXPECT_EQ(SendMessageA(program.control(&Tfrm_principal::chk_hautgauche), BM_GETCHECK, 0, 0),
            BST_CHECKED);
  EXPECT_FALSE(IsWindowEnabled(program.control(&Tfrm_principal::chk_hautgauche)));
  EXPECT_FALSE(IsWindowEnabled(program.control(&Tfrm_principal::txt_width)));

  program.click(&Tfrm_principal::cmd_valider);
  EXPECT_EQ(program.exit_code(), 0u);
  const auto key = [&](const char* section, const char* name) {
    return program.key(section, name);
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
  EXPECT_EQ(file_bytes(program.ini.string()).rfind("; kept", 0), 0u) << "other lines stay";
}

// A write the platform refuses shows the error box over the window, which
// stays open with the keyboard back on "Valider"; "Annuler" then ends the
// program without writing.
TEST(Program, RefusedWriteThenCancel) {
  ASSERT_NE(g_program, nullptr);
  const Program program("");
  ASSERT_NE(program.main, nullptr);
  std::filesystem::create_directory(program.ini);  // a folder where the file should be

  program.click(&Tfrm_principal::cmd_valider);
  HWND box = nullptr;
  wait::until(
      "the error box",
      [&] { return IsWindowVisible(box = FindWindowA("#32770", "Configuration Kavul")); },
      [&] { return "box " + wait::name_of(box) + ", " + program.keyboard_text(); });
  ASSERT_NE(box, nullptr) << "the error box";
  EXPECT_EQ(GetWindow(box, GW_OWNER), program.main);
  EXPECT_EQ(input::text_of(GetDlgItem(box, 0xFFFF)),
            "Unable to write to " + program.ini.string() + ".");
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  wait::until(
      "the box to close", [&] { return !IsWindow(box); }, [&] { return wait::name_of(box); });
  program.wait_keyboard_in(program.main);
  EXPECT_TRUE(IsWindowVisible(program.main));
  const GUITHREADINFO keyboard = program.keyboard();
  EXPECT_EQ(keyboard.hwndActive, program.main);
  EXPECT_EQ(keyboard.hwndFocus, program.control(&Tfrm_principal::cmd_valider));

  program.click(&Tfrm_principal::cmd_annuler);
  EXPECT_EQ(program.exit_code(), 0u);
  EXPECT_TRUE(std::filesystem::is_empty(program.ini)) << "nothing written";
}

// The program's folder is named with letters the code page lacks: it still
// finds the settings file beside it, by the folder's short name, and saves
// it there.
TEST(Program, FolderNamedOutsideTheCodePageKeepsItsSettingsFile) {
  ASSERT_NE(g_program, nullptr);
  ASSERT_EQ(GetACP(), 1252u);
  const Program program("[Window]\r\nTitle=Mon jeu\r\nWidth=640\r\n", L"\u6771\u4eac");
  ASSERT_NE(program.main, nullptr);
  EXPECT_EQ(input::text_of(program.control(&Tfrm_principal::txt_titre)), "Mon jeu");
  EXPECT_EQ(input::text_of(program.control(&Tfrm_principal::txt_width)), "640");
  program.click(&Tfrm_principal::cmd_valider);
  EXPECT_EQ(program.exit_code(), 0u);
  EXPECT_EQ(program.key("Window", "Title"), "Mon jeu");
  EXPECT_EQ(program.key("Window", "Height"), "0");
  EXPECT_EQ(program.key("Launcher", "TimeBeforeResizing"), "0");
}

// The visible top-level windows of a process, by class name.
std::vector<std::wstring> shown_windows_of(DWORD process) {
  struct Search {
    DWORD process;
    std::vector<std::wstring> classes;
  } search{process, {}};
  EnumWindows(
      [](HWND hwnd, LPARAM param) CALLBACK -> BOOL {
        auto& s = *reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner == s.process && IsWindowVisible(hwnd)) {
          wchar_t name[64] = {};
          GetClassNameW(hwnd, name, 64);
          s.classes.emplace_back(name);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.classes;
}

// The threads a process runs now.
int threads_of(DWORD process) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
    count += entry.th32OwnerProcessID == process;
  }
  CloseHandle(snapshot);
  return count;
}

// Typing the start of another window's title into the title field, and of a
// folder into the file field, opens no window but the program's own and
// starts no thread: the fields are plain fields, which offer nothing.
TEST(Program, TypingIntoTheFieldsOpensNoOtherWindow) {
  ASSERT_NE(g_program, nullptr);
  ASSERT_NE(g_titled_window, nullptr) << "usage: app_tests KavulConfig.exe titled_window.exe";
  const Process other(g_titled_window, L"Kavul test target");
  wait::until(
      "the other program's window", [&] { return FindWindowA(nullptr, "Kavul test target"); },
      [] { return std::string("none"); });

  const Program program("[Launcher]\r\nEnabled=Yes\r\n");
  ASSERT_NE(program.main, nullptr);
  const int threads = threads_of(program.process_id());
  for (const auto& [field, typed] : {std::pair{&Tfrm_principal::txt_titre, L"Kav"},
                                     {&Tfrm_principal::txt_nomfichier, L"C:\\"}}) {
    program.click(field);
    program.wait_keyboard_in(program.main);
    input::type(typed);
    const std::string expected = std::filesystem::path(typed).string();
    wait::until(
        "the typed text in its field",
        [&] { return input::text_of(program.control(field)) == expected; },
        [&] { return input::text_of(program.control(field)); });
    program.wait_idle();
  }
  EXPECT_EQ(shown_windows_of(program.process_id()), std::vector<std::wstring>{k_main_window_class});
  EXPECT_EQ(threads_of(program.process_id()), threads) << "threads after typing";
}

// The dialog box the program's window owns, once it shows with the
// keyboard.
HWND owned_box(const Program& program) {
  HWND box = nullptr;
  wait::until_box_has_keyboard(program.main, box);
  return box;
}

TEST(Program, BrowseDialogGivesTheKeyboardBack) {
  ASSERT_NE(g_program, nullptr);
  const Program program("[Launcher]\r\nEnabled=Yes\r\n");
  ASSERT_NE(program.main, nullptr);
  for (bool keyboard_only : {false, true}) {
    if (keyboard_only) {
      input::key(VK_SPACE);  // the button has the focus
    } else {
      program.click(&Tfrm_principal::cmd_choixfichier);
    }
    const HWND dialog = owned_box(program);
    ASSERT_NE(dialog, nullptr);
    if (keyboard_only) {
      input::key(VK_ESCAPE);
    } else {
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    wait::until(
        "the dialog to close", [&] { return !IsWindow(dialog); },
        [&] { return wait::name_of(dialog); });
    program.wait_keyboard_in(program.main);
    const GUITHREADINFO keyboard = program.keyboard();
    EXPECT_EQ(keyboard.hwndActive, program.main);
    EXPECT_EQ(keyboard.hwndFocus, program.control(&Tfrm_principal::cmd_choixfichier));
  }
}

// The version Windows shows: the project's, in four numbers.
const std::string k_version = std::to_string(KAVUL_VERSION_MAJOR) + "." +
                              std::to_string(KAVUL_VERSION_MINOR) + "." +
                              std::to_string(KAVUL_VERSION_PATCH) + ".0";

// A string of the version resource's French block.
std::string version_string(const std::string& info, const std::string& name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = "\\StringFileInfo\\040C04E4\\" + name;
  if (!VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return "<absent>";
  }
  return value;
}

// A window setting of the manifest, as the system reads it from the
// activation context made of it.
std::wstring window_setting(HANDLE context, const wchar_t* space, const wchar_t* name) {
  wchar_t value[64] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, context, space, name, value, 64, &written)) return L"<absent>";
  return value;
}

// An executable's manifest, as its file holds it and as the system reads
// it, and its icon: the assembly's name, the execution level it asks for,
// the processor of the file, per-monitor density awareness (v2), the
// systems from Vista to 11, and no themed common controls.
void expect_manifest(const char* program, const std::string& name, const std::string& level,
                     ACTCTX_REQUESTED_RUN_LEVEL run_level_expected) {
  SCOPED_TRACE(program);
  const HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  ASSERT_NE(found, nullptr) << "manifest";
  const std::string manifest(static_cast<const char*>(LockResource(LoadResource(module, found))),
                             SizeofResource(module, found));
  // The manifest names the processor of the executable, as the system reads
  // it from the file: Windows matches the two.
  DWORD binary_type = 0;
  ASSERT_TRUE(GetBinaryTypeA(program, &binary_type));
  ASSERT_TRUE(binary_type == SCS_32BIT_BINARY || binary_type == SCS_64BIT_BINARY) << binary_type;
  const std::string architecture = binary_type == SCS_64BIT_BINARY ? "amd64" : "X86";
  for (const std::string& part :
       {"name=\"" + name + "\"", "version=\"" + k_version + "\"",
        "processorArchitecture=\"" + architecture + "\"", std::string("type=\"win32\""),
        "level=\"" + level + "\"", std::string("uiAccess=\"false\"")}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos)
      << "no dependency on the themed common controls";
  EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14)), nullptr) << "icon";
  FreeLibrary(module);

  // The manifest as the system reads it: the activation context made of it.
  ACTCTXA request{};
  request.cbSize = sizeof request;
  request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  request.lpSource = program;
  request.lpResourceName = MAKEINTRESOURCEA(1);
  const HANDLE context = CreateActCtxA(&request);
  ASSERT_NE(context, INVALID_HANDLE_VALUE) << GetLastError();
  EXPECT_EQ(window_setting(context, L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                           L"dpiAwareness"),
            L"PerMonitorV2, PerMonitor")
      << "per-monitor v2, and per-monitor where v2 is not known (Windows 10 1607)";
  EXPECT_EQ(window_setting(context, L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                           L"dpiAware"),
            L"true/pm");
  ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION run_level{};
  SIZE_T size = 0;
  EXPECT_TRUE(QueryActCtxW(0, context, nullptr, RunlevelInformationInActivationContext, &run_level,
                           sizeof run_level, &size));
  EXPECT_EQ(run_level.RunLevel, run_level_expected);
  EXPECT_EQ(run_level.UiAccess, 0u);
  // Within it, no window class is redirected: the buttons are the system's
  // own, which draw the classic look, not those of the themed common
  // controls.
  ULONG_PTR cookie = 0;
  ASSERT_TRUE(ActivateActCtx(context, &cookie)) << GetLastError();
  ACTCTX_SECTION_KEYED_DATA button{};
  button.cbSize = sizeof button;
  EXPECT_FALSE(FindActCtxSectionStringW(
      0, nullptr, ACTIVATION_CONTEXT_SECTION_WINDOW_CLASS_REDIRECTION, L"Button", &button))
      << "the button class redirected to the themed common controls";
  DeactivateActCtx(0, cookie);

  // The systems it is declared for. The list starts with their count; the
  // size of its entries differs between versions of Windows, so each one is
  // looked for by its bytes.
  QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext, nullptr, 0, &size);
  std::string compatibility(size, '\0');
  ASSERT_TRUE(QueryActCtxW(0, context, nullptr, CompatibilityInformationInActivationContext,
                           compatibility.data(), size, &size));
  ReleaseActCtx(context);
  struct System {
    const char* name;
    GUID id;
  };
  const System systems[] = {
      {"Vista", {0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}}},
      {"7", {0x35138b9a, 0x5d96, 0x4fbd, {0x8e, 0x2d, 0xa2, 0x44, 0x02, 0x25, 0xf9, 0x3a}}},
      {"8", {0x4a2f28e3, 0x53b9, 0x4441, {0xba, 0x9c, 0xd6, 0x9d, 0x4a, 0x4a, 0x6e, 0x38}}},
      {"8.1", {0x1f676c76, 0x80e1, 0x4239, {0x95, 0xbb, 0x83, 0xd0, 0xf6, 0xd0, 0xda, 0x78}}},
      {"10 and 11", {0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}}},
  };
  ASSERT_GE(compatibility.size(), sizeof(DWORD));
  EXPECT_EQ(*reinterpret_cast<const DWORD*>(compatibility.data()), std::size(systems));
  for (const System& system : systems) {
    const std::string id(reinterpret_cast<const char*>(&system.id), sizeof system.id);
    EXPECT_NE(compatibility.find(id), std::string::npos) << "Windows " << system.name;
  }
}

// The version a program's file properties show: the project's, with its
// description and its file's name.
void expect_version(const char* program, const std::string& description,
                    const std::string& file_name) {
  DWORD ignored = 0;
  std::string info(GetFileVersionInfoSizeA(program, &ignored), '\0');
  ASSERT_TRUE(GetFileVersionInfoA(program, 0, static_cast<DWORD>(info.size()), info.data()));
  EXPECT_EQ(version_string(info, "FileDescription"), description);
  EXPECT_EQ(version_string(info, "OriginalFilename"), file_name);
  EXPECT_EQ(version_string(info, "ProductName"), "Kavul");
  EXPECT_EQ(version_string(info, "FileVersion"), k_version);
  EXPECT_EQ(version_string(info, "ProductVersion"), k_version);
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  const DWORD high = MAKELONG(KAVUL_VERSION_MINOR, KAVUL_VERSION_MAJOR);
  const DWORD low = MAKELONG(0, KAVUL_VERSION_PATCH);
  EXPECT_EQ(fixed->dwFileVersionMS, high);
  EXPECT_EQ(fixed->dwFileVersionLS, low);
  EXPECT_EQ(fixed->dwProductVersionMS, high);
  EXPECT_EQ(fixed->dwProductVersionLS, low);
}

// What the dialog's executable carries: its manifest, its version and its
// icon.
TEST(Program, ResourcesOfTheExecutable) {
  ASSERT_NE(g_program, nullptr);
  expect_manifest(g_program, "Application", "requireAdministrator", ACTCTX_RUN_LEVEL_REQUIRE_ADMIN);
  expect_version(g_program, "Configuration Kavul", "KavulConfig.exe");
}

// The resizer's: its manifest, which asks for no administrator rights,
// and its version.
TEST(Resizer, ResourcesOfTheExecutable) {
  ASSERT_NE(g_resizer, nullptr) << "usage: app_tests KavulConfig.exe titled_window.exe Kavul.exe";
  expect_manifest(g_resizer, "Kavul.Resizer", "asInvoker", ACTCTX_RUN_LEVEL_AS_INVOKER);
  expect_version(g_resizer, "Kavul", "Kavul.exe");
}

// From the dialog to the window: the options set in the dialog and
// confirmed with "Valider", then Kavul.exe, put beside the settings file and
// run, changes another program's window as they say: here borderless over
// the whole screen.
TEST(Resizer, DoesWhatTheDialogSaved) {
  ASSERT_NE(g_titled_window, nullptr);
  ASSERT_NE(g_resizer, nullptr);
  const std::string title = "Kavul de bout en bout";
  const Process target(g_titled_window,
                       L"--at=200,150,400,250 " + std::filesystem::path(title).wstring());
  HWND window = nullptr;
  wait::until(
      "the other program's window",
      [&] { return (window = FindWindowA("KavulTestTitledWindow", title.c_str())); },
      [] { return std::string("none"); });

  const Program program("[Window]\r\nTitle=" + title + "\r\n");
  ASSERT_NE(program.main, nullptr);
  for (const components::Member box :
       {&Tfrm_principal::chk_pleinecran, &Tfrm_principal::chk_masquerbarretitre}) {
    program.click(box);
    wait::until(
        "the box to be checked",
        [&] { return SendMessageA(program.control(box), BM_GETCHECK, 0, 0) == BST_CHECKED; },
        [&] { return program.keyboard_text(); });
    program.wait_idle();
  }
  program.click(&Tfrm_principal::cmd_valider);
  EXPECT_EQ(program.exit_code(), 0u);

  const std::filesystem::path resizer = program.ini.parent_path() / L"Kavul.exe";
  ASSERT_TRUE(CopyFileW(std::filesystem::path(g_resizer).c_str(), resizer.c_str(), FALSE));
  const Process run(resizer);
  ASSERT_EQ(exit_code_of_acting(run), 0u);

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_TRUE(EqualRect(&outer, &monitor.rcMonitor)) << "the window over the whole monitor";
  EXPECT_TRUE(EqualRect(&client, &monitor.rcMonitor)) << "its client area too: no frame";
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & (WS_CAPTION | WS_THICKFRAME), 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) g_program = argv[1];
  if (argc > 2) g_titled_window = argv[2];
  if (argc > 3) g_resizer = argv[3];
  return RUN_ALL_TESTS();
}
