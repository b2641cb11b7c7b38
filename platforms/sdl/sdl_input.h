// SDL's events as Picture1's events: typed text as key codes, clicks, the pointer.
#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/input.h"
#include "runtime/runtime.h"
#include "runtime/viewport.h"

namespace vk {

// SDL's own double-click time and distance (its hints' defaults).
constexpr double kSdlDoubleClickMs = 500, kSdlDoubleClickDistance = 32;

// The events of Picture1 that one SDL event makes, in order: KeyPress with each typed
// character's code (KeyCodesOfText), 27 for Escape, 13 for Enter, 8 for Backspace; the left
// button's presses and releases as `clicks` makes them; MouseMove with the pointer in Picture1's
// scale.
std::vector<InputEvent> TranslateEvent(const SDL_Event& event, const Viewport& viewport,
                                       const ScaleBlock& scale, Clicks* clicks);

}  // namespace vk
