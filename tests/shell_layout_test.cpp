// The window's layout, fonts and drawing: places and sizes at the screen's
// density, captions that fit and are drawn whole, the flags, the tab order
// and the names assistive tools read.

#include <windows.h>

#include <gtest/gtest.h>
#include <oleacc.h>
#include <uxtheme.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "captions.h"
#include "drawn_caption.h"
#include "flags.h"
#include "font_choice.h"
#include "layout.h"
#include "layout_design.h"
#include "screen.h"
#include "shell_fixture.h"
#include "window_kind.h"

namespace {

using namespace shell_fixture;
using layout_design::Expected;
using layout_design::k_layout;

using T = Tfrm_principal;
using Member = Control Tfrm_principal::*;

// The fields that show the user's own text, and those of digits.
const Member k_user_text_fields[] = {&T::txt_titre, &T::txt_nomfichier, &T::txt_parametrelanceur};
const Member k_digit_fields[] = {&T::txt_width, &T::txt_height, &T::txt_seconde};

bool shows_user_text(const Tfrm_principal& form, const Control& c) {
  return std::any_of(std::begin(k_user_text_fields), std::end(k_user_text_fields),
                     [&](Member m) { return &(form.*m) == &c; });
}

// Whether a character of the system's code page may take more than one
// byte: the double-byte code pages, and UTF-8.
bool multi_byte_code_page() {
  CPINFO info{};
  return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1;
}

bool sized_to_caption(const Tfrm_principal& form, const Control& c) {
  return &c == &form.lbl_XDimension || &c == &form.lbl_parametrelanceur;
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
    const Control& control = (*form).*e.control;
    SCOPED_TRACE(control.name());
    const HWND hwnd = of(control);
    EXPECT_EQ(GetParent(hwnd), e.container ? of((*form).*e.container) : main);
    const RECT r = place_of(hwnd);
    EXPECT_EQ(r.left, scaled(e.left));
    EXPECT_EQ(r.top, scaled(e.top));
    EXPECT_EQ(r.bottom - r.top, scaled(e.height));
    EXPECT_EQ(r.right - r.left,
              sized_to_caption(*form, control) ? text_width(hwnd) : scaled(e.width));
    LOGFONTA font{};
    GetObjectA(font_of(hwnd), sizeof font, &font);
    EXPECT_EQ(font.lfWeight, control.kind() == ControlKind::group_box ? FW_BOLD : FW_NORMAL);
  }
}

// The buttons, check boxes and group boxes draw the classic look on every
// screen: on one with Wine's visual style ("light"), as on one with visual
// styles off ("classic"). The window's face is the system's button face.
TEST_F(ShellTest, ControlsDrawTheClassicLookOnEveryScreen) {
  open();
  const char* theme = std::getenv("KAVUL_THEME");
  ASSERT_NE(theme, nullptr);
  const bool styled = std::string(theme) == "light";
  ASSERT_TRUE(styled || std::string(theme) == "classic") << theme;
  EXPECT_EQ(IsThemeActive() != FALSE, styled) << "the screen's own theme";
  for (const Control* c : form->controls()) {
    if (c->kind() != ControlKind::button && c->kind() != ControlKind::check_box &&
        c->kind() != ControlKind::group_box) {
      continue;
    }
    EXPECT_EQ(GetWindowTheme(of(*c)), nullptr) << c->name();
  }
  EXPECT_EQ(GetClassLongPtrW(window->handle(), GCLP_HBRBACKGROUND),
            static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
}

// The icons the taskbar and the task switcher show, each at its size.
TEST_F(ShellTest, IconsOfTheWindowAtTheirSizes) {
  open();
  for (const auto& [index, width] : {std::pair{GCLP_HICON, GetSystemMetrics(SM_CXICON)},
                                     std::pair{GCLP_HICONSM, GetSystemMetrics(SM_CXSMICON)}}) {
    const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(window->handle(), index));
    ICONINFO info{};
    ASSERT_TRUE(icon && GetIconInfo(icon, &info)) << index;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(bitmap.bmWidth, width) << index;
  }
}

// A font as the system draws it: its face (in UTF-8), character set,
// character height in pixels and weight.
struct DrawnFace {
  std::string face;
  int charset;
  int height;
  int weight;
};

DrawnFace drawn_face(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int charset = GetTextCharset(dc);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {utf8(face), charset, static_cast<int>(metrics.tmHeight - metrics.tmInternalLeading),
          static_cast<int>(metrics.tmWeight)};
}

// The face a font asks for, in UTF-8.
std::string asked_face(HFONT font) {
  LOGFONTW asked{};
  GetObjectW(font, sizeof asked, &asked);
  return utf8(asked.lfFaceName);
}

