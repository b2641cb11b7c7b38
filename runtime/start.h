// The player's start, once for every platform: the runtime and the form on a screen, and on a
// desktop the window built from its description with its slides decoding while it opens.
#pragma once

#include <string>

#include "runtime/screen.h"
#include "runtime/screen_runtime.h"
#include "runtime/slides.h"
#include "runtime/window.h"

namespace vk {

// The form `PlayerForm` played by the screen runtime on `screen`.
template <class PlayerForm>
class Playing {
 public:
  Playing(Screen& screen, HolderSource& holders) : runtime_(screen, holders), form_(runtime_) {}
  // A desktop: plays until the player ends; the program's exit status.
  int Run() { return runtime_.Run(form_); }
  // A page's animation frame; false once the player has ended.
  bool Frame() { return runtime_.Frame(form_); }
  // The form, whose state a page reads to tell its visitor what the player does.
  const PlayerForm& form() const { return form_; }

 private:
  ScreenRuntime runtime_;
  PlayerForm form_;
};

// A desktop's program: the window that `entry`'s description builds, opened by `PlatformScreen`
// (a DesktopScreen), plays `PlayerForm`; its exit status. A problem before the player plays goes
// to `fail`, whose result is the status.
template <class PlatformScreen, class PlayerForm>
int RunPlayer(const FormTableEntry& entry, int (*fail)(const std::string& error)) {
  std::string error;
  WindowLayout layout;
  if (!BuildWindow(entry, &layout, &error)) return fail(error);
  // Slides decode on a worker while the window comes up; loading waits only for the one it takes.
  SlidePictures pictures(layout.holder_jpegs, SlidePictures::kOnWorker);
  PlatformScreen screen(layout);
  if (!screen.Open(&error)) return fail(error);
  return Playing<PlayerForm>(screen, pictures).Run();
}

}  // namespace vk
