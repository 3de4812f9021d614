// What a form shows, one line a control, to compare a form with itself
// before and after an action, or with another form.
#pragma once

#include <functional>
#include <string>

#include "UOption_Kavul.h"

namespace form_snapshot {

// The parts of a control that a snapshot holds.
enum Part : unsigned {
  captions = 1,  // the text of every control but the text fields
  entries = 2,   // the text of the text fields
  states = 4,    // checked and enabled
  everything = captions | entries | states,
};

// What a control shows: as the form holds it, or as its window does.
struct Shown {
  std::string text;
  bool checked = false, enabled = false;
};

inline Shown held(const Control& c) { return {c.text(), c.checked(), c.enabled()}; }

}  // namespace form_snapshot

// Each control's name and the parts asked of what `shown` reads of it.
inline std::string snapshot_of(
    const Tfrm_principal& form, unsigned parts,
    const std::function<form_snapshot::Shown(const Control&)>& shown = form_snapshot::held) {
  std::string all;
  for (const Control* c : form.controls()) {
    const form_snapshot::Shown s = shown(*c);
    const bool field = c->kind() == ControlKind::text_field;
    all += c->name() + "|";
    if (parts & (field ? form_snapshot::entries : form_snapshot::captions)) all += s.text;
    all += "|";
    if (parts & form_snapshot::states) {
      all += s.checked ? "1" : "0";
      all += s.enabled ? "1" : "0";
    }
    all += "\n";
  }
  return all;
}
