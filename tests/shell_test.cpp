// The real window, driven in-process with real input under Wine.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "captions.h"
#include "main_window.h"
#include "png.h"
#include "temp_dir.h"
#include "win32_input.h"
#include "win32_platform.h"

namespace {

class TestPlatform : public Win32Platform {
 public:
  std::string settings_file() override { return path; }
  void terminate() override { ++terminations; }

  TempDir dir;
  std::string path = dir.file("Kavul.ini");
  int terminations = 0;
};

class ShellTest : public ::testing::Test {
 protected:
  void open(const std::string& file = "") {
    if (!file.empty()) put_file(platform.path, file);
    form = std::make_unique<Tfrm_principal>(platform);
    window = std::make_unique<MainWindow>(*form, GetModuleHandleA(nullptr));
    platform.set_owner(window->handle());
    window->dispatch([&] { form->FormCreate(); });
    window->show();
    SetForegroundWindow(window->handle());
    pump();
  }
  void TearDown() override {
    window.reset();
    pump(20);
  }
  void pump(DWORD ms = 150) { input::pump(window ? window->handle() : nullptr, ms); }
  HWND of(const Control& c) { return window->window_of(c); }
  void click(const Control& c) {
    input::click(of(c));
    pump();
  }
  void press(WORD vk) {
    input::key(vk);
    pump();
  }
  bool checked(const Control& c) { return SendMessageA(of(c), BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool enabled(const Control& c) { return IsWindowEnabled(of(c)) != FALSE; }

  // Every window's text, enabled and checked state.
  std::string snapshot() {
    std::string all;
    for (const Control* c : form->controls()) {
      all += c->name() + "|" + input::text_of(of(*c)) + "|" + (enabled(*c) ? "1" : "0") +
             (checked(*c) ? "1" : "0") + "\n";
    }
    return all;
  }

  TestPlatform platform;
  std::unique_ptr<Tfrm_principal> form;
  std::unique_ptr<MainWindow> window;
};

struct Expected {
  const char* name;
  const char* container;
  int left, top, width, height;
  int tab;  // -1: not a tab stop
};

// The layout as the dialog's design gives it, at 96 pixels per inch.
const Expected k_layout[] = {
    {"groupe_redimension", "", 8, 8, 449, 185, 0},
    {"lbl_titre", "groupe_redimension", 10, 23, 172, 13, -1},
    {"txt_titre", "groupe_redimension", 189, 22, 209, 21, 0},
    {"lbl_format", "groupe_redimension", 10, 51, 114, 13, -1},
    {"txt_width", "groupe_redimension", 130, 47, 41, 21, 1},
    {"lbl_XDimension", "groupe_redimension", 178, 50, 5, 13, -1},
    {"txt_height", "groupe_redimension", 191, 47, 41, 21, 2},
    {"chk_pleinecran", "groupe_redimension", 10, 80, 263, 17, 3},
    {"chk_hautgauche", "groupe_redimension", 10, 104, 185, 17, 4},
    {"chk_masquerbarretitre", "groupe_redimension", 10, 128, 161, 17, 5},
    {"chk_ajoutericoneFenetre", "groupe_redimension", 10, 152, 391, 17, 6},
    {"groupe_lanceur", "", 8, 203, 449, 137, 1},
    {"chk_lanceur", "groupe_lanceur", 10, 25, 143, 17, 0},
    {"lbl_nomfichier", "groupe_lanceur", 10, 53, 118, 13, -1},
    {"txt_nomfichier", "groupe_lanceur", 131, 48, 209, 21, 1},
    {"cmd_choixfichier", "groupe_lanceur", 344, 48, 25, 21, 2},
    {"lbl_parametrelanceur", "groupe_lanceur", 10, 78, 146, 13, -1},
    {"txt_parametrelanceur", "groupe_lanceur", 160, 75, 180, 21, 3},
    {"lbl_redimensionnerlafenetreapres", "groupe_lanceur", 10, 106, 152, 13, -1},
    {"txt_seconde", "groupe_lanceur", 169, 103, 41, 21, 4},
    {"lbl_secondes", "groupe_lanceur", 216, 106, 46, 13, -1},
    {"cmd_valider", "", 128, 347, 75, 25, 2},
    {"cmd_annuler", "", 256, 347, 75, 25, 3},
    {"image_us", "", 392, 356, 17, 11, -1},
    {"image_fr", "", 416, 356, 17, 11, -1},
};

int text_width(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  const HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
  const std::string text = input::text_of(hwnd);
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

TEST_F(ShellTest, WindowAndLayoutFollowTheDesign) {
  open();
  HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96) << "the layout is checked at 96 dpi";
  ReleaseDC(nullptr, screen);

  const HWND main = window->handle();
  RECT outer, client;
  GetWindowRect(main, &outer);
  GetClientRect(main, &client);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 114);
  EXPECT_EQ(client.right, 468);
  EXPECT_EQ(client.bottom, 387);
  EXPECT_EQ(input::text_of(main), "Configuration Kavul");
  const LONG style = GetWindowLongA(main, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

  for (const Expected& e : k_layout) {
    SCOPED_TRACE(e.name);
    const Control* control = form->control(e.name);
    ASSERT_NE(control, nullptr);
    const HWND hwnd = of(*control);
    const HWND parent = *e.container ? of(*form->control(e.container)) : main;
    EXPECT_EQ(GetParent(hwnd), parent);
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, e.left);
    EXPECT_EQ(r.top, e.top);
    EXPECT_EQ(r.bottom - r.top, e.height);
    const bool to_caption =
        std::string(e.name) == "lbl_XDimension" || std::string(e.name) == "lbl_parametrelanceur";
    EXPECT_EQ(r.right - r.left, to_caption ? text_width(hwnd) : e.width);

    LOGFONTA font{};
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(font.lfWeight, control->kind() == ControlKind::group_box ? FW_BOLD : FW_NORMAL);
  }
}

TEST_F(ShellTest, TabOrderRunsWithinEachContainerAndLabelsPrecedeTheirFields) {
  open();
  for (const char* container : {"", "groupe_redimension", "groupe_lanceur"}) {
    SCOPED_TRACE(container);
    const HWND parent = *container ? of(*form->control(container)) : window->handle();
    std::vector<std::string> expected(8), actual;
    for (const Expected& e : k_layout) {
      if (std::string(e.container) == container && e.tab >= 0) expected[e.tab] = e.name;
    }
    expected.erase(std::remove(expected.begin(), expected.end(), ""), expected.end());
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      for (const Control* c : form->controls()) {
        const bool stop =
            (GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP) != 0 || c->kind() == ControlKind::group_box;
        if (of(*c) == w && stop) actual.push_back(c->name());
      }
    }
    EXPECT_EQ(actual, expected);
  }
  const std::pair<const char*, const char*> named[] = {
      {"lbl_titre", "txt_titre"},
      {"lbl_format", "txt_width"},
      {"lbl_nomfichier", "txt_nomfichier"},
      {"lbl_parametrelanceur", "txt_parametrelanceur"},
      {"lbl_redimensionnerlafenetreapres", "txt_seconde"},
  };
  for (const auto& [label, field] : named) {
    EXPECT_EQ(GetWindow(of(*form->control(label)), GW_HWNDNEXT), of(*form->control(field)))
        << label;
  }
}

TEST_F(ShellTest, StartsWithTheLoadedStatesAndFocusInTheTitle) {
  open("[Window]\r\nTitle=Bloc-notes\r\nWidth=800\r\nHeight=600\r\nAddIconsWindow=Yes\r\n");
  EXPECT_EQ(GetFocus(), of(form->txt_titre));
  EXPECT_EQ(input::text_of(of(form->txt_titre)), "Bloc-notes");
  EXPECT_EQ(input::text_of(of(form->txt_width)), "800");
  EXPECT_TRUE(checked(form->chk_ajoutericoneFenetre));
  EXPECT_FALSE(enabled(form->chk_masquerbarretitre));
  EXPECT_FALSE(enabled(form->txt_nomfichier));
  EXPECT_EQ(input::text_of(of(form->groupe_redimension)), "Redimension");
  EXPECT_EQ(input::text_of(of(form->cmd_valider)), "Valider");
}

TEST_F(ShellTest, ClicksAndKeysRunTheRules) {
  open();
  click(form->chk_pleinecran);
  EXPECT_TRUE(checked(form->chk_pleinecran));
  EXPECT_TRUE(checked(form->chk_hautgauche));
  EXPECT_FALSE(enabled(form->chk_hautgauche));
  EXPECT_FALSE(enabled(form->txt_width));
  EXPECT_FALSE(enabled(form->lbl_format));

  click(form->chk_hautgauche);  // disabled: nothing happens
  EXPECT_TRUE(checked(form->chk_hautgauche));

  click(form->chk_lanceur);
  for (const Control* c : {&form->txt_nomfichier, &form->lbl_nomfichier, &form->cmd_choixfichier,
                           &form->txt_parametrelanceur, &form->txt_seconde, &form->lbl_secondes}) {
    EXPECT_TRUE(enabled(*c)) << c->name();
  }

  SetFocus(of(form->chk_masquerbarretitre));
  press(VK_SPACE);
  EXPECT_TRUE(checked(form->chk_masquerbarretitre));
  EXPECT_FALSE(enabled(form->chk_ajoutericoneFenetre));
  EXPECT_TRUE(form->chk_masquerbarretitre.checked());
}

TEST_F(ShellTest, TypingReachesTheForm) {
  open();
  click(form->txt_titre);
  input::type("Jeu 2");
  pump();
  EXPECT_EQ(form->txt_titre.text(), "Jeu 2");
  EXPECT_EQ(input::text_of(of(form->txt_titre)), "Jeu 2");
}

TEST_F(ShellTest, EnterAndEscapePressNeitherButton) {
  open();
  for (const Control* c : {&form->txt_titre, &form->txt_width}) {
    SetFocus(of(*c));
    press(VK_RETURN);
    press(VK_ESCAPE);
  }
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_FALSE(std::filesystem::exists(platform.path));
  EXPECT_TRUE(IsWindowVisible(window->handle()));
}

TEST_F(ShellTest, OnlyTheParameterFieldSelectsItsTextWhenTabbedInto) {
  open();
  click(form->chk_lanceur);
  form->txt_parametrelanceur.set_text("-window");
  form->txt_seconde.set_text("12");
  window->dispatch([] {});
  SetFocus(of(form->cmd_choixfichier));
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), of(form->txt_parametrelanceur));
  DWORD from = 0, to = 0;
  SendMessageA(of(form->txt_parametrelanceur), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, 0u);
  EXPECT_EQ(to, 7u);
  press(VK_TAB);
  ASSERT_EQ(GetFocus(), of(form->txt_seconde));
  SendMessageA(of(form->txt_seconde), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
               reinterpret_cast<LPARAM>(&to));
  EXPECT_EQ(from, to) << "no selection";
}

