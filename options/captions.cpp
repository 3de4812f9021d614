/*
 * Walks the caption table once, sending each text to a picture's hint or to any other control's
 * text.
 */
#include "captions.h"

void apply_captions(Tfrm_principal& form, Language language) {
  for (const CaptionRow& row : k_captions) {
    Control& control = form.*row.control;
    const char* text = language == Language::french ? row.french : row.english;
    if (control.kind() == ControlKind::picture) {
      control.set_hint(text);
    } else {
      control.set_text(text);
    }
  }
}
