// Typed text and presses as the form's events, by one rule on every platform: characters as key
// codes in the form's single-byte character set, presses as clicks and double clicks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/runtime.h"

namespace vk {

// The KeyPress code of character `c` in the form's single-byte character set, Windows-1252 (so
// Latin-1, and the euro sign 128), or nothing where it has none.
std::optional<int16_t> KeyCodeOfCharacter(char32_t c);

// The KeyPress codes of UTF-8 `text`, in order; characters without a code are dropped.
std::vector<int16_t> KeyCodesOfText(std::string_view text);

// Clicks as the form takes them: Click when a single click's left button is released, DblClick
// on the second press within the platform's double-click time and distance (on each axis), and
// nothing on that press's release; a third press starts a new single click.
class Clicks {
 public:
  explicit Clicks(double double_click_ms) : double_click_ms_(double_click_ms) {}

  std::optional<InputEvent> Press(double time_ms, double x, double y, double distance);
  std::optional<InputEvent> Release();

 private:
  double double_click_ms_;
  std::optional<double> last_press_ms_;
  double last_x_ = 0, last_y_ = 0;
  bool double_pressed_ = false;
};

}  // namespace vk
