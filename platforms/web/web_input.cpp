// A page's keys as the form's key codes, the same as on the desktop, and which of them the page
// keeps from the page around it.
#include "platforms/web/web_input.h"

#include <algorithm>
#include <vector>

#include "runtime/input.h"

namespace vk {

std::optional<int16_t> WebKeyCode(std::string_view key, bool command_modifier) {
  if (command_modifier) return std::nullopt;
  if (key == "Escape") return kKeyEscape;
  if (key == "Enter") return kKeyEnter;
  if (key == "Backspace") return kKeyBackspace;
  // One character: one byte that does not continue a UTF-8 sequence.
  const auto lead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  if (std::count_if(key.begin(), key.end(), lead) != 1) return std::nullopt;
  const std::vector<int16_t> codes = KeyCodesOfText(key);
  if (codes.size() != 1 || codes[0] < 0x20 || codes[0] == 0x7F) return std::nullopt;
  return codes[0];
}

bool WebKeyIsCommand(int16_t code) {
  const std::optional<char> c = CharacterOfKeyCode(code);
  return code == kKeyEscape ||
         (c && std::string_view("-+,/* .").find(*c) != std::string_view::npos);
}

}  // namespace vk