// Every control draws in the window's font as its kind takes it, as the
// system draws it on this screen: in the face, character set and height the
// window's font is drawn in, bold exactly where it is a group box's. The
// fields of the user's own text are left out where the code page is
// multi-byte: they take a face of their own there
// (FieldsOfTheUsersTextTakeAFaceOfTheSystemsScript). So a control given
// another font than its kind's, one made for another density, or none,
// fails on every screen; a group box's bold drawn in another face than the
// rest, as a face the system substitutes may be (at 120 pixels per inch, and
// with the host's fonts only), fails where that happens. The window's font
// and the fields' are written to the test's output. On the screen of the
// design, exactly the design's font and the figures it gives.
TEST_F(ShellTest, EveryControlDrawsTheWindowsFontAsItsKindTakesIt) {
  open();
  const DrawnFace drawn = drawn_face(font_of(of(form->lbl_titre)));
  LOGFONTA asked{};
  GetObjectA(font_of(of(form->txt_titre)), sizeof asked, &asked);
  const HFONT field = font_of(of(form->txt_titre));
  const DrawnFace field_drawn = drawn_face(field);
  std::printf(
      "%d dpi, fonts %s, code page %u: drawn %s, %d pixels high; the fields of the user's text "
      "ask %s %ld, drawn %s, character set %d, %d pixels high\n",
      screen_dpi(), fonts_setup().c_str(), GetACP(), drawn.face.c_str(), drawn.height,
      asked_face(field).c_str(), asked.lfHeight, field_drawn.face.c_str(), field_drawn.charset,
      field_drawn.height);
  RecordProperty("font", drawn.face + " " + std::to_string(drawn.height));
  for (const Control* c : form->controls()) {
    if (multi_byte_code_page() && shows_user_text(*form, *c)) continue;
    const DrawnFace own = drawn_face(font_of(of(*c)));
    SCOPED_TRACE(c->name() + ": drawn " + own.face + ", character set " +
                 std::to_string(own.charset) + ", " + std::to_string(own.height) +
                 " pixels high, weight " + std::to_string(own.weight));
    EXPECT_EQ(own.face, drawn.face);
    EXPECT_EQ(own.charset, drawn.charset);
    EXPECT_EQ(own.height, drawn.height);
    EXPECT_EQ(own.weight >= FW_BOLD, c->kind() == ControlKind::group_box) << "bold";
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

// The fields that show the user's own text draw in the window's font where
// the code page is single-byte. Where it is multi-byte, they draw in a face
// of the system's that holds its script, at the height the window's font is
// drawn at: in a double-byte code page, the face "MS Shell Dlg" stands for
// or the message font, drawn in the code page's character set; in UTF-8,
// the message font. The fields of digits keep the window's font.
TEST_F(ShellTest, FieldsOfTheUsersTextTakeAFaceOfTheSystemsScript) {
  open();
  const HFONT window_font = font_of(of(form->lbl_titre));
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
  const std::string message = utf8(metrics.lfMessageFont.lfFaceName);
  CHARSETINFO script{};
  const bool has_charset = TranslateCharsetInfo(
      reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(GetACP())), &script, TCI_SRCCODEPAGE);
  for (const Member member : k_user_text_fields) {
    const HFONT font = font_of(of((*form).*member));
    const DrawnFace drawn = drawn_face(font);
    SCOPED_TRACE(((*form).*member).name() + ": asks " + asked_face(font) + ", drawn " + drawn.face +
                 ", character set " + std::to_string(drawn.charset));
    EXPECT_EQ(drawn.height, realised(window_font).height) << "the height of the window's font";
    if (!multi_byte_code_page()) {
      EXPECT_EQ(font, window_font);
    } else if (GetACP() == CP_UTF8) {
      EXPECT_EQ(asked_face(font), message) << "the message font";
    } else {
      ASSERT_TRUE(has_charset);
      EXPECT_EQ(drawn.charset, static_cast<int>(script.ciCharset)) << "the code page's";
      EXPECT_TRUE(asked_face(font) == "MS Shell Dlg" || asked_face(font) == message);
    }
  }
  for (const Member member : k_digit_fields) {
    EXPECT_EQ(font_of(of((*form).*member)), window_font) << ((*form).*member).name();
  }
  std::printf("code page %u: the message font is %s\n", GetACP(), message.c_str());
}

// A character that the fields' faces do not hold, among the ideographs:
// drawn as the box a face draws for any Japanese letter it lacks (U+9FFF,
// the last of the block, added in 2021).
constexpr wchar_t k_held_by_no_face = L'\u9fff';

// Whether the font holds a character.
bool holds(HFONT font, wchar_t c) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  WORD glyph = 0;
  GetGlyphIndicesW(dc, &c, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  return glyph != 0xFFFF;
}

// Where the code page is multi-byte, a title in Japanese typed into
// txt_titre is drawn with the glyphs of its script, not as boxes: the field
// draws otherwise than the same title with a character no face holds in
// place of each Japanese letter; each letter draws otherwise than that
// character, and otherwise than every other letter (a face draws the same
// box for every letter it lacks). A single-byte code page holds no such
// title, and its field keeps the window's font.
TEST_F(ShellTest, TitleInJapaneseDrawsItsGlyphsNotBoxes) {
  if (!multi_byte_code_page()) return;
  const std::wstring title = L"\u65e5\u672c\u8a9e - \u30b2\u30fc\u30e0";
  open();
  click(form->txt_titre);
  input::type(title);
  wait_handled();
  const HWND field = of(form->txt_titre);
  ASSERT_EQ(input::wide_text_of(field), title);
  ASSERT_FALSE(holds(font_of(field), k_held_by_no_face)) << "the field's face";
  RECT client;
  GetClientRect(field, &client);
  const auto drawing = [&](const std::wstring& text) {
    return drawn::Twin(field, client.right, client.bottom, text).paint().pixels;
  };
  std::wstring boxes = title, letters;
  for (wchar_t& c : boxes) {
    if (c <= 0x7F) continue;
    letters += c;
    c = k_held_by_no_face;
  }
  const std::vector<std::uint32_t> shown = drawn::paint(field).pixels;
  ASSERT_TRUE(shown == drawing(title)) << "the field draws as its twin with the title";
  EXPECT_TRUE(shown != drawing(boxes)) << "the title is drawn as boxes";
  const auto name = [](wchar_t c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
    return std::string(hex);
  };
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const std::vector<std::uint32_t> letter = drawing({letters[i]});
    EXPECT_TRUE(letter != drawing({k_held_by_no_face})) << name(letters[i]) << " is drawn as a box";
    for (std::size_t j = i + 1; j < letters.size(); ++j) {
      EXPECT_TRUE(letter != drawing({letters[j]}))
          << name(letters[i]) << " is drawn as " << name(letters[j]);
    }
  }
}

