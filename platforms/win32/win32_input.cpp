// Window messages as Picture1's events: key codes, clicks, the pointer.
#include "platforms/win32/win32_input.h"

#include <windowsx.h>

namespace vk {

std::vector<InputEvent> TranslateWindowMessage(UINT message, WPARAM wparam, LPARAM lparam,
                                               double time_ms, const Viewport& viewport,
                                               const ScaleBlock& scale, Clicks* clicks) {
  std::vector<InputEvent> out;
  switch (message) {
    case WM_CHAR:
      // One UTF-16 unit: a character outside the basic plane has no code anyway.
      if (const auto code = KeyCodeOfCharacter(static_cast<char32_t>(wparam))) {
        InputEvent key{InputEvent::Type::kKeyPress};
        key.key = *code;
        out.push_back(key);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The desktop's double-click rectangle, centred on the first press.
      const double distance = GetSystemMetrics(SM_CXDOUBLECLK) / 2.0;
      if (auto press =
              clicks->Press(time_ms, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), distance)) {
        out.push_back(*press);
      }
      break;
    }
    case WM_LBUTTONUP:
      if (auto release = clicks->Release()) out.push_back(*release);
      break;
    case WM_MOUSEMOVE:
      if (auto move = PointerMove(
              GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam), viewport, scale,
              {(wparam & MK_LBUTTON) != 0, (wparam & MK_RBUTTON) != 0, (wparam & MK_MBUTTON) != 0,
               (wparam & MK_SHIFT) != 0, (wparam & MK_CONTROL) != 0, GetKeyState(VK_MENU) < 0})) {
        out.push_back(*move);
      }
      break;
  }
  return out;
}

}  // namespace vk
