// The player's page: builds the window from the description the page handed over and starts the
// frames, each of which runs the screen runtime's frame. The page keeps running after main
// returns.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platforms/web/host_steering.h"
#include "platforms/web/page_library.h"
#include "platforms/web/web_screen.h"
#include "player/vorlan_kidney.h"
#include "presentation/form_table.h"
#include "runtime/start.h"

namespace {

vk::WindowLayout layout;
vk::WebScreen screen(layout);
vk::Playing<vk::VorlanKidney> player(screen, screen);

vk::HostSteering steering;

// What the page tells its visitor and a host page, once the loading is over: the slide on screen
// (1 to 24), which way the player runs (1 forward, -1 backward, 0 stopped), whether mouse mode is
// on and the wait between slides, read from the form's state after each frame; the page hears of
// each change.
void Report(const vk::VorlanKidney& form) {
  static double said[4] = {};
  const bool stopped = form.n == 0;
  const double state[4] = {static_cast<double>(screen.shown() + 1),
                           stopped       ? 0.0
                           : form.m == 1 ? -1.0
                                         : 1.0,
                           form.nm != 0 ? 1.0 : 0.0, form.k.Value() / 10000};
  if (!std::equal(state, state + 4, said)) {
    std::copy(state, state + 4, said);
    vk_page_state(static_cast<int>(state[0]), vk::kHolders, static_cast<int>(state[1]),
                  static_cast<int>(state[2]), state[3]);
  }
}

// The host page's next order, if it needs a key or a move now: a command the form has been given
// but not yet carried out holds it back.
void Steer(const vk::VorlanKidney& form) {
  const bool stopped = form.n == 0;
  const bool waiting =
      screen.queued() || form.n == -1 || form.n == 3 || form.n == -2 || form.n == 2;
  const vk::PlayerSeen seen{form.l.ToInt32(), !stopped, !stopped && form.m != 1 && form.mm != 1,
                            waiting};
  if (const auto event = steering.Next(seen)) screen.Queue(*event);
}

// One animation frame at the time the browser gives it; false once the player has ended.
EM_BOOL Frame(double time_ms, void*) {
  screen.BeginFrame(time_ms);
  const bool playing = player.Frame();
  if (playing && player.form().Loading() < 0 && screen.shown() >= 0) {
    Report(player.form());
    Steer(player.form());
  }
  return playing ? EM_TRUE : EM_FALSE;
}

}  // namespace

// The frames begin, once the window's first picture is drawn or could not be.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_begin() {
  emscripten_request_animation_frame_loop(Frame, nullptr);
}

// An order of the host page's (host.js has checked it): HostSteering's order `order` with `value`.
extern "C" EMSCRIPTEN_KEEPALIVE void vk_host(int order, double value) {
  steering.Push(static_cast<vk::HostSteering::Order>(order), value);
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