// The caption with the least room to spare of those measured, for the
// test's output.
class Tightest {
 public:
  void measure(const Control& c, const std::string& caption, int used, int room,
               const std::string& how) {
    if (room - used >= least_slack_) return;
    least_slack_ = room - used;
    what_ = c.name() + " \"" + caption + "\" " + how + std::to_string(used) + " of " +
            std::to_string(room);
  }
  const char* what() const { return what_.c_str(); }

 private:
  int least_slack_ = 1 << 30;
  std::string what_;
};

// Calls `check(control, window, caption)` for every control that shows a
// caption, in each language.
template <class Check>
void each_caption(ShellTest& test, Check check) {
  for (const Control* language : {&test.form->image_fr, &test.form->image_us}) {
    test.click(*language);
    for (const Control* c : test.form->controls()) {
      if (c->kind() == ControlKind::text_field || c->kind() == ControlKind::picture) continue;
      const HWND hwnd = test.of(*c);
      const std::string caption = utf8(input::wide_text_of(hwnd));
      SCOPED_TRACE(c->name() + " in " + language->name() + ": \"" + caption + "\"");
      check(*c, hwnd, caption);
    }
  }
}

// No caption of either language is wider than its room, measured with the
// font it is drawn with: a check box's caption starts right of its mark, a
// group box's and a button's are inset from both ends, and a label sized to
// its caption may grow up to the control beside it.
TEST_F(ShellTest, EveryCaptionFitsItsRoomInBothLanguages) {
  open();
  Tightest tightest;
  each_caption(*this, [&](const Control& c, HWND hwnd, const std::string& caption) {
    const RECT r = place_of(hwnd);
    int room = r.right - r.left;
    if (c.kind() == ControlKind::check_box) room -= scaled(17);
    if (c.kind() == ControlKind::group_box) room -= 2 * scaled(8);
    if (c.kind() == ControlKind::button) room -= 2 * scaled(4);
    if (sized_to_caption(*form, c)) room = place_of(GetWindow(hwnd, GW_HWNDNEXT)).left - r.left;
    EXPECT_LE(text_width(hwnd), room);
    tightest.measure(c, caption, text_width(hwnd), room, "");
    if (c.kind() == ControlKind::label) {
      EXPECT_LE(wrapped_height(hwnd, r.right - r.left), r.bottom - r.top);
    }
  });
  std::printf("%d dpi, fonts %s: tightest caption %s pixels\n", screen_dpi(), fonts_setup().c_str(),
              tightest.what());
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
  Tightest tightest;
  each_caption(*this, [&](const Control& c, HWND hwnd, const std::string& caption) {
    RECT client;
    GetClientRect(hwnd, &client);
    SCOPED_TRACE(std::to_string(client.right) + " by " + std::to_string(client.bottom));
    const bool button = c.kind() == ControlKind::button;
    const bool centred_down = button || c.kind() == ControlKind::check_box;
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
        c.kind() == ControlKind::label) {
      const drawn::Ink lines = drawn::caption_ink(hwnd, 0, extra_height, false, false);
      EXPECT_LE(lines.box.bottom, client.bottom) << "its lines, " << box_text(lines.box);
    }
    tightest.measure(c, caption, whole.box.right, client.right, "ink to ");
  });
  std::printf("%d dpi, fonts %s: tightest drawn caption %s pixels\n", screen_dpi(),
              fonts_setup().c_str(), tightest.what());
}

