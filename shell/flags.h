// The two flag pictures, drawn in code: 17 by 11 pixels at 96 pixels per
// inch, each pixel a 0xRRGGBB.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>

namespace flags {

inline constexpr int k_width = 17;
inline constexpr int k_height = 11;
using Picture = std::array<std::uint32_t, k_width * k_height>;  // row by row, top first

Picture french();
Picture united_states();

// Draws the picture at the top-left of `area`, scaled to the density.
void draw(HDC dc, const RECT& area, const Picture& picture, int dpi);

}  // namespace flags
