// The captions of the form in its two languages.
#pragma once

#include <array>

#include "UOption_Kavul.h"

enum class Language { french, english };

struct CaptionRow {
  Control Tfrm_principal::*control;
  const char* french;
  const char* english;
};

// In the order a switch sets them.
extern const std::array<CaptionRow, 15> k_captions;

// Sets every caption of the table in the given language.
void apply_captions(Tfrm_principal& form, Language language);
