#include "captions.h"

namespace {

void set_text(Tfrm_principal& form, const CaptionRow& row, const char* text) {
  Control& control = form.*row.control;
  if (control.kind() == ControlKind::picture) {
    control.set_hint_text(text);
  } else {
    control.set_text(text);
  }
}

}  // namespace

void apply_first_captions(Tfrm_principal& form) {
  for (const CaptionRow& row : k_captions) set_text(form, row, row.french);
}

void apply_captions(Tfrm_principal& form, Language language) {
  for (const CaptionRow& row : k_captions) {
    if (row.set == k_set_once) continue;
    set_text(form, row, language == Language::french ? row.french : row.english);
  }
}
