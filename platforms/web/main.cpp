// The player's page: builds the window from the description the page handed over and starts the
// frames, each of which runs the screen runtime's frame. The page keeps running after main
// returns.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platforms/web/page_library.h"
#include "platforms/web/web_screen.h"
#include "player/vorlan_kidney.h"
#include "presentation/form_table.h"
#include "runtime/start.h"

namespace {

vk::WindowLayout layout;
vk::WebScreen screen(layout);
vk::Playing<vk::VorlanKidney> player(screen, screen);

// What the page tells its visitor, once the loading is over: the slide on screen (1 to 24), which
// way the player runs (1 forward, -1 backward, 0 stopped) and whether mouse mode is on, read from
// the form's state after each frame; the page hears of each change.
void Report() {
  static int said[3] = {};
  const vk::VorlanKidney& form = player.form();
  if (form.Loading() >= 0 || screen.shown() < 0) return;
  const int state[3] = {screen.shown() + 1,
                        form.n == 0   ? 0
                        : form.m == 1 ? -1
                                      : 1,
                        form.nm != 0 ? 1 : 0};
  if (std::equal(state, state + 3, said)) return;
  std::copy(state, state + 3, said);
  vk_page_state(state[0], vk::kHolders, state[1], state[2]);
}

// One animation frame at the time the browser gives it; false once the player has ended.
EM_BOOL Frame(double time_ms, void*) {
  screen.BeginFrame(time_ms);
  const bool playing = player.Frame();
  if (playing) Report();
  return playing ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The frames begin, once the window's first picture is drawn or could not be.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_begin() {
  emscripten_request_animation_frame_loop(Frame, nullptr);
}

int main() {
  std::string error;
  if (!vk::BuildWindow(vk::FormTable()[0], &layout, &error)) {
    std::fprintf(stderr, "vorlan-kidney: %s\n", error.c_str());
    vk_page_fail(error.c_str());
    return 1;
  }
  screen.Open();
  return 0;
}
