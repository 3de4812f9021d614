#include "control.h"

void Control::define(std::string name, ControlKind kind, const Control* container) {
  name_ = std::move(name);
  kind_ = kind;
  container_ = container;
}

void Control::set_checked(bool checked) {
  if (checked_ == checked) return;
  // Stored first, so a handler that sets this same value again returns at the test above instead
  // of recursing.
  checked_ = checked;
  if (handler_) handler_();
}

void Control::click() {
  switch (kind_) {
    case ControlKind::check_box:
      if (enabled_) set_checked(!checked_);
      return;
    case ControlKind::button:
      if (enabled_ && handler_) handler_();
      return;
    case ControlKind::picture:
      if (handler_) handler_();
      return;
    case ControlKind::text_field:
    case ControlKind::label:
    case ControlKind::group_box:
      return;
  }
}
