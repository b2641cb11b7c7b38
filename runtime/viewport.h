// Where Picture1's picture lies in a window of any size, where the window lies on a desktop, and
// the pointer in Picture1's scale.
#pragma once

#include <optional>

#include "runtime/description.h"
#include "runtime/runtime.h"

namespace vk {

// Picture1's 1024 by 768 picture in the window: scaled with its aspect kept and centred, in
// window coordinates.
struct Viewport {
  double x = 0, y = 0, width = kSlideWidth, height = kSlideHeight;
};

Viewport FitPicture(int window_width, int window_height, int picture_width, int picture_height);

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Picture1's picture in whole pixels of a window `width` by `height`: FitPicture's rectangle,
// rounded to the nearest pixel and kept inside the window.
PixelRect PicturePixels(int width, int height);

// Dots per inch of a display that states no scale of its own: 15 twips a pixel.
constexpr int kDefaultDpi = 96;

// Pixels that `twips` cover at `dpi` dots per inch (a twip is 1/1440 inch), rounded.
int TwipsToPixels(int twips, int dpi);

struct PixelSize {
  int width = 0, height = 0;
};

// The window's client area in pixels: the description's `client` rectangle at the display's `dpi`,
// so that the window has one physical size at every display scale; where that does not fit in
// `room` (the monitor's work area less the window's frame), the largest area of its aspect that
// does.
PixelSize ClientSize(const Rect& client, int dpi, PixelSize room);

// Where the window goes in a monitor's work area `work` when its frame adds `frame` to its width
// and height: the client area's size (ClientSize in the room the frame leaves), and the frame's
// top-left corner where the description puts the window, but inside the work area.
struct Placement {
  PixelSize client;
  int x = 0, y = 0;
};
Placement PlaceWindow(const Rect& client, int dpi, const PixelRect& work, PixelSize frame);

// The mouse buttons and modifier keys held during a move.
struct Held {
  bool left = false, right = false, middle = false;
  bool shift = false, ctrl = false, alt = false;
};

// The MouseMove of a pointer at window position (x, y), in Picture1's scale, with what is `held`;
// nothing over the black border around the picture, which is not Picture1.
std::optional<InputEvent> PointerMove(double x, double y, const Viewport& viewport,
                                      const ScaleBlock& scale, Held held = {});

}  // namespace vk
