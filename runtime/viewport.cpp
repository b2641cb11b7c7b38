// Where Picture1's picture lies in a window of any size, where the window lies on a desktop, and
// the pointer in Picture1's scale.
#include "runtime/viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vk {

// The smaller ratio fills one dimension and fits the other: an 800 by 800 window and a 1024 by 768
// picture give 0.78125, so 800 by 600 at (0, 100).
Viewport FitPicture(int window_width, int window_height, int picture_width, int picture_height) {
  const double scale = std::min(static_cast<double>(window_width) / picture_width,
                                static_cast<double>(window_height) / picture_height);
  Viewport v;
  v.width = picture_width * scale;
  v.height = picture_height * scale;
  v.x = (window_width - v.width) / 2;
  v.y = (window_height - v.height) / 2;
  return v;
}

PixelRect PicturePixels(int width, int height) {
  const Viewport v = FitPicture(width, height, kSlideWidth, kSlideHeight);
  PixelRect r;
  r.x = static_cast<int>(std::lround(v.x)), r.y = static_cast<int>(std::lround(v.y));
  // Rounding x and the width up by half a pixel each could end one pixel past the window, so the
  // width is cut to what lies right of x; the height likewise below y.
  r.width = std::min(static_cast<int>(std::lround(v.width)), width - r.x);
  r.height = std::min(static_cast<int>(std::lround(v.height)), height - r.y);
  return r;
}

int TwipsToPixels(int twips, int dpi) {
  // The 64-bit product cannot overflow, and adding 720 rounds non-negative values to nearest:
  // 15360 twips at 96 dpi gives (1474560 + 720) / 1440 = 1024.
  return static_cast<int>((int64_t{twips} * dpi + 720) / 1440);
}

PixelSize ClientSize(const Rect& client, int dpi, PixelSize room) {
  PixelSize size{TwipsToPixels(client.width, dpi), TwipsToPixels(client.height, dpi)};
  if (size.width <= room.width && size.height <= room.height) return size;
  // Truncating keeps the result within room: 2000 by 1000 in a 1000 by 1000 room becomes 1000 by
  // 500.
  const Viewport fit = FitPicture(room.width, room.height, size.width, size.height);
  return {static_cast<int>(fit.width), static_cast<int>(fit.height)};
}

Placement PlaceWindow(const Rect& client, int dpi, const PixelRect& work, PixelSize frame) {
  Placement p;
  p.client = ClientSize(client, dpi, {work.width - frame.width, work.height - frame.height});
  p.x = std::max(work.x, TwipsToPixels(client.left, dpi));
  p.y = std::max(work.y, TwipsToPixels(client.top, dpi));
  return p;
}

std::optional<InputEvent> PointerMove(double x, double y, const Viewport& viewport,
                                      const ScaleBlock& scale, Held held) {
  x -= viewport.x, y -= viewport.y;
  // The right and bottom edges count as outside, so mapped positions stay below the scale's
  // extent.
  if (x < 0 || y < 0 || x >= viewport.width || y >= viewport.height) return std::nullopt;
  InputEvent move{InputEvent::Type::kMouseMove};
  move.x = static_cast<float>(scale.width * x / viewport.width);
  move.y = static_cast<float>(scale.height * y / viewport.height);
  move.button = static_cast<int16_t>(held.left | held.right << 1 | held.middle << 2);
  move.shift = static_cast<int16_t>(held.shift | held.ctrl << 1 | held.alt << 2);
  return move;
}

}  // namespace vk
