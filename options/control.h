// One control of the form as plain state: its caption or text, its checked
// and enabled states, and the handler its click or state change runs.
#pragma once

#include <functional>
#include <string>

enum class ControlKind { check_box, text_field, label, button, group_box, picture };

class Control {
 public:
  // Called once by the form that owns the control.
  void define(std::string name, ControlKind kind, const Control* container);
  // What a click or a change of state runs; called by the form as it binds
  // its handlers.
  void set_handler(std::function<void()> handler) { handler_ = std::move(handler); }

  const std::string& name() const { return name_; }
  ControlKind kind() const { return kind_; }
  // The group box the control stands in, or nothing for the form itself.
  const Control* container() const { return container_; }
  // A picture's text, shown when the mouse rests on it.
  const std::string& hint_text() const { return hint_; }
  void set_hint_text(std::string hint) { hint_ = std::move(hint); }

  // The caption, or the text of a text field, in the system's code page.
  const std::string& text() const { return text_; }
  // `whole` is false when the window holds characters the code page cannot
  // write: the text then stands for them with replacements, and is never
  // saved.
  void set_text(std::string text, bool whole = true) {
    text_ = std::move(text);
    whole_ = whole;
  }
  bool whole() const { return whole_; }

  bool enabled() const { return enabled_; }
  // Disabling keeps the text and the checked state.
  void set_enabled(bool enabled) { enabled_ = enabled; }

  bool checked() const { return checked_; }
  // A change of state stores the new state and then runs the box's rule
  // before returning, whether the box is enabled or not; setting the state
  // it already has does nothing.
  void set_checked(bool checked);

  // The user's click (or space key): toggles an enabled check box, runs the
  // handler of an enabled button or of a picture, and does nothing else.
  void click();

 private:
  std::string name_;
  ControlKind kind_ = ControlKind::label;
  const Control* container_ = nullptr;
  std::string hint_;
  std::function<void()> handler_;
  std::string text_;
  bool whole_ = true;
  bool enabled_ = true;
  bool checked_ = false;
};
