// Window messages as Picture1's events: key codes, clicks, the pointer.
#pragma once

#include <windows.h>

#include <vector>

#include "runtime/input.h"
#include "runtime/runtime.h"
#include "runtime/viewport.h"

namespace vk {

// The events of Picture1 that one window message, sent at `time_ms`, makes in order: KeyPress
// from WM_CHAR with the character's code (KeyCodeOfCharacter: Escape 27, Enter 13, Backspace 8);
// the left button's presses and releases as `clicks` makes them, within the desktop's
// double-click distance; MouseMove with the pointer in Picture1's scale, none over the black
// border.
std::vector<InputEvent> TranslateWindowMessage(UINT message, WPARAM wparam, LPARAM lparam,
                                               double time_ms, const Viewport& viewport,
                                               const ScaleBlock& scale, Clicks* clicks);

}  // namespace vk
