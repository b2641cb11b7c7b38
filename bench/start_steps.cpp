// The Linux program's start, step by step, in a fresh process that links what the program links
// and takes the program's own steps: the libraries loaded (main entered), the description read,
// SDL started, the window open, slide 1 decoded, slide 1 presented. Prints each step's time since
// the process was started: run without arguments, it starts itself again and times that.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platforms/sdl/sdl_screen.h"
#include "player/vorlan_kidney.h"
#include "presentation/form_table.h"
#include "runtime/screen_runtime.h"
#include "runtime/slides.h"

namespace {

double SinceStart() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* start = std::getenv("START_NS");
  const double ns = now.tv_sec * 1e9 + now.tv_nsec - (start ? std::atof(start) : 0);
  return ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    setenv("START_NS", std::to_string(start.tv_sec * 1000000000LL + start.tv_nsec).c_str(), 1);
    const pid_t child = fork();
    if (child == 0) {
      execl(argv[0], argv[0], "--timed", nullptr);
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  }
  const double entered = SinceStart();
  std::string error;
  vk::WindowLayout layout;
  if (!vk::BuildWindow(vk::FormTable()[0], &layout, &error)) return 1;
  vk::SlidePictures pictures(layout.holder_jpegs, vk::SlidePictures::kOnWorker);
  const double read = SinceStart();
  // SDL started before the runtime opens its window (opening then finds it started); the hints
  // the runtime sets first are given here as the environment.
  setenv("SDL_VIDEODRIVER", "x11", 0);
  setenv("XCOMPOSEFILE", "/dev/null", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  const double sdl = SinceStart();
  vk::SdlScreen screen(layout);
  if (!screen.Open(&error)) return 1;
  vk::ScreenRuntime runtime(screen, pictures);
  vk::VorlanKidney form(runtime);
  const double opened = SinceStart();
  pictures.Get(0);  // the form's first step waits for slide 1 to be decoded
  const double decoded = SinceStart();
  runtime.Frame(form);  // that step shows slide 1, and the frame presents it
  const double presented = SinceStart();
  std::printf("%.1f %.1f %.1f %.1f %.1f %.1f\n", entered, read, sdl, opened, decoded, presented);
  return 0;
}
