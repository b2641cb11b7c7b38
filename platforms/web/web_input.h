// A page's keys as the form's key codes, the same as on the desktop, and which of them the page
// keeps from the page around it. Plain C++, so that the tests run it anywhere.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/runtime.h"

namespace vk {

// The KeyPress code of a KeyboardEvent's `key`: a single character's code as the desktop types it,
// Escape 27, Enter 13, Backspace 8; nothing for other keys (F11, arrows) or with Ctrl, Alt or
// Meta held, which belong to the browser.
std::optional<int16_t> WebKeyCode(std::string_view key, bool command_modifier);

// Whether the player answers the key of `code`: those keys are kept from the page (Space does
// not scroll it, nor the page around a frame); all others are left to the browser.
bool WebKeyIsCommand(int16_t code);

// The page's double clicks: Windows' default time, and a finger lands less exactly than a mouse.
constexpr double kWebDoubleClickMs = 500;
constexpr double kWebDoubleClickDistance = 4;
constexpr double kWebDoubleTapDistance = 24;

}  // namespace vk
