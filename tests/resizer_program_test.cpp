// The resizer itself, Kavul.exe, run as users run it: its own process, in a
// folder of its own beside the settings file each case writes, on the window
// of another program (titled_window.exe). What it did is read by this test,
// a third process, once the resizer has ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "box_reading.h"
#include "memory_bitmap.h"
#include "option_values.h"
#include "process.h"
#include "process_window.h"
#include "resizer_run.h"
#include "screen.h"
#include "temp_dir.h"
#include "wait.h"

namespace {

std::filesystem::path g_resizer;  // Kavul.exe, from the command line
std::filesystem::path g_target;   // titled_window.exe, from the command line

// Text in the system's code page, as the settings file holds it.
std::string narrow(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

// titled_window.exe, with its options and title, and its window once that
// shows.
class Target {
 public:
  Target(const std::wstring& options, const std::wstring& title)
      : process_(g_target, options + L" " + title) {
    wait::until(
        "the target's window",
        [&] { return (window_ = shown_window_of(process_.id(), L"KavulTestTitledWindow")); },
        [] { return std::string("none"); });
  }
  HWND window() const { return window_; }

 private:
  Process process_;
  HWND window_ = nullptr;
};

// The folder of its own that each run of the resizer has, with its copy of
// Kavul.exe and its settings file.
class Resizer {
 public:
  explicit Resizer(const std::string& settings)
      : exe_(dir_.file("Kavul.exe")), ini_(dir_.file("Kavul.ini")) {
    if (!CopyFileW(g_resizer.c_str(), wide(exe_).c_str(), FALSE)) {
      throw std::runtime_error("could not copy " + g_resizer.string());
    }
    put_file(ini_, settings);
  }
  const Process& start() { return process_.emplace(wide(exe_), L""); }
  const std::string& settings_file() const { return ini_; }
  std::filesystem::path folder() const { return std::filesystem::path(exe_).parent_path(); }

 private:
  TempDir dir_;
  std::string exe_, ini_;
  std::optional<Process> process_;
};

// A window's rectangle, client area (on the screen) and styles, as another
// process reads them.
struct Geometry {
  RECT window{}, client{};
  DWORD style = 0, ex_style = 0;
  bool maximized = false;
};

Geometry geometry_of(HWND hwnd) {
  Geometry g;
  GetWindowRect(hwnd, &g.window);
  GetClientRect(hwnd, &g.client);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&g.client), 2);
  g.style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
  g.ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE));
  g.maximized = IsZoomed(hwnd);
  return g;
}

