#include "layout.h"

namespace layout {

namespace {

std::optional<CaptionRoom> caption_room(std::size_t row, int dpi) {
  const Placement& place = k_placements[row];
  const ControlKind kind = components::row_of(place.control)->kind;
  int width = scaled(place.width, dpi);
  switch (kind) {
    case ControlKind::check_box:
      width -= scaled(k_check_caption_left, dpi);
      break;
    case ControlKind::group_box:
      width -= 2 * scaled(k_group_caption_inset, dpi);
      break;
    case ControlKind::button:
      width -= 2 * scaled(k_button_caption_inset, dpi);
      break;
    case ControlKind::label:
      if (place.sizing == Sizing::to_caption) {
        width = scaled(k_placements[row + 1].left, dpi) - scaled(place.left, dpi);
      }
      break;
    case ControlKind::text_field:
    case ControlKind::picture:
      return std::nullopt;
  }
  return CaptionRoom{width, scaled(place.height, dpi), kind == ControlKind::group_box,
                     place.sizing == Sizing::wraps};
}

}  // namespace

std::array<Laid, k_placements.size()> laid_out(int dpi) {
  std::array<Laid, k_placements.size()> laid{};
  for (std::size_t row = 0; row < k_placements.size(); ++row) {
    const Placement& place = k_placements[row];
    laid[row] = {{scaled(place.left, dpi), scaled(place.top, dpi), scaled(place.width, dpi),
                  scaled(place.height, dpi)},
                 caption_room(row, dpi)};
  }
  return laid;
}

}  // namespace layout
