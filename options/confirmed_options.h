// The values the resizer acts on: those "Valider" would write for a
// settings file, the file loaded into the form and confirmed with nothing
// changed.
#pragma once

#include <string>

#include "option_values.h"

// The form's own rules decide them: a hidden title bar wins over the
// buttons, maximise brings the upper-left corner and no sizes, a launcher
// that is off brings no program and no delay. Reads the file at that path
// once, and never writes it.
OptionValues confirmed_options(const std::string& settings_file);
