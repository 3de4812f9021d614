// The message of the error an action raises, or an empty text.
#pragma once

#include <functional>
#include <string>

#include "error.h"

inline std::string error_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}
