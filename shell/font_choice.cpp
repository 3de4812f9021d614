#include "font_choice.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "captions.h"
#include "density.h"
#include "drawing.h"
#include "layout.h"
#include "script_face.h"
#include "window_text.h"

namespace {

HFONT make_font(const char* face, int height, int weight) {
  return CreateFontA(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

// A font tried, deleted however the trial ends.
class TriedFont {
 public:
  TriedFont(const char* face, int height, int weight) : font_(make_font(face, height, weight)) {}
  ~TriedFont() { DeleteObject(font_); }
  TriedFont(const TriedFont&) = delete;
  TriedFont& operator=(const TriedFont&) = delete;

  HFONT get() const { return font_; }

 private:
  HFONT font_;
};

// One caption and the room its control gives it, in pixels.
struct Caption {
  std::string text;
  layout::CaptionRoom room;
};

// Every caption of both languages, each with its room at this density, as
// the window is laid out there.
std::vector<Caption> captions_to_fit(const Tfrm_principal& form, int dpi) {
  const auto laid = layout::laid_out(dpi);
  std::vector<Caption> captions;
  for (std::size_t i = 0; i < layout::k_placements.size(); ++i) {
    if (!laid[i].caption) continue;
    const Control& control = form.*layout::k_placements[i].control;
    for (const CaptionRow& row : k_captions) {
      if (&(form.*row.control) != &control) continue;
      for (const char* text : {row.french, row.english})
        captions.push_back({text, *laid[i].caption});
    }
  }
  return captions;
}

// A 32-bit bitmap, as the screen's, on which captions are measured and
// drawn to see where their ink falls. Drawn, glyphs may advance further
// than the widths DrawText measures them by (a face hinted for drawing
// without grey levels), and reach beyond their advance widths: a caption
// measured to fit its room can still run past it.
class Canvas {
 public:
  Canvas() : dc_(CreateCompatibleDC(nullptr)) {
    SetTextColor(dc_, RGB(0, 0, 0));
    SetBkMode(dc_, TRANSPARENT);
  }
  ~Canvas() {
    if (bitmap_) DeleteObject(SelectObject(dc_, old_bitmap_));
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  HDC dc() const { return dc_; }

  // The box around the ink of `text` drawn from the origin as its control
  // draws it, with the font selected, `width` wide, on lines `lines_height`
  // high. Ink that leaves the room crosses the margin around it, a line
  // high. Without memory for the bitmap, no ink: the measured widths alone
  // decide.
  RECT ink_of(const std::wstring& text, int width, int lines_height, UINT format) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc_, &metrics);
    const int margin = metrics.tmHeight;
    const int area_width = width + 2 * margin, area_height = lines_height + 2 * margin;
    if (!reserve(area_width, area_height)) return {0, 0, 0, 0};
    PatBlt(dc_, 0, 0, area_width, area_height, WHITENESS);
    RECT room{margin, margin, margin + width, margin + lines_height};
    DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &room, format | DT_NOCLIP);
    GdiFlush();
    RECT ink{area_width, area_height, 0, 0};
    for (int y = 0; y < area_height; ++y) {
      const DWORD* row = bits_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
      for (int x = 0; x < area_width; ++x) {
        if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
        ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
               std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
      }
    }
    if (ink.right == 0) return {0, 0, 0, 0};
    OffsetRect(&ink, -margin, -margin);
    return ink;
  }

 private:
  // A bitmap of at least `width` by `height`, kept for the next captions;
  // false when there is no memory for it.
  bool reserve(int width, int height) {
    if (bitmap_ && width <= width_ && height <= height_) return true;
    const int new_width = std::max(width, width_), new_height = std::max(height, height_);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, new_width, -new_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return false;
    const HGDIOBJ previous = SelectObject(dc_, bitmap);
    if (bitmap_) {
      DeleteObject(previous);
    } else {
      old_bitmap_ = previous;
    }
    bitmap_ = bitmap;
    bits_ = static_cast<const DWORD*>(bits);
    width_ = new_width;
    height_ = new_height;
    return true;
  }

  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_bitmap_ = nullptr;
  const DWORD* bits_ = nullptr;
  int width_ = 0, height_ = 0;
};

// Whether every caption fits its room: laid out on the lines its control
// breaks it into (by the measured widths), and drawn there, its ink inside.
bool fits(Canvas& canvas, HFONT regular, HFONT bold, const std::vector<Caption>& captions) {
  HDC dc = canvas.dc();
  const Selection selection(dc, regular);
  bool all = true;
  for (const Caption& caption : captions) {
    const layout::CaptionRoom& room = caption.room;
    SelectObject(dc, room.bold ? bold : regular);
    RECT box{0, 0, room.width, 0};
    const UINT format = DT_NOPREFIX | (room.wraps ? DT_WORDBREAK : DT_SINGLELINE);
    const std::wstring text = from_own_text(caption.text);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_CALCRECT | format);
    if (box.right > room.width || box.bottom > room.height) {
      all = false;
      break;
    }
    const RECT ink = canvas.ink_of(text, room.width, box.bottom, format);
    if (ink.left < 0 || ink.top < 0 || ink.right > room.width || ink.bottom > room.height) {
      all = false;
      break;
    }
  }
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
std::optional<Choice> largest_fit(Canvas& canvas, const char* face, int scaled, bool exact,
                                  const std::vector<Caption>& captions) {
  for (int height = scaled; height >= scaled / 2; --height) {
    const TriedFont regular(face, height, FW_NORMAL);
    const TriedFont bold(face, height, FW_BOLD);
    const RealisedFont drawn = realised(regular.get());
    const bool own = lstrcmpiA(drawn.face.c_str(), face) == 0;
    const bool ok = (!exact || (own && drawn.height <= scaled)) &&
                    fits(canvas, regular.get(), bold.get(), captions);
    if (exact && !own) return std::nullopt;
    if (ok) return Choice{face, height, drawn.height};
  }
  return std::nullopt;
}

// The character set `font` is drawn in: that of the face the system gives
// for it; none where it cannot be made.
int drawn_charset(const LOGFONTW& font) {
  const HFONT made = CreateFontIndirectW(&font);
  if (!made) return script_face::k_none;
  int charset = script_face::k_none;
  {
    const MemoryContext dc;
    const Selection selection(dc.get(), made);
    charset = GetTextCharset(dc.get());
  }
  DeleteObject(made);
  return charset;
}

// A face of the system's that holds its script, `height` pixels high, for
// the fields that show the user's own text; none where the code page is
// single-byte or no face qualifies. Nothing here throws: it comes after the
// window's fonts are made, which a failure would leave behind.
HFONT script_font(int height) {
  CPINFO code_page_info{};
  if (!GetCPInfo(CP_ACP, &code_page_info) ||
      !script_face::looks_for_script(code_page_info.MaxCharSize)) {
    return nullptr;
  }
  LOGFONTW shell_dialog{};
  shell_dialog.lfHeight = -height;
  shell_dialog.lfWeight = FW_NORMAL;
  shell_dialog.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(shell_dialog.lfFaceName, L"MS Shell Dlg", LF_FACESIZE);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  const bool message =
      SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) &&
      metrics.lfMessageFont.lfFaceName[0];
  LOGFONTW& message_font = metrics.lfMessageFont;
  message_font.lfHeight = -height;
  message_font.lfWidth = 0;
  const UINT code_page = GetACP();
  CHARSETINFO script{};
  const bool has_charset = TranslateCharsetInfo(
      reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(code_page)), &script, TCI_SRCCODEPAGE);
  const script_face::Offer offer{
      code_page, code_page_info.MaxCharSize,
      has_charset ? static_cast<int>(script.ciCharset) : script_face::k_none,
      drawn_charset(shell_dialog), message ? drawn_charset(message_font) : script_face::k_none};
  switch (script_face::chosen(offer)) {
    case script_face::Face::shell_dialog:
      return CreateFontIndirectW(&shell_dialog);
    case script_face::Face::message:
      return CreateFontIndirectW(&message_font);
    case script_face::Face::window:
      break;
  }
  return nullptr;
}

}  // namespace

