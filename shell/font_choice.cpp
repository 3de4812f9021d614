#include "font_choice.h"

#include <optional>
#include <vector>

#include "captions.h"
#include "layout.h"
#include "window_text.h"

namespace {

HFONT make_font(const char* face, int height, int weight) {
  return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// One caption and the room its control gives it, in pixels.
struct Caption {
  std::string text;
  int width, height;
  bool bold, wraps;
};

// Every caption of both languages, each with its room at this density.
std::vector<Caption> captions_to_fit(const Tfrm_principal& form, int dpi) {
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, layout::k_dpi); };
  std::vector<Caption> captions;
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    const layout::Placement& place = layout::k_placements[i];
    const Control& control = *form.control(place.name);
    // Measured on the window as it is placed: every length scaled alone.
    int width = scaled(place.width);
    switch (control.kind()) {
      case ControlKind::check_box:
        width -= scaled(layout::k_check_caption_left);
        break;
      case ControlKind::group_box:
        width -= 2 * scaled(layout::k_group_caption_inset);
        break;
      case ControlKind::button:
        width -= 2 * scaled(layout::k_button_caption_inset);
        break;
      case ControlKind::label:
        if (place.sizing == layout::Sizing::to_caption) {
          width = scaled(layout::k_placements[i + 1].left) - scaled(place.left);
        }
        break;
      case ControlKind::text_field:
      case ControlKind::picture:
        continue;
    }
    std::vector<std::string> texts = {control.text()};
    for (const CaptionRow& row : k_captions) {
      if (&(form.*row.control) == &control) texts = {row.french, row.english};
    }
    for (const std::string& text : texts) {
      captions.push_back({text, width, scaled(place.height),
                          control.kind() == ControlKind::group_box,
                          place.sizing == layout::Sizing::wraps});
    }
  }
  return captions;
}

bool fits(HFONT regular, HFONT bold, const std::vector<Caption>& captions) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, regular);
  bool all = true;
  for (const Caption& caption : captions) {
    SelectObject(dc, caption.bold ? bold : regular);
    RECT box{0, 0, caption.width, 0};
    const UINT wrapping = caption.wraps ? DT_WORDBREAK : DT_SINGLELINE;
    const std::wstring text = from_own_text(caption.text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | wrapping);
    if (box.right > caption.width || box.bottom > caption.height) {
      all = false;
      break;
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return all;
}

struct Choice {
  const char* face;
  int requested;  // the height asked for
  int height;     // the height drawn
};

// The largest height from `scaled` down at which `face` fits every caption.
// With `exact`, only the face itself counts, at a size it really has: no
// substitute, and no bitmap size step above the height asked for.
std::optional<Choice> largest_fit(const char* face, int scaled, bool exact,
                                  const std::vector<Caption>& captions) {
  for (int height = scaled; height >= scaled / 2; --height) {
    const HFONT regular = make_font(face, height, FW_NORMAL);
    const HFONT bold = make_font(face, height, FW_BOLD);
    const RealisedFont drawn = realised(regular);
    const bool own = lstrcmpiA(drawn.face.c_str(), face) == 0;
    const bool ok = (!exact || (own && drawn.height <= scaled)) && fits(regular, bold, captions);
    DeleteObject(regular);
    DeleteObject(bold);
    if (exact && !own) return std::nullopt;
    if (ok) return Choice{face, height, drawn.height};
  }
  return std::nullopt;
}

}  // namespace

RealisedFont realised(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return {face, metrics.tmHeight - metrics.tmInternalLeading};
}

WindowFonts::WindowFonts(const Tfrm_principal& form, int dpi) {
  const int scaled = MulDiv(-layout::k_font_height, dpi, layout::k_dpi);
  const std::vector<Caption> captions = captions_to_fit(form, dpi);
  std::optional<Choice> choice;
  for (const char* face : {layout::k_font_face, layout::k_scalable_font_face}) {
    const auto fit = largest_fit(face, scaled, true, captions);
    if (fit && (!choice || fit->height > choice->height)) choice = fit;
  }
  // Neither face has a size that fits: the scalable one as the system gives
  // it, substitute or not.
  if (!choice) choice = largest_fit(layout::k_scalable_font_face, scaled, false, captions);
  if (!choice) choice = Choice{layout::k_scalable_font_face, scaled / 2, 0};
  regular_ = make_font(choice->face, choice->requested, FW_NORMAL);
  bold_ = make_font(choice->face, choice->requested, FW_BOLD);
}

WindowFonts::~WindowFonts() {
  DeleteObject(regular_);
  DeleteObject(bold_);
}
