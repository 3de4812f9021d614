// The window's font, chosen once at start. It is MS Sans Serif at the
// layout's height scaled to the screen's density, unless some caption of
// either language would then not be drawn whole within its control (a
// bitmap size step at another density, a substituted face, glyphs drawn
// wider than they measure). Then it is the largest height not
// above the scaled one at which every caption fits: in MS Sans Serif or its
// scalable twin Microsoft Sans Serif, each at a size it really has, or else
// in whatever face the system gives for the scalable one. The fields that
// show the user's own text take, where the code page is multi-byte, a face
// of the system's that holds its script, at the height the window's font is
// drawn at (script_face.h).
#pragma once

#include <windows.h>

#include <string>

#include "UOption_Kavul.h"

class WindowFonts {
 public:
  WindowFonts(const Tfrm_principal& form, int dpi);
  ~WindowFonts();
  WindowFonts(const WindowFonts&) = delete;
  WindowFonts& operator=(const WindowFonts&) = delete;

  HFONT regular() const { return regular_; }
  // Group-box captions.
  HFONT bold() const { return bold_; }
  // The fields that show the user's own text.
  HFONT user_text() const { return script_ ? script_ : regular_; }

 private:
  HFONT regular_ = nullptr;
  HFONT bold_ = nullptr;
  HFONT script_ = nullptr;  // a face of the system's script, where the fields take one
};

// The face a font is drawn with and its character height in pixels.
struct RealisedFont {
  std::string face;
  int height = 0;
};
RealisedFont realised(HFONT font);
// Its character height alone, which takes no memory.
int drawn_height(HFONT font);