// Closes the error box from another thread once it shows, noting what it
// showed.
struct ErrorBoxWatcher {
  std::atomic<bool> seen{false};
  std::string text;
  bool stop_icon = false;
  int buttons = 0;
  std::thread thread{[this] {
    for (int i = 0; i < 500 && !seen; ++i) {
      const HWND box = FindWindowA("#32770", "Configuration Kavul");
      if (!box) {
        Sleep(10);
        continue;
      }
      Sleep(50);
      text = input::text_of(GetDlgItem(box, 0xFFFF));
      const HICON hand = LoadIconA(nullptr, MAKEINTRESOURCEA(32513));  // IDI_HAND
      for (HWND w = GetWindow(box, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        char name[32] = {};
        GetClassNameA(w, name, sizeof name);
        if (_stricmp(name, "Button") == 0 && IsWindowVisible(w)) ++buttons;
        if (_stricmp(name, "Static") == 0 &&
            reinterpret_cast<HICON>(SendMessageA(w, STM_GETICON, 0, 0)) == hand) {
          stop_icon = true;
        }
      }
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      seen = true;
    }
  }};
  ~ErrorBoxWatcher() {
    if (thread.joinable()) thread.join();
  }
};

TEST_F(ShellTest, FailedConfirmationShowsOneErrorBoxAndChangesNothing) {
  open();
  click(form->txt_width);
  SendMessageA(of(form->txt_width), EM_SETSEL, 0, -1);
  input::type("abc");
  pump();
  const std::string before = snapshot();
  {
    ErrorBoxWatcher watcher;
    click(form->cmd_valider);
    watcher.thread.join();
    EXPECT_TRUE(watcher.seen);
    EXPECT_EQ(watcher.text, "'abc' is not a valid integer value.");
    EXPECT_TRUE(watcher.stop_icon);
    EXPECT_EQ(watcher.buttons, 1);
  }
  pump();
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_FALSE(std::filesystem::exists(platform.path));
  EXPECT_TRUE(IsWindowVisible(window->handle()));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ShellTest, FlagsSwitchTheCaptionsAndShowTheirHints) {
  open();
  click(form->image_us);
  for (const CaptionRow& row : k_captions) {
    EXPECT_EQ(input::text_of(of((*form).*row.control)), row.english);
  }
  EXPECT_EQ(input::text_of(window->handle()), "Configuration Kavul");
  click(form->image_fr);
  for (const CaptionRow& row : k_captions) {
    EXPECT_EQ(input::text_of(of((*form).*row.control)), row.french);
  }

  // Resting the mouse on a flag shows its hint, in the same wording in both
  // languages; leaving the flag hides it.
  for (const Control* language : {&form->image_us, &form->image_fr}) {
    click(*language);
    for (const Control* picture : {&form->image_us, &form->image_fr}) {
      SCOPED_TRACE(picture->name());
      RECT r;
      GetWindowRect(of(*picture), &r);
      input::move_to(r.left + 4, r.top + 4);
      pump(50);
      input::move_to(r.left + 5, r.top + 5);
      pump(1000);
      EXPECT_TRUE(IsWindowVisible(window->hint()));
      EXPECT_EQ(input::text_of(window->hint()), picture->hint());
      input::move_to(r.left - 40, r.top - 40);
      pump(300);
      EXPECT_FALSE(IsWindowVisible(window->hint()));
    }
  }
}

TEST(OpenFileDialog, SettingsOfTheBrowseDialog) {
  TOpenDialog dialog;
  dialog.file_name = "C:\\Jeux\\old.exe";
  OpenFileRequest request;
  prepare_open_file(dialog, nullptr, request);
  const OPENFILENAMEA& ofn = request.ofn;
  EXPECT_EQ(std::string(ofn.lpstrFilter, 18), std::string("Application\0*.exe\0\0", 18));
  const DWORD flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST |
                      OFN_NONETWORKBUTTON | OFN_ENABLESIZING | OFN_EXPLORER;
  EXPECT_EQ(ofn.Flags, flags);
  EXPECT_EQ(ofn.lpstrTitle, nullptr);
  EXPECT_EQ(ofn.lpstrInitialDir, nullptr);
  EXPECT_STREQ(ofn.lpstrFile, "C:\\Jeux\\old.exe") << "the last name is offered again";
  EXPECT_GT(ofn.nMaxFile, static_cast<DWORD>(MAX_PATH));
}

// Saves what the screen shows of the window, frame included, as a PNG file.
void save_screenshot(HWND hwnd, const std::string& path) {
  RECT r;
  GetWindowRect(hwnd, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  BitBlt(dc, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  const int stride = (width * 3 + 3) & ~3;
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(bits) + y * stride;
    for (int x = 0; x < width; ++x) {
      rgb.insert(rgb.end(), {row[x * 3 + 2], row[x * 3 + 1], row[x * 3]});
    }
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  EXPECT_TRUE(png::write(path, width, height, rgb));
}

TEST_F(ShellTest, ScreenshotInEachLanguage) {
  open(
      "[Window]\r\nTitle=Sans titre - Bloc-notes\r\nWidth=800\r\nHeight=600\r\n"
      "[Launcher]\r\nEnabled=Yes\r\nFileToLaunch=C:\\Jeux\\jeu.exe\r\nTimeBeforeResizing=5\r\n");
  const char* folder = std::getenv("KAVUL_SCREENSHOTS");
  TempDir scratch;
  const std::string base = folder ? std::string(folder) + "\\" : scratch.file("");
  for (const auto& [picture, name] :
       {std::pair{&form->image_fr, "dialog-fr.png"}, std::pair{&form->image_us, "dialog-en.png"}}) {
    click(*picture);
    input::move_to(0, 0);  // no hint over the picture
    RedrawWindow(window->handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    pump();
    save_screenshot(window->handle(), base + name);
    EXPECT_GT(std::filesystem::file_size(base + name), 1000u);
  }
}

}  // namespace
