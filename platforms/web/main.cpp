// The player's page: builds the window from the description the page handed over and starts the
// frames, each of which runs the screen runtime's frame. The page keeps running after main
// returns.
#include <emscripten.h>
#include <emscripten/html5.h>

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

// One animation frame at the time the browser gives it; false once the player has ended.
EM_BOOL Frame(double time_ms, void*) {
  screen.BeginFrame(time_ms);
  return player.Frame() ? EM_TRUE : EM_FALSE;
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