int drawn_height(HFONT font) {
  const MemoryContext dc;
  const Selection selection(dc.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmHeight - metrics.tmInternalLeading;
}

RealisedFont realised(HFONT font) {
  char face[LF_FACESIZE] = {};
  {
    const MemoryContext dc;
    const Selection selection(dc.get(), font);
    GetTextFaceA(dc.get(), sizeof face, face);
  }
  return {face, drawn_height(font)};
}

WindowFonts::WindowFonts(const Tfrm_principal& form, int dpi) {
  const int scaled = ::scaled(-layout::k_font_height, dpi);
  const std::vector<Caption> captions = captions_to_fit(form, dpi);
  Canvas canvas;
  std::optional<Choice> choice;
  for (const char* face : {layout::k_font_face, layout::k_scalable_font_face}) {
    const auto fit = largest_fit(canvas, face, scaled, true, captions);
    if (fit && (!choice || fit->height > choice->height)) choice = fit;
  }
  // Neither face has a size that fits: the scalable one as the system gives
  // it, substitute or not.
  if (!choice) choice = largest_fit(canvas, layout::k_scalable_font_face, scaled, false, captions);
  if (!choice) choice = Choice{layout::k_scalable_font_face, scaled / 2, 0};
  regular_ = make_font(choice->face, choice->requested, FW_NORMAL);
  bold_ = make_font(choice->face, choice->requested, FW_BOLD);
  script_ = script_font(drawn_height(regular_));
}

WindowFonts::~WindowFonts() {
  DeleteObject(regular_);
  DeleteObject(bold_);
  if (script_) DeleteObject(script_);
}
