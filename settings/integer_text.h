// How text becomes a 32-bit signed integer: optional leading spaces, an
// optional sign, then decimal digits or hexadecimal ones after "$", "x", "X",
// "0x" or "0X", running to the end of the text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value, or nothing when the text breaks the rules.
std::optional<std::int32_t> parse_integer(std::string_view text);

// For values read from the settings file: the default on any error.
std::int32_t lenient_integer(std::string_view text, std::int32_t default_value);

// For values typed into the dialog: throws "'<text>' is not a valid integer
// value" on any error.
std::int32_t strict_integer(const std::string& text);

// Decimal, with a minus sign for negative values and no leading zeros; the
// figures of the messages too.
std::string integer_text(std::int32_t value);
// The same for a value with no sign, as a system's error code.
std::string unsigned_text(std::uint32_t value);
