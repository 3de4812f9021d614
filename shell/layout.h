// The window and its controls as data: where each control stands, in pixels
// at 96 pixels per inch, relative to its container's client area. The rows'
// order is the window order, so within each container it is the tab order.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "components.h"
#include "flags.h"

namespace layout {

inline constexpr int k_dpi = 96;
inline constexpr int k_client_width = 468;
inline constexpr int k_client_height = 387;
inline constexpr int k_left = 192;
inline constexpr int k_top = 114;
inline constexpr const char* k_font_face = "MS Sans Serif";
// The same design as a scalable face, for densities where the bitmap face
// has no size near the scaled height.
inline constexpr const char* k_scalable_font_face = "Microsoft Sans Serif";
inline constexpr int k_font_height = -11;

// A length of the layout at `dpi` pixels per inch, to the nearest pixel, a
// half away from zero, as the system's MulDiv rounds it. The layout's
// lengths times any screen's density stay far within an int, whose division
// the 32-bit build does without a helper of the C library's.
constexpr int scaled(int pixels, int dpi) {
  const int product = pixels * dpi;
  return product >= 0 ? (product + k_dpi / 2) / k_dpi : (product - k_dpi / 2) / k_dpi;
}

enum class Sizing {
  fixed,       // keeps its size whatever its caption
  wraps,       // fixed, its caption wraps onto further lines
  to_caption,  // grows or shrinks with its caption
};

struct Placement {
  components::Member control;
  int left, top, width, height;
  Sizing sizing;
  bool select_all_on_entry;  // from the keyboard
  flags::Flag flag;          // the flag a picture draws
  bool first_focus;          // has the keyboard focus at start
};

constexpr Sizing fixed = Sizing::fixed;

using T = Tfrm_principal;

inline constexpr auto k_placements = std::to_array<Placement>({
    {&T::groupe_redimension, 8, 8, 449, 185, fixed, false, flags::Flag::none, false},
    {&T::lbl_titre, 10, 23, 172, 13, Sizing::wraps, false, flags::Flag::none, false},
    {&T::txt_titre, 189, 22, 209, 21, fixed, false, flags::Flag::none, true},
    {&T::lbl_format, 10, 51, 114, 13, fixed, false, flags::Flag::none, false},
    {&T::txt_width, 130, 47, 41, 21, fixed, false, flags::Flag::none, false},
    {&T::lbl_XDimension, 178, 50, 5, 13, Sizing::to_caption, false, flags::Flag::none, false},
    {&T::txt_height, 191, 47, 41, 21, fixed, false, flags::Flag::none, false},
    {&T::chk_pleinecran, 10, 80, 263, 17, fixed, false, flags::Flag::none, false},
    {&T::chk_hautgauche, 10, 104, 185, 17, fixed, false, flags::Flag::none, false},
    {&T::chk_masquerbarretitre, 10, 128, 161, 17, fixed, false, flags::Flag::none, false},
    {&T::chk_ajoutericoneFenetre, 10, 152, 391, 17, fixed, false, flags::Flag::none, false},
    {&T::groupe_lanceur, 8, 203, 449, 137, fixed, false, flags::Flag::none, false},
    {&T::chk_lanceur, 10, 25, 143, 17, fixed, false, flags::Flag::none, false},
    {&T::lbl_nomfichier, 10, 53, 118, 13, fixed, false, flags::Flag::none, false},
    {&T::txt_nomfichier, 131, 48, 209, 21, fixed, false, flags::Flag::none, false},
    {&T::cmd_choixfichier, 344, 48, 25, 21, fixed, false, flags::Flag::none, false},
    {&T::lbl_parametrelanceur, 10, 78, 146, 13, Sizing::to_caption, false, flags::Flag::none,
     false},
    {&T::txt_parametrelanceur, 160, 75, 180, 21, fixed, true, flags::Flag::none, false},
    {&T::lbl_redimensionnerlafenetreapres, 10, 106, 152, 13, fixed, false, flags::Flag::none,
     false},
    {&T::txt_seconde, 169, 103, 41, 21, fixed, false, flags::Flag::none, false},
    {&T::lbl_secondes, 216, 106, 46, 13, fixed, false, flags::Flag::none, false},
    {&T::cmd_valider, 128, 347, 75, 25, fixed, false, flags::Flag::none, false},
    {&T::cmd_annuler, 256, 347, 75, 25, fixed, false, flags::Flag::none, false},
    {&T::image_us, 392, 356, 17, 11, fixed, false, flags::Flag::united_states, false},
    {&T::image_fr, 416, 356, 17, 11, fixed, false, flags::Flag::french, false},
});

// Every control of the form stands somewhere, once.
constexpr bool places_every_control() {
  if (k_placements.size() != components::k_components.size()) return false;
  for (const components::Component& component : components::k_components) {
    int found = 0;
    for (const Placement& place : k_placements) found += place.control == component.member;
    if (found != 1) return false;
  }
  return true;
}
static_assert(places_every_control());

// The fields that show the user's own text: the title of a window, the path
// of a program, its parameter. Where the system's code page is multi-byte,
// they are drawn in a face of the system's that holds its script
// (script_face.h); the fields of digits keep the window's font.
inline constexpr auto k_user_text_fields = std::to_array<components::Member>(
    {&T::txt_titre, &T::txt_nomfichier, &T::txt_parametrelanceur});

constexpr bool shows_user_text(components::Member member) {
  return std::find(k_user_text_fields.begin(), k_user_text_fields.end(), member) !=
         k_user_text_fields.end();
}

constexpr bool user_text_fields_are_fields() {
  for (const components::Member member : k_user_text_fields) {
    if (components::row_of(member)->kind != ControlKind::text_field) return false;
  }
  return true;
}
static_assert(user_text_fields_are_fields());

// Only pictures draw a flag, and one control has the focus at start.
constexpr bool columns_fit_their_controls() {
  int focused = 0;
  for (const Placement& place : k_placements) {
    const ControlKind kind = components::row_of(place.control)->kind;
    if ((place.flag != flags::Flag::none) != (kind == ControlKind::picture)) return false;
    focused += place.first_focus;
  }
  return focused == 1;
}
static_assert(columns_fit_their_controls());
// A label sized to its caption may grow up to the control that follows it:
// one does.
static_assert(k_placements.back().sizing != Sizing::to_caption);

// Where a caption stands inside its control, at 96 pixels per inch: a check
// box's starts right of its mark, a group box's and a button's are inset
// from both ends. A label sized to its caption may grow up to the control
// that follows it in the table.
inline constexpr int k_check_caption_left = 17;
inline constexpr int k_group_caption_inset = 8;
inline constexpr int k_button_caption_inset = 4;

// A control's box in its container's client area, in pixels.
struct Box {
  int left, top, width, height;
  bool operator==(const Box&) const = default;
};

// The room a control gives its caption, in pixels: for a check box, right of
// its mark; for a group box and a button, inside their insets; for a label
// sized to its caption, up to the control that follows it.
struct CaptionRoom {
  int width, height;
  bool bold;   // a group box's caption
  bool wraps;  // onto further lines
  bool operator==(const CaptionRoom&) const = default;
};

// A control laid out: its box, and its caption's room where it shows one (a
// text field shows the user's text, a picture draws a flag).
struct Laid {
  Box box;
  std::optional<CaptionRoom> caption;
};

// Every control of the table at `dpi`, in the table's order: each length
// scaled alone. A label sized to its caption keeps the table's width, as
// before the font is chosen.
std::array<Laid, k_placements.size()> laid_out(int dpi);

// The same, with each label sized to its caption taking the width
// `caption_width(place)` gives: its caption as drawn.
template <class CaptionWidth>
std::array<Laid, k_placements.size()> laid_out(int dpi, CaptionWidth caption_width) {
  std::array<Laid, k_placements.size()> laid = laid_out(dpi);
  for (std::size_t row = 0; row < k_placements.size(); ++row) {
    if (k_placements[row].sizing == Sizing::to_caption) {
      laid[row].box.width = caption_width(k_placements[row]);
    }
  }
  return laid;
}

struct Point {
  int x, y;
};

// The window's top-left corner: its place, moved up and left just enough
// for the whole window to show within the work area (a high density on a
// small screen), never past the work area's top-left.
constexpr Point window_origin(int width, int height, int work_left, int work_top, int work_right,
                              int work_bottom) {
  return {std::max(work_left, std::min(k_left, work_right - width)),
          std::max(work_top, std::min(k_top, work_bottom - height))};
}

// Control identifiers are the rows' indexes from this base, clear of the
// identifiers the keyboard interface sends for Enter and Escape.
inline constexpr int k_first_id = 100;

}  // namespace layout
