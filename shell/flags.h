// The two flag pictures, drawn in code: 17 by 11 pixels at 96 pixels per
// inch, each pixel a 0xRRGGBB. Plain values: the layout table names them,
// and flag_drawing.h draws them.
#pragma once

#include <array>
#include <cstdint>

namespace flags {

inline constexpr int k_width = 17;
inline constexpr int k_height = 11;
using Picture = std::array<std::uint32_t, k_width * k_height>;  // row by row, top first

inline constexpr std::uint32_t k_blue = 0x002395;
inline constexpr std::uint32_t k_white = 0xFFFFFF;
inline constexpr std::uint32_t k_red = 0xED2939;
inline constexpr std::uint32_t k_us_blue = 0x3C3B6E;
inline constexpr std::uint32_t k_us_red = 0xB22234;

// Defined here, so that a table naming them needs no code of the shell.
constexpr Picture french() {
  Picture p{};
  for (int y = 0; y < k_height; ++y) {
    for (int x = 0; x < k_width; ++x) {
      p[y * k_width + x] = x < 6 ? k_blue : x < 11 ? k_white : k_red;
    }
  }
  return p;
}

// Red and white stripes, a blue canton over the top six rows with a few
// white dots for the stars.
constexpr Picture united_states() {
  Picture p{};
  for (int y = 0; y < k_height; ++y) {
    for (int x = 0; x < k_width; ++x) {
      std::uint32_t colour = y % 2 == 0 ? k_us_red : k_white;
      if (x < 7 && y < 6) colour = (x % 2 == 1 && y % 2 == 1) ? k_white : k_us_blue;
      p[y * k_width + x] = colour;
    }
  }
  return p;
}

// The flag a picture control draws: a value a table holds.
enum class Flag { none, french, united_states };

constexpr Picture picture_of(Flag flag) {
  return flag == Flag::french ? french() : united_states();
}

}  // namespace flags
