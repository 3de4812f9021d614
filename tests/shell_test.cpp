// The real window, driven in-process with real input under Wine, at the
// density and with the fonts of the prefix it runs in (KAVUL_FONTS says
// which fonts that prefix has).
#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "application.h"
#include "captions.h"
#include "completion.h"
#include "drawn_caption.h"
#include "entry.h"
#include "error_of.h"
#include "failing_allocation.h"
#include "flags.h"
#include "font_choice.h"
#include "layout.h"
#include "main_window.h"
#include "screen.h"
#include "settings_path.h"
#include "suggestions.h"
#include "temp_dir.h"
#include "win32_input.h"
#include "win32_platform.h"
#include "window_text.h"

namespace {

int screen_dpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A length of the design, at 96 pixels per inch, on this screen.
int scaled(int pixels) { return MulDiv(pixels, screen_dpi(), 96); }

// Which fonts the prefix has: "wine" (Wine's own) or "host".
std::string fonts_setup() {
  const char* fonts = std::getenv("KAVUL_FONTS");
  return fonts ? fonts : "unknown";
}

// The screen the design was drawn for: 96 pixels per inch, Wine's own fonts,
// a Western code page.
bool design_screen() { return screen_dpi() == 96 && fonts_setup() == "wine" && GetACP() == 1252; }

// For the system's code page: a text it holds, the bytes the settings file
// stores it as, and a text it lacks.
struct CodePageCase {
  unsigned code_page;
  std::wstring held;
  std::string held_bytes;
  std::wstring lacked;
};

const CodePageCase& this_code_page() {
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
std::wstring own(const std::string& windows_1252) {
  wchar_t text[512] = {};
  MultiByteToWideChar(1252, 0, windows_1252.c_str(), -1, text, 512);
  return text;
}

// A text in UTF-8, for messages.
std::string utf8(const std::wstring& text) {
  char bytes[2048] = {};
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
  return bytes;
}

class TestPlatform : public Win32Platform {
 public:
  std::string settings_file() override { return path; }
  void terminate() override { ++terminations; }

  TempDir dir;
  std::string path = dir.file("Kavul.ini");
  int terminations = 0;
};

class ShellTest : public ::testing::Test {
 public:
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
  void close() {
    window.reset();
    form.reset();
    pump(20);
  }
  void TearDown() override { close(); }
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
  // The keyboard is back where it was: on that control, in the active window.
  void expect_focus_on(const Control& c) {
    EXPECT_EQ(GetFocus(), of(c)) << "focus on " << c.name();
    EXPECT_EQ(GetForegroundWindow(), window->handle());
  }

  // Every window's text (in UTF-8, so that no character is lost), enabled
  // and checked state.
  std::string snapshot() {
    std::string all;
    for (const Control* c : form->controls()) {
      wchar_t text[512] = {};
      GetWindowTextW(of(*c), text, 512);
      char utf8[1536] = {};
      WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
      all += c->name() + "|" + utf8 + "|" + (enabled(*c) ? "1" : "0") + (checked(*c) ? "1" : "0") +
             "\n";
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

bool sized_to_caption(const std::string& name) {
  return name == "lbl_XDimension" || name == "lbl_parametrelanceur";
}

HFONT font_of(HWND hwnd) { return reinterpret_cast<HFONT>(SendMessageA(hwnd, WM_GETFONT, 0, 0)); }

// A window's text as drawn with its font: its width on one line.
int text_width(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, font_of(hwnd));
  const std::wstring text = input::wide_text_of(hwnd);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx;
}

// The height the window's text takes wrapped to a width.
int wrapped_height(HWND hwnd, int wrap_width) {
  HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, font_of(hwnd));
  const std::wstring text = input::wide_text_of(hwnd);
  RECT box{0, 0, wrap_width, 0};
  DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return box.bottom;
}

// A window's place relative to the client area of its parent.
RECT place_of(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(ShellTest, WindowAndLayoutAtThisDensity) {
  open();
  const HWND main = window->handle();
  RECT outer, client;
  GetWindowRect(main, &outer);
  GetClientRect(main, &client);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 114);
  EXPECT_EQ(client.right, scaled(468));
  EXPECT_EQ(client.bottom, scaled(387));
  EXPECT_EQ(input::text_of(main), "Configuration Kavul");
  const LONG style = GetWindowLongA(main, GWL_STYLE);
  EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
  EXPECT_EQ(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

  for (const Expected& e : k_layout) {
    SCOPED_TRACE(e.name);
    const Control* control = form->control(e.name);
    ASSERT_NE(control, nullptr);
    const HWND hwnd = of(*control);
    EXPECT_EQ(GetParent(hwnd), *e.container ? of(*form->control(e.container)) : main);
    const RECT r = place_of(hwnd);
    EXPECT_EQ(r.left, scaled(e.left));
    EXPECT_EQ(r.top, scaled(e.top));
    EXPECT_EQ(r.bottom - r.top, scaled(e.height));
    EXPECT_EQ(r.right - r.left, sized_to_caption(e.name) ? text_width(hwnd) : scaled(e.width));
    LOGFONTA font{};
    GetObjectA(font_of(hwnd), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, control->kind() == ControlKind::group_box ? FW_BOLD : FW_NORMAL);
  }
}

// The window's font as drawn, written to the test's output; on the screen
// of the design, exactly the design's font and the figures it gives.
TEST_F(ShellTest, RealisedFont) {
  open();
  const RealisedFont drawn = realised(font_of(of(form->txt_titre)));
  LOGFONTA asked{};
  GetObjectA(font_of(of(form->txt_titre)), sizeof asked, &asked);
  std::printf("%d dpi, fonts %s, code page %u: asked %s %ld, drawn %s, %d pixels high\n",
              screen_dpi(), fonts_setup().c_str(), GetACP(), asked.lfFaceName, asked.lfHeight,
              drawn.face.c_str(), drawn.height);
  RecordProperty("font", drawn.face + " " + std::to_string(drawn.height));
  for (const Control* c : form->controls()) {
    EXPECT_EQ(realised(font_of(of(*c))).face, drawn.face) << c->name();
  }
  if (!design_screen()) return;
  EXPECT_STREQ(asked.lfFaceName, "MS Sans Serif");
  EXPECT_EQ(asked.lfHeight, -11);
  EXPECT_EQ(drawn.face, "MS Sans Serif");
  EXPECT_EQ(drawn.height, 11);
  EXPECT_EQ(place_of(of(form->lbl_XDimension)).right - place_of(of(form->lbl_XDimension)).left, 5);
  const auto width = [&] {
    const RECT r = place_of(of(form->lbl_parametrelanceur));
    return r.right - r.left;
  };
  EXPECT_EQ(width(), 146);
  click(form->image_us);
  EXPECT_EQ(width(), 145);
}

// No caption of either language is wider than its room, measured with the
// font it is drawn with: a check box's caption starts right of its mark, a
// group box's and a button's are inset from both ends, and a label sized to
// its caption may grow up to the control beside it.
TEST_F(ShellTest, EveryCaptionFitsItsRoomInBothLanguages) {
  open();
  std::string tightest;
  int least_slack = 1 << 30;
  for (const Control* language : {&form->image_fr, &form->image_us}) {
    click(*language);
    for (const Control* c : form->controls()) {
      const HWND hwnd = of(*c);
      const RECT r = place_of(hwnd);
      int room = r.right - r.left;
      switch (c->kind()) {
        case ControlKind::check_box:
          room -= scaled(17);
          break;
        case ControlKind::group_box:
          room -= 2 * scaled(8);
          break;
        case ControlKind::button:
          room -= 2 * scaled(4);
          break;
        case ControlKind::label:
          if (sized_to_caption(c->name()))
            room = place_of(GetWindow(hwnd, GW_HWNDNEXT)).left - r.left;
          break;
        case ControlKind::text_field:
        case ControlKind::picture:
          continue;
      }
      const std::string caption = utf8(input::wide_text_of(hwnd));
      SCOPED_TRACE(c->name() + " in " + language->name() + ": " + caption);
      EXPECT_LE(text_width(hwnd), room);
      if (room - text_width(hwnd) < least_slack) {
        least_slack = room - text_width(hwnd);
        tightest = c->name() + " \"" + caption + "\" " + std::to_string(text_width(hwnd)) + " of " +
                   std::to_string(room);
      }
      if (c->kind() == ControlKind::label) {
        EXPECT_LE(wrapped_height(hwnd, r.right - r.left), r.bottom - r.top);
      }
    }
  }
  std::printf("%d dpi, fonts %s: tightest caption %s pixels\n", screen_dpi(), fonts_setup().c_str(),
              tightest.c_str());
}

std::string box_text(const drawn::Box& b) {
  return "x " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", y " +
         std::to_string(b.top) + ".." + std::to_string(b.bottom);
}

// Every caption of either language, as its control paints it, lies whole
// inside the control: the ink of the whole caption (drawn by a twin with
// room to spare, where nothing is cut) is within the control's client
// area, and what the control itself shows is that ink, nothing less. A
// label that wraps, drawn by a twin as wide but taller, puts no line below
// its row. A push button centres its caption both ways, a check box centres
// it down its height, right of its mark; labels and group boxes draw theirs
// from the top left.
TEST_F(ShellTest, EveryCaptionIsDrawnWholeInsideItsControl) {
  open();
  std::string tightest;
  int least_slack = 1 << 30;
  for (const Control* language : {&form->image_fr, &form->image_us}) {
    click(*language);
    for (const Control* c : form->controls()) {
      if (c->kind() == ControlKind::text_field || c->kind() == ControlKind::picture) continue;
      const HWND hwnd = of(*c);
      RECT client;
      GetClientRect(hwnd, &client);
      const std::string caption = utf8(input::wide_text_of(hwnd));
      SCOPED_TRACE(c->name() + " in " + language->name() + ": \"" + caption + "\", " +
                   std::to_string(client.right) + " by " + std::to_string(client.bottom));
      const bool button = c->kind() == ControlKind::button;
      const bool centred_down = button || c->kind() == ControlKind::check_box;
      const int extra_width = 2 * client.right, extra_height = 2 * client.bottom;
      const drawn::Ink whole =
          drawn::caption_ink(hwnd, extra_width, extra_height, button, centred_down);
      ASSERT_FALSE(whole.box.empty());
      EXPECT_TRUE(whole.box.within(client.right, client.bottom))
          << "the whole caption's ink, " << box_text(whole.box);
      const drawn::Ink shown = drawn::shown_ink(hwnd);
      EXPECT_TRUE(shown.mask == whole.mask)
          << "the control shows " << box_text(shown.box) << " of it";
      if ((GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT &&
          c->kind() == ControlKind::label) {
        const drawn::Ink lines = drawn::caption_ink(hwnd, 0, extra_height, false, false);
        EXPECT_LE(lines.box.bottom, client.bottom) << "its lines, " << box_text(lines.box);
      }
      if (client.right - whole.box.right < least_slack) {
        least_slack = client.right - whole.box.right;
        tightest = c->name() + " \"" + caption + "\" ink to " + std::to_string(whole.box.right) +
                   " of " + std::to_string(client.right);
      }
    }
  }
  std::printf("%d dpi, fonts %s: tightest drawn caption %s pixels\n", screen_dpi(),
              fonts_setup().c_str(), tightest.c_str());
}

// Each flag fills its control: drawn at the size scaled to `dpi` from its
// top-left.
void expect_flags_drawn(const MainWindow& window, const Tfrm_principal& form, int dpi) {
  input::move_to(0, 0);  // no hint over the pictures
  RedrawWindow(window.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  input::pump(window.handle());
  const std::pair<const Control*, flags::Picture> pictures[] = {
      {&form.image_fr, flags::french()}, {&form.image_us, flags::united_states()}};
  for (const auto& [control, picture] : pictures) {
    SCOPED_TRACE(control->name());
    RECT r;
    GetWindowRect(window.window_of(*control), &r);
    ASSERT_EQ(r.right - r.left, MulDiv(flags::k_width, dpi, 96));
    ASSERT_EQ(r.bottom - r.top, MulDiv(flags::k_height, dpi, 96));
    const Pixels drawn = grab(r);
    // The corners and the middle of the picture, at their scaled places.
    const std::pair<int, int> points[] = {{0, 0}, {16, 0}, {0, 10}, {16, 10}, {8, 5}};
    for (const auto& [x, y] : points) {
      const int sx = x * (drawn.width - 1) / (flags::k_width - 1);
      const int sy = y * (drawn.height - 1) / (flags::k_height - 1);
      EXPECT_EQ(drawn.at(sx, sy), picture[static_cast<std::size_t>(y * flags::k_width + x)])
          << "pixel " << x << "," << y;
    }
  }
}

TEST_F(ShellTest, FlagsAreDrawnAtTheScaledSize) {
  open();
  expect_flags_drawn(*window, *form, screen_dpi());
}

// Moved to a screen of another density, the window is laid out as one
// started there: every control at its place and size with the same font,
// both flags drawn at the new size, in the rectangle the system suggests.
TEST_F(ShellTest, NewDensityLaysTheWindowOutAsOneStartedThere) {
  open();
  const int to = window->dpi() == 144 ? 96 : 144;
  Tfrm_principal started_form(platform);
  MainWindow started(started_form, GetModuleHandleA(nullptr), to);
  started.dispatch([&] { started_form.FormCreate(); });
  // As the system suggests it: the old frame scaled, somewhere else.
  RECT old, suggested;
  GetWindowRect(window->handle(), &old);
  const int from = window->dpi();
  suggested = {old.left - 40, old.top - 30, old.left - 40 + MulDiv(old.right - old.left, to, from),
               old.top - 30 + MulDiv(old.bottom - old.top, to, from)};
  SendMessageW(window->handle(), WM_DPICHANGED, MAKEWPARAM(to, to),
               reinterpret_cast<LPARAM>(&suggested));
  pump();

  RECT now, started_frame, client, started_client;
  GetWindowRect(window->handle(), &now);
  GetWindowRect(started.handle(), &started_frame);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(now.right - now.left, started_frame.right - started_frame.left);
  EXPECT_EQ(now.bottom - now.top, started_frame.bottom - started_frame.top);
  GetClientRect(window->handle(), &client);
  GetClientRect(started.handle(), &started_client);
  EXPECT_TRUE(EqualRect(&client, &started_client));
  for (const Control* c : form->controls()) {
    SCOPED_TRACE(c->name());
    const HWND moved = of(*c);
    const HWND fresh = started.window_of(*started_form.control(c->name()));
    const RECT a = place_of(moved), b = place_of(fresh);
    EXPECT_TRUE(EqualRect(&a, &b)) << a.left << "," << a.top << " " << a.right - a.left << "x"
                                   << a.bottom - a.top << " against " << b.left << "," << b.top
                                   << " " << b.right - b.left << "x" << b.bottom - b.top;
    LOGFONTW fa{}, fb{};
    GetObjectW(font_of(moved), sizeof fa, &fa);
    GetObjectW(font_of(fresh), sizeof fb, &fb);
    EXPECT_EQ(fa.lfHeight, fb.lfHeight);
    EXPECT_EQ(fa.lfWeight, fb.lfWeight);
    EXPECT_EQ(std::wstring(fa.lfFaceName), std::wstring(fb.lfFaceName));
  }
  expect_flags_drawn(*window, *form, to);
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

// The name an assistive tool reads for a window.
std::wstring accessible_name(HWND hwnd) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return L"<none>";
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring result;
  if (accessible->get_accName(self, &name) == S_OK && name) {
    result = name;
    SysFreeString(name);
  }
  accessible->Release();
  return result;
}

TEST_F(ShellTest, AssistiveToolsNameTheFieldsAndTheFlags) {
  CoInitialize(nullptr);
  open();
  for (const Control* language : {&form->image_fr, &form->image_us}) {
    click(*language);
    const std::pair<const Control*, const Control*> fields[] = {
        {&form->txt_titre, &form->lbl_titre},
        {&form->txt_width, &form->lbl_format},
        {&form->txt_height, &form->lbl_XDimension},
        {&form->txt_nomfichier, &form->lbl_nomfichier},
        {&form->txt_parametrelanceur, &form->lbl_parametrelanceur},
        {&form->txt_seconde, &form->lbl_redimensionnerlafenetreapres},
    };
    for (const auto& [field, label] : fields) {
      EXPECT_EQ(accessible_name(of(*field)), input::wide_text_of(of(*label))) << field->name();
    }
    EXPECT_EQ(accessible_name(of(form->image_fr)), L"Fran\u00e7ais");
    EXPECT_EQ(accessible_name(of(form->image_us)), L"English");
  }
  CoUninitialize();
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

// Typed or pasted, a title the code page holds reaches the form whole and
// is saved as its bytes in the code page; one it lacks stays in the window
// as typed, and is never taken for whole.
TEST_F(ShellTest, TypedTextReachesTheFormAndIsSavedAsItIs) {
  const CodePageCase& code_page = this_code_page();
  open();
  click(form->txt_titre);
  input::type(code_page.lacked);
  pump();
  EXPECT_FALSE(form->txt_titre.whole());
  EXPECT_EQ(input::wide_text_of(of(form->txt_titre)), code_page.lacked);

  SendMessageW(of(form->txt_titre), EM_SETSEL, 0, -1);
  input::paste(code_page.held);
  pump();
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

// Runs `act` on the first dialog box our window owns, from another thread,
// once it shows.
class ModalWatcher {
 public:
  ModalWatcher(HWND owner, std::function<void(HWND)> act)
      : owner_(owner),
        act_(std::move(act)),
        thread_(CreateThread(nullptr, 0, run, this, 0, nullptr)) {}
  ~ModalWatcher() {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  std::atomic<bool> seen{false};

 private:
  static DWORD WINAPI run(void* watcher) {
    auto* self = static_cast<ModalWatcher*>(watcher);
    for (int i = 0; i < 1000; ++i) {
      const HWND box = owned_dialog(self->owner_);
      if (box && IsWindowVisible(box)) {
        Sleep(100);
        self->act_(box);
        self->seen = true;
        return 0;
      }
      Sleep(10);
    }
    return 0;
  }
  static HWND owned_dialog(HWND owner) {
    for (HWND w = FindWindowExA(nullptr, nullptr, "#32770", nullptr); w;
         w = FindWindowExA(nullptr, w, "#32770", nullptr)) {
      if (GetWindow(w, GW_OWNER) == owner) return w;
    }
    return nullptr;
  }
  HWND owner_;
  std::function<void(HWND)> act_;
  HANDLE thread_;
};

// What an error box showed: its title, text, icon and buttons.
struct ErrorBox {
  std::string title, text;
  bool stop_icon = false;
  int buttons = 0;
};

ErrorBox read_and_close(HWND box) {
  ErrorBox seen;
  seen.title = input::text_of(box);
  seen.text = input::text_of(GetDlgItem(box, 0xFFFF));
  const HICON hand = LoadIconA(nullptr, MAKEINTRESOURCEA(32513));  // IDI_HAND
  for (HWND w = GetWindow(box, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(w, name, sizeof name);
    if (_stricmp(name, "Button") == 0 && IsWindowVisible(w)) ++seen.buttons;
    if (_stricmp(name, "Static") == 0 &&
        reinterpret_cast<HICON>(SendMessageA(w, STM_GETICON, 0, 0)) == hand) {
      seen.stop_icon = true;
    }
  }
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return seen;
}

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
    pump();
    const std::string before = snapshot();
    const bool folder = std::filesystem::is_directory(platform.path);
    ErrorBox seen;
    {
      ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
      click(form->cmd_valider);
    }
    pump();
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

// A fault put into one of the program's entries from the system: at one
// message (0 outside a window), that entry raises as its own work would.
class EntryFault {
 public:
  EntryFault(Entry entry, UINT message, std::function<void()> raise)
      : entry_(entry), message_(message), raise_(std::move(raise)) {
    armed_ = this;
    entry_fault = fire;
  }
  ~EntryFault() {
    entry_fault = nullptr;
    armed_ = nullptr;
  }
  EntryFault(const EntryFault&) = delete;
  EntryFault& operator=(const EntryFault&) = delete;

  bool fired() const { return fired_; }

 private:
  static void fire(Entry entry, UINT message) {
    EntryFault* fault = armed_;
    if (!fault || fault->entry_ != entry || fault->message_ != message) return;
    if (!armed_.compare_exchange_strong(fault, nullptr)) return;
    fault->fired_ = true;
    fault->raise_();
  }

  static inline std::atomic<EntryFault*> armed_{nullptr};
  Entry entry_;
  UINT message_;
  std::function<void()> raise_;
  std::atomic<bool> fired_{false};
};

std::function<void()> raising(const char* message) {
  return [message] { throw Error(message); };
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
    t.pump(50);
    input::move_to(r.left + 5, r.top + 5);
    t.pump(1000);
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
      {"a key in a field with suggestions", Entry::completion_field, WM_KEYDOWN,
       [](ShellTest& t) {
         t.click(t.form->txt_titre);
         t.press(VK_END);
       },
       raising("Fault in the suggestions"), "Fault in the suggestions."},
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
    ErrorBox seen;
    {
      EntryFault fault(c.entry, c.message, c.raise);
      ModalWatcher watcher(window->handle(), [&](HWND box) { seen = read_and_close(box); });
      c.reach(*this);
      pump();
      EXPECT_TRUE(fault.fired());
    }
    pump();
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
  pump();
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
        char name[32] = {};
        GetClassNameA(hwnd, name, sizeof name);
        if (std::string(name) == "Tfrm_principal") *reinterpret_cast<HWND*>(param) = hwnd;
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

// The window a move to a screen of another density is sent to while it is
// being made, as its first placement may do.
int g_made_at = 0;

LRESULT CALLBACK move_once_created(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  wchar_t name[32] = {};
  if (code == HC_ACTION && sent->message == WM_CREATE && GetClassNameW(sent->hwnd, name, 32) &&
      std::wstring(name) == L"Tfrm_principal") {
    RECT suggested;
    GetWindowRect(sent->hwnd, &suggested);
    SendMessageW(sent->hwnd, WM_DPICHANGED, MAKEWPARAM(g_made_at, g_made_at),
                 reinterpret_cast<LPARAM>(&suggested));
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Moved while it is being made, the window finds every part the move
// reaches already made, and is made as one started at the new density.
TEST_F(ShellTest, NewDensityWhileTheWindowIsBeingMade) {
  g_made_at = screen_dpi() == 144 ? 96 : 144;
  Tfrm_principal moved_form(platform);
  const HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROCRET, move_once_created, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  MainWindow moved(moved_form, GetModuleHandleA(nullptr), screen_dpi());
  UnhookWindowsHookEx(hook);
  moved.dispatch([&] { moved_form.FormCreate(); });
  Tfrm_principal started_form(platform);
  MainWindow started(started_form, GetModuleHandleA(nullptr), g_made_at);
  started.dispatch([&] { started_form.FormCreate(); });

  EXPECT_EQ(moved.dpi(), g_made_at);
  RECT client, started_client;
  GetClientRect(moved.handle(), &client);
  GetClientRect(started.handle(), &started_client);
  EXPECT_TRUE(EqualRect(&client, &started_client));
  for (const Control* c : moved_form.controls()) {
    const RECT a = place_of(moved.window_of(*c));
    const RECT b = place_of(started.window_of(*started_form.control(c->name())));
    EXPECT_TRUE(EqualRect(&a, &b)) << c->name();
    EXPECT_EQ(realised(font_of(moved.window_of(*c))).height,
              realised(font_of(started.window_of(*started_form.control(c->name())))).height)
        << c->name();
  }
}

TEST_F(ShellTest, CancelEndsWithoutWriting) {
  open();
  click(form->txt_titre);
  input::type(L"changed");
  click(form->cmd_annuler);
  EXPECT_EQ(platform.terminations, 1);
  EXPECT_FALSE(std::filesystem::exists(platform.path));
}

TEST_F(ShellTest, FlagsSwitchTheCaptionsAndShowTheirHints) {
  open();
  // As written, in any code page.
  const std::pair<const Control*, std::wstring> french[] = {
      {&form->lbl_titre, L"Titre de la fen\u00eatre \u00e0 redimensionner :"},
      {&form->lbl_parametrelanceur, L"Param\u00e8tre \u00e0 passer au fichier : "},
      {&form->chk_ajoutericoneFenetre,
       L"Ajouter les ic\u00f4nes R\u00e9duire/Maximiser/Fermer \u00e0 la fen\u00eatre"},
  };
  for (const auto& [control, text] : french) {
    EXPECT_EQ(input::wide_text_of(of(*control)), text) << control->name();
  }
  std::printf("code page %u: lbl_titre reads \"%s\", image_fr's hint \"%s\"\n", GetACP(),
              utf8(input::wide_text_of(of(form->lbl_titre))).c_str(),
              utf8(input::wide_text_of(of(form->image_fr))).c_str());
  click(form->image_us);
  for (const CaptionRow& row : k_captions) {
    EXPECT_EQ(input::wide_text_of(of((*form).*row.control)), own(row.english));
  }
  EXPECT_EQ(input::wide_text_of(window->handle()), L"Configuration Kavul");
  click(form->image_fr);
  for (const CaptionRow& row : k_captions) {
    EXPECT_EQ(input::wide_text_of(of((*form).*row.control)), own(row.french));
  }
  EXPECT_EQ(input::wide_text_of(window->handle()), L"Configuration Kavul");

  // Resting the mouse on a flag shows its hint, in the same wording in both
  // languages; leaving the flag hides it. The hint's window is made then.
  EXPECT_EQ(window->hint(), nullptr);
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
      EXPECT_EQ(input::wide_text_of(window->hint()),
                picture == &form->image_fr ? L"Fran\u00e7ais" : L"English");
      input::move_to(r.left - 40, r.top - 40);
      pump(300);
      EXPECT_FALSE(IsWindowVisible(window->hint()));
    }
  }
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

// The folders of a path, created, and the file at its end.
std::wstring make_file(const std::wstring& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path)) << "MZ";
  return path;
}

std::wstring wide(const std::string& path) { return std::filesystem::path(path).wstring(); }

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
  pump();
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
  pump();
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

// Pictures of the window in each language, in the folder KAVUL_SCREENSHOTS
// names (the build folder when run by the test command).
TEST_F(ShellTest, ScreenshotInEachLanguage) {
  // Outside the Western code page, a title in the letters of the system's.
  const std::string title =
      GetACP() == 1252 ? "Sans titre - Bloc-notes" : this_code_page().held_bytes;
  open("[Window]\r\nTitle=" + title +
       "\r\nWidth=800\r\nHeight=600\r\n"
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
    EXPECT_TRUE(save_screenshot(window->handle(), base + name));
  }
}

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
                               nullptr, &startup, &process_));
    for (int i = 0; i < 200 && !IsWindowVisible(FindWindowW(nullptr, title.c_str())); ++i)
      Sleep(50);
    EXPECT_TRUE(IsWindowVisible(FindWindowW(nullptr, title.c_str()))) << utf8(title);
  }
  ~OtherProgram() {
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 5000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }

 private:
  PROCESS_INFORMATION process_{};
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

class CompletionTest : public ShellTest {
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
  // Waits a while for the list to show, or to stay hidden.
  bool list_shows() {
    for (int i = 0; i < 20 && !suggestion_list(); ++i) pump(50);
    return suggestion_list() != nullptr;
  }
  std::wstring text(const Control& c) { return input::wide_text_of(of(c)); }
};

TEST_F(CompletionTest, TitleFieldOffersTheTitlesOfOtherProgramsWindows) {
  const TitleCase& titles = this_title_case();
  OtherProgram other(titles.offered);
  open();
  click(form->txt_titre);
  input::type(titles.start);
  pump();
  ASSERT_TRUE(list_shows());
  EXPECT_EQ(text(form->txt_titre), titles.start) << "nothing taken unasked";
  EXPECT_EQ(GetFocus(), of(form->txt_titre)) << "the list never takes the keyboard";

  // A picture of the list as it drops down, beside the window's others.
  if (const char* folder = std::getenv("KAVUL_SCREENSHOTS")) {
    RECT main, list, both;
    GetWindowRect(window->handle(), &main);
    GetWindowRect(suggestion_list(), &list);
    UnionRect(&both, &main, &list);
    const Pixels shown = grab(both);
    std::vector<std::uint8_t> rgb;
    for (std::uint32_t c : shown.rgb) {
      rgb.insert(rgb.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                             static_cast<std::uint8_t>(c)});
    }
    EXPECT_TRUE(png::write(std::string(folder) + "\\title-suggestions.png", shown.width,
                           shown.height, rgb));
  }

  press(VK_DOWN);
  EXPECT_EQ(text(form->txt_titre), titles.offered);
  press(VK_RETURN);
  EXPECT_FALSE(list_shows());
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

TEST_F(CompletionTest, NoListForAStartNothingMatches) {
  const TitleCase& titles = this_title_case();
  OtherProgram other(titles.offered);
  std::unique_ptr<OtherProgram> lacking;
  if (!titles.lacked.empty()) lacking = std::make_unique<OtherProgram>(titles.lacked);
  open();
  click(form->txt_titre);
  input::type(L"zzq");
  pump();
  EXPECT_FALSE(list_shows());
  press(VK_DOWN);
  EXPECT_EQ(text(form->txt_titre), L"zzq");
  if (lacking) {
    SendMessageW(of(form->txt_titre), EM_SETSEL, 0, -1);
    press(VK_DELETE);
    input::type(titles.lacked_start);
    pump();
    EXPECT_FALSE(list_shows()) << "a title the settings file cannot hold is not offered";
  }
}

TEST_F(CompletionTest, EscapeClosesTheListAndPutsBackTheTextAsTyped) {
  const TitleCase& titles = this_title_case();
  OtherProgram other(titles.offered);
  open("[Window]\r\nTitle=Ancien titre\r\n");
  click(form->txt_titre);
  SendMessageW(of(form->txt_titre), EM_SETSEL, 0, -1);  // typed over the loaded title
  input::type(titles.start);
  pump();
  ASSERT_TRUE(list_shows());
  press(VK_DOWN);
  press(VK_ESCAPE);
  EXPECT_FALSE(list_shows());
  EXPECT_EQ(text(form->txt_titre), titles.start);
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_TRUE(IsWindowVisible(window->handle()));
  press(VK_ESCAPE);  // no list: inert, as always
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_EQ(text(form->txt_titre), titles.start);
}

TEST_F(CompletionTest, FileFieldCompletesPaths) {
  const std::filesystem::path folder = std::filesystem::path(platform.dir.file("")) / L"Jeux Kavul";
  std::filesystem::create_directories(folder);
  open("[Launcher]\r\nEnabled=Yes\r\n");
  click(form->txt_nomfichier);
  const std::wstring start = folder.wstring().substr(0, folder.wstring().size() - 3);
  input::type(start);
  pump();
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
TEST_F(CompletionTest, EnterWithoutAnItemClosesTheListAndAskingTheKeysChangesNothing) {
  const TitleCase& titles = this_title_case();
  OtherProgram other(titles.offered);
  open();
  click(form->txt_titre);
  input::type(titles.start);
  pump();
  ASSERT_TRUE(list_shows());
  MSG enter{of(form->txt_titre), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  const LRESULT code =
      SendMessageW(of(form->txt_titre), WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
  EXPECT_TRUE(code & DLGC_WANTMESSAGE) << "Enter is the list's while it shows";
  pump();
  EXPECT_TRUE(list_shows()) << "asking closed the list";
  press(VK_RETURN);
  EXPECT_FALSE(list_shows());
  EXPECT_EQ(text(form->txt_titre), titles.start);
  EXPECT_EQ(platform.terminations, 0);
  EXPECT_TRUE(IsWindowVisible(window->handle()));
}

// A method of the list that fails answers with its failure result, and the
// next call works: no error crosses into the system's code that reads it.
TEST(SuggestionList, AnErrorInAMethodIsItsFailureResult) {
  TempDir dir;
  make_file(wide(dir.file("jeu.exe")));
  const std::wstring folder = wide(dir.file(""));
  struct Method {
    const char* name;
    Entry entry;
    std::function<HRESULT(IEnumString&, IACList&)> call;
    HRESULT next_time;
  };
  const Method methods[] = {
      {"Reset", Entry::list_reset, [](IEnumString& list, IACList&) { return list.Reset(); }, S_OK},
      {"Next", Entry::list_next,
       [](IEnumString& list, IACList&) {
         LPOLESTR item = nullptr;
         ULONG fetched = 0;
         return list.Next(1, &item, &fetched);
       },
       S_FALSE},
      {"Skip", Entry::list_skip, [](IEnumString& list, IACList&) { return list.Skip(1); }, S_FALSE},
      {"Clone", Entry::list_clone,
       [](IEnumString& list, IACList&) {
         IEnumString* copy = nullptr;
         const HRESULT result = list.Clone(&copy);
         if (copy) copy->Release();
         return result;
       },
       S_OK},
      {"Expand", Entry::list_expand,
       [&](IEnumString&, IACList& folders) { return folders.Expand(folder.c_str()); }, S_OK},
  };
  const std::pair<std::function<void()>, HRESULT> raised[] = {
      {raising("Fault in the list"), E_FAIL},
      {[] { throw std::bad_alloc(); }, E_OUTOFMEMORY},
      {[] { throw 42; }, E_FAIL},
  };
  IEnumString* list = new_suggestion_list(Suggestions::paths);
  ASSERT_NE(list, nullptr);
  IACList* folders = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IACList, reinterpret_cast<void**>(&folders)), S_OK);
  for (const Method& method : methods) {
    SCOPED_TRACE(method.name);
    for (const auto& [raise, result] : raised) {
      EntryFault fault(method.entry, 0, raise);
      EXPECT_EQ(method.call(*list, *folders), result);
      EXPECT_TRUE(fault.fired());
    }
    EXPECT_EQ(method.call(*list, *folders), method.next_time);
  }
  LPOLESTR item = nullptr;
  ASSERT_EQ(list->Next(1, &item, nullptr), S_OK);
  EXPECT_EQ(std::wstring(item), folder + L"jeu.exe");
  CoTaskMemFree(item);
  folders->Release();
  list->Release();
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

// FindFirstFileExW as a system before Windows 7 answers: the basic level
// refused as an invalid parameter. The levels asked are kept.
std::vector<FINDEX_INFO_LEVELS> g_levels_asked;

HANDLE WINAPI find_without_basic_level(LPCWSTR pattern, FINDEX_INFO_LEVELS level, LPVOID found,
                                       FINDEX_SEARCH_OPS search, LPVOID filter, DWORD flags) {
  g_levels_asked.push_back(level);
  if (level == FindExInfoBasic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  return FindFirstFileExW(pattern, level, found, search, filter, flags);
}

TEST(FolderEntries, WhereTheBasicLevelIsRefusedTheStandardOneLists) {
  TempDir dir;
  make_file(wide(dir.file("jeu.exe")));
  make_file(wide(dir.file("lisez-moi.txt")));
  const std::wstring folder = wide(dir.file(""));
  g_levels_asked.clear();
  std::vector<std::wstring> entries = folder_entries(folder, find_without_basic_level);
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::wstring>{folder + L"jeu.exe", folder + L"lisez-moi.txt"}));
  EXPECT_EQ(g_levels_asked, (std::vector{FindExInfoBasic, FindExInfoStandard}));
  g_levels_asked.clear();
  EXPECT_TRUE(folder_entries(folder + L"absent\\", find_without_basic_level).empty());
  EXPECT_EQ(g_levels_asked.size(), 2u);
  EXPECT_EQ(folder_entries(folder).size(), 2u) << "the system's own";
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

}  // namespace