// The user's own text lies whole inside its field at every density from 96
// to 192 pixels per inch, in the face the field draws it in there: drawn by
// a twin twice as tall, its ink is within the field's client area, and the
// field shows all of it. Accented capitals, descenders and Japanese.
TEST_F(ShellTest, UsersTextStaysInsideItsFieldAtEveryDensity) {
  const std::wstring text = L"\u00c9t\u00e9 gjpqy \u65e5\u672c\u8a9e \u30b2\u30fc\u30e0";
  for (const int dpi : {96, 120, 144, 192}) {
    Tfrm_principal dense_form(platform, platform.settings_file());
    MainWindow dense(dense_form, GetModuleHandleA(nullptr), dpi);
    dense.dispatch([&] { dense_form.FormCreate(); });
    for (const Member member : k_user_text_fields) {
      const HWND field = dense.window_of(dense_form.*member);
      SetWindowTextW(field, text.c_str());
      RECT client;
      GetClientRect(field, &client);
      SCOPED_TRACE(std::to_string(dpi) + " dpi, " + (dense_form.*member).name() + ", " +
                   drawn_face(font_of(field)).face + ", " + std::to_string(client.right) + " by " +
                   std::to_string(client.bottom));
      const drawn::Ink whole = drawn::caption_ink(field, 0, client.bottom, false, false);
      ASSERT_FALSE(whole.box.empty());
      EXPECT_TRUE(whole.box.within(client.right, client.bottom))
          << "the text's ink, " << box_text(whole.box);
      EXPECT_TRUE(drawn::shown_ink(field).mask == whole.mask)
          << "the field shows " << box_text(drawn::shown_ink(field).box) << " of it";
      if (member == k_user_text_fields[0]) {
        std::printf("%d dpi, code page %u: the title's ink in %s, rows %d to %d of %ld\n", dpi,
                    GetACP(), drawn_face(font_of(field)).face.c_str(), whole.box.top,
                    whole.box.bottom, client.bottom);
      }
    }
  }
}