std::string text_of(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

std::string text_of(const Geometry& g) {
  char styles[64];
  std::snprintf(styles, sizeof styles, " style %08lx ex %08lx", g.style, g.ex_style);
  return "window " + text_of(g.window) + " client " + text_of(g.client) + styles +
         (g.maximized ? " maximized" : "");
}

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// What a case expects of the window afterwards: where given, its rectangle
// and client area; style bits it has and bits it lacks.
struct Expected {
  std::optional<RECT> window, client;
  DWORD has = 0, lacks = 0, ex_lacks = 0;
};

// And in every case: the window is not maximised, and a frame shows around
// its client area exactly when it has a title bar.
bool matches(const Geometry& g, const Expected& e) {
  return (!e.window || same(g.window, *e.window)) && (!e.client || same(g.client, *e.client)) &&
         (g.style & e.has) == e.has && (g.style & e.lacks) == 0 && (g.ex_style & e.ex_lacks) == 0 &&
         !g.maximized && !same(g.window, g.client) == ((g.style & WS_CAPTION) != 0);
}

std::string text_of(const Expected& e) {
  char styles[80];
  std::snprintf(styles, sizeof styles, " style with %08lx without %08lx, ex without %08lx", e.has,
                e.lacks, e.ex_lacks);
  return "window " + (e.window ? text_of(*e.window) : "any") + " client " +
         (e.client ? text_of(*e.client) : "any") + styles + ", not maximized";
}

RECT moved(const RECT& r, LONG left, LONG top) {
  return {left, top, left + r.right - r.left, top + r.bottom - r.top};
}

RECT sized(const RECT& r, LONG width, LONG height) {
  return {r.left, r.top, r.left + width, r.top + height};
}

constexpr DWORD k_title_bar = WS_CAPTION | WS_THICKFRAME;
constexpr DWORD k_buttons = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD k_edges =
    WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;

// When the target's window is there with its title: before the resizer
// starts, or only once the resizer waits for it.
enum class When { open_before, opens_after, titled_after };

struct Case {
  const char* what;
  std::wstring target_options;
  std::wstring title;           // the window's
  std::string settings;         // [Window] keys but the title
  std::wstring settings_title;  // the title in the settings file, if not the window's
  std::function<Expected(const Geometry& before, const MONITORINFO& monitor)> expected;
  When when = When::open_before;
};

const std::wstring k_at = L"--at=150,100,400,250";

const Case k_cases[] = {
    {"a size only: the corner stays", k_at, L"Kavul size", "Width=500\r\nHeight=300\r\n", L"",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{sized(b.window, 500, 300), std::nullopt, k_title_bar};
     }},
    {"the upper-left corner only: the work area's", k_at, L"Kavul corner", "MostTopLeft=Yes\r\n",
     L"",
     [](const Geometry& b, const MONITORINFO& m) {
       return Expected{moved(b.window, m.rcWork.left, m.rcWork.top), std::nullopt, k_title_bar};
     }},
    {"maximise with the title bar: the work area", k_at, L"Kavul maximise", "Maximize=Yes\r\n", L"",
     [](const Geometry&, const MONITORINFO& m) {
       return Expected{m.rcWork, std::nullopt, k_title_bar};
     }},
    {"maximise without the title bar: the whole monitor, borderless", k_at,
     L"Kavul plein \u00e9cran", "Maximize=Yes\r\nShowTitleBar=No\r\n", L"",
     [](const Geometry&, const MONITORINFO& m) {
       return Expected{m.rcMonitor, m.rcMonitor, 0, k_title_bar, k_edges};
     }},
    {"the title bar hidden: the client area keeps its place and size", k_at + L" --exstyle=0x300",
     L"Kavul sans barre", "ShowTitleBar=No\r\n", L"",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{b.client, b.client, 0, k_title_bar, k_edges};
     }},
    {"the buttons added to a window without a title bar: its client area stays",
     k_at + L" --style=0x80000000", L"Kavul boutons", "AddIconsWindow=Yes\r\n", L"",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{std::nullopt, b.client, k_buttons};
     }},
    {"a file edited by hand with both: the hidden title bar wins", k_at, L"Kavul les deux",
     "ShowTitleBar=No\r\nAddIconsWindow=Yes\r\n", L"",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{b.client, b.client, 0, k_title_bar};
     }},
    {"a title that differs only in case", k_at, L"Kavul \u00c9t\u00e9 Casse",
     "Width=420\r\nHeight=260\r\n", L"KAVUL \u00e9T\u00c9 cASSE",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{sized(b.window, 420, 260), std::nullopt, k_title_bar};
     }},
    {"a maximised window is restored first", k_at + L" --maximized", L"Kavul restaur\u00e9e",
     "Width=500\r\nHeight=300\r\n", L"",
     [](const Geometry&, const MONITORINFO&) {
       return Expected{RECT{150, 100, 650, 400}, std::nullopt, k_title_bar};
     }},
    {"a window started minimised is restored, then sized", k_at + L" --minimized",
     L"Kavul r\u00e9duite", "Width=500\r\nHeight=300\r\n", L"",
     [](const Geometry&, const MONITORINFO&) {
       return Expected{RECT{150, 100, 650, 400}, std::nullopt, k_title_bar};
     }},
    {"a window minimised from maximised is restored twice, then sized",
     k_at + L" --maximized --minimized", L"Kavul r\u00e9duite, agrandie",
     "Width=500\r\nHeight=300\r\n", L"",
     [](const Geometry&, const MONITORINFO&) {
       return Expected{RECT{150, 100, 650, 400}, std::nullopt, k_title_bar};
     }},
    {"a right-to-left window's title bar hidden: its client area keeps its place and size",
     k_at + L" --exstyle=0x400000", L"Kavul de droite \u00e0 gauche", "ShowTitleBar=No\r\n", L"",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{b.client, b.client, 0, k_title_bar, k_edges};
     }},
    {"a program busy for a few seconds is asked again until it answers", k_at + L" --busy=3000",
     L"Kavul occup\u00e9e", "Width=480\r\nHeight=290\r\n", L"",
     [](const Geometry& b, const MONITORINFO&) {
       return Expected{sized(b.window, 480, 290), std::nullopt, k_title_bar};
     }},
    {"a window that opens after the resizer starts", k_at, L"Kavul en retard",
     "Width=520\r\nHeight=310\r\n", L"",
     [](const Geometry&, const MONITORINFO&) {
       return Expected{RECT{150, 100, 670, 410}, std::nullopt, k_title_bar};
     },
     When::opens_after},
    {"a window that takes the title after the resizer starts", k_at, L"Kavul renomm\u00e9e",
     "Width=530\r\nHeight=320\r\n", L"",
     [](const Geometry&, const MONITORINFO&) {
       return Expected{RECT{150, 100, 680, 420}, std::nullopt, k_title_bar};
     },
     When::titled_after},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ResizedWindow : public testing::TestWithParam<Case> {};

