// Where each value's key is in k_option_keys: the least programs keep the
// values as the platform reads them, one buffer per row of the table.
#pragma once

#include <cstddef>

#include "option_values.h"

consteval std::size_t key_index(OptionField field) {
  for (std::size_t i = 0; i < k_option_keys.size(); ++i) {
    if (k_option_keys[i].field == field) return i;
  }
  throw "a value without a key";
}
