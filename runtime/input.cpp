// Typed text and presses as the form's events, by one rule on every platform.
#include "runtime/input.h"

#include <cmath>

namespace vk {

namespace {

// Windows-1252's characters from 128 to 159; 0 where the code has none.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::optional<int16_t> KeyCodeOfCharacter(char32_t c) {
  // Below 128 and from 160 to 255, Windows-1252 agrees with Latin-1, so the character's value is
  // its code: 'é' (0xE9) gives 233.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int16_t>(c);
  for (int i = 0; i < 32; ++i) {
    // Slot i holds the character whose code is 128 + i, so the euro sign in slot 0 gives 128.
    if (kWindows1252High[i] != 0 && kWindows1252High[i] == c) return static_cast<int16_t>(128 + i);
  }
  return std::nullopt;
}

std::vector<int16_t> KeyCodesOfText(std::string_view text) {
  std::vector<int16_t> codes;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = s + text.size();
  while (s < end) {
    // A lead byte says how many continuation bytes follow; a malformed sequence is dropped.
    const int more = *s < 0x80             ? 0
                     : (*s & 0xE0) == 0xC0 ? 1
                     : (*s & 0xF0) == 0xE0 ? 2
                     : (*s & 0xF8) == 0xF0 ? 3
                                           : -1;
    // Keeps the lead byte's payload bits: all 7 for ASCII, or 5, 4 or 3 for a two-, three- or
    // four-byte sequence.
    char32_t c = more == 0 ? *s : more == 1 ? *s & 0x1F : more == 2 ? *s & 0x0F : *s & 0x07;
    ++s;
    bool whole = more >= 0;
    for (int i = 0; i < more; ++i) {
      if (s == end || (*s & 0xC0) != 0x80) {
        whole = false;
        break;
      }
      // Each continuation byte adds six bits: C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
      c = c << 6 | (*s++ & 0x3F);
    }
    // Skips the broken sequence's remaining continuation bytes, so scanning resumes at the next
    // lead byte.
    if (!whole) {
      while (s < end && (*s & 0xC0) == 0x80) ++s;
      continue;
    }
    if (const auto code = KeyCodeOfCharacter(c)) codes.push_back(*code);
  }
  return codes;
}

std::optional<InputEvent> Clicks::Press(double time_ms, double x, double y, double distance) {
  // A double press needs an earlier press that did not itself finish a double click, within the
  // time limit and `distance` on each axis. With a 500 ms limit, presses at 0 and 300 ms give
  // DblClick, and a third press at 400 ms starts anew.
  const bool second = !double_pressed_ && last_press_ms_ &&
                      time_ms - *last_press_ms_ <= double_click_ms_ &&
                      std::abs(x - last_x_) <= distance && std::abs(y - last_y_) <= distance;
  double_pressed_ = second;
  // Every press, double or not, is the one that the next press is measured from.
  last_press_ms_ = time_ms, last_x_ = x, last_y_ = y;
  if (second) return InputEvent{InputEvent::Type::kDblClick};
  return std::nullopt;
}

std::optional<InputEvent> Clicks::Release() {
  // DblClick was already raised on the press, so this release raises nothing.
  if (double_pressed_) return std::nullopt;
  return InputEvent{InputEvent::Type::kClick};
}

}  // namespace vk