// Each case's title is its own, whatever runs beside it.
std::wstring own_title(const std::wstring& title) {
  return title + L" " + std::to_wstring(GetCurrentProcessId());
}

TEST_P(ResizedWindow, AsTheSettingsFileSays) {
  const Case& c = GetParam();
  const std::wstring title = own_title(c.title);
  const std::wstring sought = c.settings_title.empty() ? title : own_title(c.settings_title);
  Resizer resizer("[Window]\r\nTitle=" + narrow(sought) + "\r\n" + c.settings);
  std::optional<Target> target;
  std::optional<Geometry> before;
  const auto open = [&](const std::wstring& shown) {
    target.emplace(c.target_options, shown);
    before = geometry_of(target->window());
  };
  if (c.when == When::open_before) open(title);
  if (c.when == When::titled_after) open(L"Kavul, encore sans son titre");
  const Process& run = resizer.start();
  if (c.when != When::open_before) {
    // Once it waits for the window: none matches yet.
    ASSERT_EQ(WaitForInputIdle(run.handle(), wait::k_deadline_ms), 0u) << "the resizer waiting";
    ASSERT_FALSE(run.ended());
    if (c.when == When::opens_after) open(title);
    if (c.when == When::titled_after) SetWindowTextW(target->window(), title.c_str());
  }
  ASSERT_EQ(exit_code_of_acting(run), 0u);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(target->window(), MONITOR_DEFAULTTONEAREST), &monitor);
  const Expected expected = c.expected(*before, monitor);
  wait::until(
      "the window: " + text_of(expected),
      [&] { return matches(geometry_of(target->window()), expected); },
      [&] { return text_of(geometry_of(target->window())) + "; before " + text_of(*before); });
  // What the case measured, for the run's log.
  std::printf("%s: before %s; after %s\n", c.what, text_of(*before).c_str(),
              text_of(geometry_of(target->window())).c_str());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizedWindow, testing::ValuesIn(k_cases));

