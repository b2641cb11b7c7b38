// SDL's events as Picture1's events: typed text as key codes, clicks, the pointer.
#include "platforms/sdl/sdl_input.h"

namespace vk {

namespace {

// The buttons of a motion's `state`, and the modifier keys held now.
Held HeldNow(uint32_t state) {
  // The modifier keys are read as they are held now, at translation, not from the event.
  const SDL_Keymod mod = SDL_GetModState();
  return {(state & SDL_BUTTON_LMASK) != 0, (state & SDL_BUTTON_RMASK) != 0,
          (state & SDL_BUTTON_MMASK) != 0, (mod & KMOD_SHIFT) != 0,
          (mod & KMOD_CTRL) != 0,          (mod & KMOD_ALT) != 0};
}

InputEvent Key(int16_t code) { return {InputEvent::Type::kKeyPress, code}; }

}  // namespace

std::vector<InputEvent> TranslateEvent(const SDL_Event& event, const Viewport& viewport,
                                       const ScaleBlock& scale, Clicks* clicks) {
  std::vector<InputEvent> out;
  switch (event.type) {
    case SDL_TEXTINPUT:
      // One text event may hold several characters, each giving one KeyPress in order.
      for (const int16_t code : KeyCodesOfText(event.text.text)) out.push_back(Key(code));
      break;
    case SDL_KEYDOWN:
      // Only these keys make a KeyPress here; any other key down gives nothing.
      switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
          out.push_back(Key(kKeyEscape));
          break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          out.push_back(Key(kKeyEnter));
          break;
        case SDLK_BACKSPACE:
          out.push_back(Key(kKeyBackspace));
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Right and middle buttons make no click events; they appear only as held buttons in motion
      // events.
      if (event.button.button != SDL_BUTTON_LEFT) break;
      // A release or a press each may give no event, and a press passes its timestamp, position
      // and SDL's double-click distance to `clicks`.
      const auto click = event.type == SDL_MOUSEBUTTONUP
                             ? clicks->Release()
                             : clicks->Press(event.button.timestamp, event.button.x, event.button.y,
                                             kSdlDoubleClickDistance);
      if (click) out.push_back(*click);
      break;
    }
    case SDL_MOUSEMOTION: {
      const Held held = HeldNow(event.motion.state);
      // PointerMove maps the window position through the viewport into Picture1's scale; when it
      // gives nothing, no event is added.
      const auto move = PointerMove(event.motion.x, event.motion.y, viewport, scale, held);
      if (move) out.push_back(*move);
      break;
    }
  }
  // Any other event type leaves the vector empty.
  return out;
}

}  // namespace vk
