#include "captions.h"

void apply_captions(Tfrm_principal& form, Language language) {
  for (const CaptionRow& row : k_captions) {
    (form.*row.control).set_text(language == Language::french ? row.french : row.english);
  }
}