// Whether the box shows the system's stop icon, as the screen shows it: the
// pixels of its icon control are the icon drawn here over the control's
// background. Under Wine the handle of an icon means nothing in another
// process. The box is raised first, over the other cases' windows.
bool shows_stop_icon(HWND box) {
  HWND icon = nullptr;
  for (HWND w = GetWindow(box, GW_CHILD); w && !icon; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[16] = {};
    GetClassNameA(w, name, sizeof name);
    if (_stricmp(name, "Static") == 0 && (GetWindowLongW(w, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      icon = w;
    }
  }
  if (!icon) return false;
  SetWindowPos(box, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(icon, &r);
  const Pixels shown = grab(r);
  MemoryBitmap drawn(shown.width, shown.height);
  const HBRUSH background = CreateSolidBrush(
      RGB(shown.at(0, 0) >> 16, (shown.at(0, 0) >> 8) & 0xFF, shown.at(0, 0) & 0xFF));
  const RECT all{0, 0, shown.width, shown.height};
  FillRect(drawn.dc(), &all, background);
  DeleteObject(background);
  DrawIconEx(drawn.dc(), 0, 0, LoadIconW(nullptr, MAKEINTRESOURCEW(32513)), shown.width,
             shown.height, 0, nullptr, DI_NORMAL);  // IDI_HAND
  std::vector<std::uint32_t> pixels = drawn.pixels();
  for (std::uint32_t& c : pixels) c &= 0xFFFFFF;
  return pixels == shown.rgb;
}

// The system's message for an error code, as the resizer shows it.
std::string system_text(DWORD code) {
  char text[512] = {};
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  return std::string(text, length);
}

struct Failure {
  const char* what;
  // The settings file, and the box's text, for the resizer's folder.
  std::function<std::string(const Resizer&)> settings, text;
  // How long the resizer looks before it says so.
  DWORD delay_ms = 0;
  // Where given, a window open before the resizer starts: its options and
  // title.
  std::wstring target_options = L"", target_title = L"";
};

// The titles of the failures' own windows, whatever runs beside them.
const std::wstring k_hung = own_title(L"Kavul bloqu\u00e9e");
const std::wstring k_too_small = own_title(L"Kavul trop petite");

const std::string k_launcher = "[Launcher]\r\nEnabled=Yes\r\nFileToLaunch=";

const Failure k_failures[] = {
    {"an empty title", [](const Resizer&) { return std::string("[Window]\r\nTitle=\r\n"); },
     [](const Resizer& r) {
       return std::string("No window to look for: ") + key_of(&OptionValues::title) +
              " is empty in " + r.settings_file() + ".";
     }},
    {"a program that does not exist",
     [](const Resizer& r) {
       return "[Window]\r\nTitle=Kavul\r\n" + k_launcher + (r.folder() / "absent.exe").string() +
              "\r\n";
     },
     [](const Resizer& r) {
       return "Unable to start \"" + (r.folder() / "absent.exe").string() +
              "\": " + system_text(ERROR_FILE_NOT_FOUND);
     }},
    {"no window within the limit",
     [](const Resizer&) {
       return "[Window]\r\nTitle=" + narrow(own_title(L"Kavul, aucune fen\u00eatre")) + "\r\n";
     },
     [](const Resizer&) {
       return "No window titled \"" + narrow(own_title(L"Kavul, aucune fen\u00eatre")) +
              "\" showed within " + std::to_string(k_search_seconds) + " seconds.";
     },
     k_resizer_search_ms},
    {"a window whose program does not answer",
     [](const Resizer&) { return "[Window]\r\nTitle=" + narrow(k_hung) + "\r\nWidth=400\r\n"; },
     [](const Resizer&) {
       return "The program of the window \"" + narrow(k_hung) + "\" does not respond.";
     },
     k_resizer_search_ms, k_at + L" --hang", k_hung},
    {"a window whose program refuses a smaller size",
     [](const Resizer&) {
       return "[Window]\r\nTitle=" + narrow(k_too_small) + "\r\nWidth=200\r\nHeight=100\r\n";
     },
     [](const Resizer&) {
       return "The window \"" + narrow(k_too_small) +
              "\" kept the size 350 x 220, not the 200 x 100 asked.";
     },
     0, k_at + L" --min-size=350,220", k_too_small},
};

void PrintTo(const Failure& f, std::ostream* out) { *out << f.what; }

class ResizerFailure : public testing::TestWithParam<Failure> {};

// Each failure shows the error box, captioned "Kavul" with the stop icon
// and its text; the resizer ends with code 1 once it is closed.
TEST_P(ResizerFailure, ShowsWhyAndEndsWithCode1) {
  const Failure& f = GetParam();
  std::optional<Target> target;
  if (!f.target_options.empty()) target.emplace(f.target_options, f.target_title);
  Resizer resizer("");
  put_file(resizer.settings_file(), f.settings(resizer));
  const Process& run = resizer.start();
  HWND box = nullptr;
  wait::within(
      f.delay_ms + wait::k_deadline_ms, "the error box", [&] { return (box = box_of(run.id())); },
      [&] { return std::string(run.ended() ? "the resizer ended" : "no box"); });
  bool stop_icon = false;
  try {
    wait::until(
        "the stop icon in the box", [&] { return stop_icon = shows_stop_icon(box); },
        [] { return std::string("other pixels"); });
  } catch (const wait::TimedOut& seen) {
    ADD_FAILURE() << seen.what();
  }
  const ErrorBox seen = read_and_close(box);
  EXPECT_EQ(seen.title, "Kavul");
  EXPECT_EQ(seen.text, f.text(resizer));
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(run.exit_code(), 1u);
  EXPECT_GE(run.seconds_run(), f.delay_ms / 1000.0);
  std::printf("%s: \"%s\" after %.1f s, exit code %lu\n", f.what, seen.text.c_str(),
              run.seconds_run(), run.exit_code());
}

INSTANTIATE_TEST_SUITE_P(Cases, ResizerFailure, testing::ValuesIn(k_failures));

// The windows of that class and title, of any process, topmost first.
std::vector<HWND> windows_titled(const std::wstring& title) {
  std::vector<HWND> found;
  for (HWND w = FindWindowExW(nullptr, nullptr, L"KavulTestTitledWindow", title.c_str()); w;
       w = FindWindowExW(nullptr, w, L"KavulTestTitledWindow", title.c_str())) {
    found.push_back(w);
  }
  return found;
}

// Launcher mode: the program starts in its own folder, its full path first on
// its command line, with the parameter, which gives it its title; the
// resizer waits the delay, then changes that program's window, or that of a
// program it started, and not the window of that title another program
// shows, which stays on top of every window; that one only where the
// launched program ended without a window. What the resizer starts ends
// with it, in the job its Process gives it.
struct Launch {
  const char* what;
  std::wstring options;  // the parameter's before the title
  int delay_seconds;
  bool launched_window;  // whether the window changed is the launched one
};

const Launch k_launches[] = {
    {"the delay waited whole, then its window, not the topmost window of that title",
     L"--folder-in-title --path-in-title", 1, true},
    {"no delay: its window, which shows a second later, not another program's already open",
     L"--show-after=1000", 0, true},
    {"a launcher that hands over and ends: the window of the program it started",
     L"--hand-over --show-after=500", 0, true},
    {"a program that ends without a window: another program's window of that title", L"--no-window",
     0, false},
};

void PrintTo(const Launch& l, std::ostream* out) { *out << l.what; }

class Launcher : public testing::TestWithParam<Launch> {};

TEST_P(Launcher, StartsTheProgramWaitsThenResizesItsWindow) {
  const Launch& l = GetParam();
  Resizer resizer("");
  const std::filesystem::path program_folder = resizer.folder() / "le programme";
  std::filesystem::create_directories(program_folder);
  const std::filesystem::path program = program_folder / "cible.exe";
  ASSERT_TRUE(CopyFileW(g_target.c_str(), program.c_str(), FALSE));
  const std::wstring parameter_title = own_title(L"Lanc\u00e9e par Kavul");
  std::wstring title = parameter_title;
  if (l.options.find(L"--folder-in-title") != std::wstring::npos) {
    title += L" in " + program_folder.wstring() + L" as " + program.wstring();
  }
  const Target other(L"--at=600,500,300,200 --exstyle=0x8", title);  // WS_EX_TOPMOST
  // A path from the settings file's folder: the resizer runs in another.
  put_file(resizer.settings_file(),
           "[Window]\r\nTitle=" + narrow(title) + "\r\nWidth=450\r\nHeight=280\r\n" + k_launcher +
               "le programme\\cible.exe\r\nFileParameter=" + narrow(l.options) +
               " --at=120,90,300,200 " + narrow(parameter_title) +
               "\r\nTimeBeforeResizing=" + std::to_string(l.delay_seconds) + "\r\n");
  const Process& run = resizer.start();
  const DWORD code = exit_code_of_acting(run);
  HWND launched = nullptr;
  for (const HWND w : windows_titled(title)) {
    if (w != other.window()) launched = w;
  }
  EXPECT_EQ(code, 0u);
  EXPECT_GE(run.seconds_run(), l.delay_seconds) << "the whole delay";
  if (l.launched_window) {
    EXPECT_EQ(text_of(geometry_of(other.window()).window), text_of(RECT{600, 500, 900, 700}))
        << "the other program's window as it was";
    ASSERT_NE(launched, nullptr) << "the started program's window, titled from its parameter";
    EXPECT_EQ(text_of(geometry_of(launched).window), text_of(RECT{120, 90, 570, 370}));
  } else {
    EXPECT_EQ(text_of(geometry_of(other.window()).window), text_of(RECT{600, 500, 1050, 780}));
  }
  std::printf("%s: the other window %s; the launched %s; after %.1f s\n", l.what,
              text_of(geometry_of(other.window()).window).c_str(),
              launched ? text_of(geometry_of(launched).window).c_str() : "none", run.seconds_run());
}

INSTANTIATE_TEST_SUITE_P(Cases, Launcher, testing::ValuesIn(k_launches));

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: resizer_program_tests Kavul.exe titled_window.exe\n");
    return 2;
  }
  g_resizer = argv[1];
  g_target = argv[2];
  return RUN_ALL_TESTS();
}