// Each flag fills its control: drawn at the size scaled to `dpi` from its
// top-left.
void expect_flags_drawn(const MainWindow& window, const Tfrm_principal& form, int dpi) {
  move_mouse_away(window);  // no hint over the pictures
  RedrawWindow(window.handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  wait::handle_messages(window.handle());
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
  Tfrm_principal started_form(platform, platform.settings_file());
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
  wait_handled();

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
  for (std::size_t i = 0; i < form->controls().size(); ++i) {
    const Control* c = form->controls()[i];
    SCOPED_TRACE(c->name());
    const HWND moved = of(*c);
    const HWND fresh = started.window_of(*started_form.controls()[i]);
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
  for (const Member container :
       {Member{}, Member{&T::groupe_redimension}, Member{&T::groupe_lanceur}}) {
    const HWND parent = container ? of((*form).*container) : window->handle();
    SCOPED_TRACE(container ? ((*form).*container).name() : "the window");
    std::map<int, std::string> by_tab;
    for (const Expected& e : k_layout) {
      if (e.container != container || e.tab < 0) continue;
      ASSERT_TRUE(by_tab.emplace(e.tab, ((*form).*e.control).name()).second)
          << "two tab stops numbered " << e.tab;
    }
    std::vector<std::string> expected, actual;
    for (const auto& [tab, name] : by_tab) expected.push_back(name);
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      for (const Control* c : form->controls()) {
        const bool stop =
            (GetWindowLongA(w, GWL_STYLE) & WS_TABSTOP) != 0 || c->kind() == ControlKind::group_box;
        if (of(*c) == w && stop) actual.push_back(c->name());
      }
    }
    EXPECT_EQ(actual, expected);
  }
  const std::pair<Member, Member> named[] = {
      {&T::lbl_titre, &T::txt_titre},
      {&T::lbl_format, &T::txt_width},
      {&T::lbl_nomfichier, &T::txt_nomfichier},
      {&T::lbl_parametrelanceur, &T::txt_parametrelanceur},
      {&T::lbl_redimensionnerlafenetreapres, &T::txt_seconde},
  };
  for (const auto& [label, field] : named) {
    EXPECT_EQ(GetWindow(of((*form).*label), GW_HWNDNEXT), of((*form).*field))
        << ((*form).*label).name();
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

// The window a move to a screen of another density is sent to while it is
// being made, as its first placement may do.
int g_made_at = 0;

LRESULT CALLBACK move_once_created(int code, WPARAM wparam, LPARAM lparam) {
  const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lparam);
  wchar_t name[32] = {};
  if (code == HC_ACTION && sent->message == WM_CREATE && GetClassNameW(sent->hwnd, name, 32) &&
      std::wstring(name) == k_main_window_class) {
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
  Tfrm_principal moved_form(platform, platform.settings_file());
  const HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROCRET, move_once_created, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  MainWindow moved(moved_form, GetModuleHandleA(nullptr), screen_dpi());
  UnhookWindowsHookEx(hook);
  moved.dispatch([&] { moved_form.FormCreate(); });
  Tfrm_principal started_form(platform, platform.settings_file());
  MainWindow started(started_form, GetModuleHandleA(nullptr), g_made_at);
  started.dispatch([&] { started_form.FormCreate(); });

  EXPECT_EQ(moved.dpi(), g_made_at);
  RECT client, started_client;
  GetClientRect(moved.handle(), &client);
  GetClientRect(started.handle(), &started_client);
  EXPECT_TRUE(EqualRect(&client, &started_client));
  for (std::size_t i = 0; i < moved_form.controls().size(); ++i) {
    const Control* c = moved_form.controls()[i];
    const HWND fresh = started.window_of(*started_form.controls()[i]);
    const RECT a = place_of(moved.window_of(*c));
    const RECT b = place_of(fresh);
    EXPECT_TRUE(EqualRect(&a, &b)) << c->name();
    EXPECT_EQ(realised(font_of(moved.window_of(*c))).height, realised(font_of(fresh)).height)
        << c->name();
  }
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
  EXPECT_EQ(window->hint_window(), nullptr);
  for (const Control* language : {&form->image_us, &form->image_fr}) {
    click(*language);
    for (const Control* picture : {&form->image_us, &form->image_fr}) {
      SCOPED_TRACE(picture->name());
      RECT r;
      GetWindowRect(of(*picture), &r);
      input::move_to(r.left + 4, r.top + 4);
      wait_handled();
      input::move_to(r.left + 5, r.top + 5);
      wait_handled();
      wait_for(
          "the hint to show",
          [&] { return window->hint_window() && IsWindowVisible(window->hint_window()); },
          [&] { return "the hint " + wait::name_of(window->hint_window()); });
      EXPECT_TRUE(IsWindowVisible(window->hint_window()));
      EXPECT_EQ(input::wide_text_of(window->hint_window()),
                picture == &form->image_fr ? L"Fran\u00e7ais" : L"English");
      input::move_to(r.left - 40, r.top - 40);
      wait_handled();
      wait_for(
          "the hint to hide", [&] { return !IsWindowVisible(window->hint_window()); },
          [&] { return "the hint " + wait::name_of(window->hint_window()); });
      EXPECT_FALSE(IsWindowVisible(window->hint_window()));
    }
  }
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
  struct Shot {
    const Control* picture;
    const char* CaptionRow::*caption;
    const char* name;
  };
  for (const Shot& shot : {Shot{&form->image_fr, &CaptionRow::french, "dialog-fr.png"},
                           Shot{&form->image_us, &CaptionRow::english, "dialog-en.png"}}) {
    click(*shot.picture);
    // A click that did not reach its flag would leave the picture in the
    // other language.
    for (const CaptionRow& row : k_captions) {
      ASSERT_EQ(input::wide_text_of(of((*form).*row.control)), own(row.*shot.caption)) << shot.name;
    }
    move_mouse_away(*window);  // no hint over the picture
    RedrawWindow(window->handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wait::handle_messages(window->handle());
    EXPECT_TRUE(save_screenshot(window->handle(), base + shot.name));
  }
}

}  // namespace
