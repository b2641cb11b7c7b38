// The runtime as the form sees it, recorded: every operation goes on to the real screen runtime
// on a null screen, and what the form asked is kept for the replay and the tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platforms/headless/null_screen.h"
#include "runtime/screen_runtime.h"

namespace vk {

// Thrown when the scripted pumps run out; the program ends without a handler ending it.
struct ScriptEnd {};

// Runs the real form deterministically on the real loop: pump i delivers the null screen's
// pumps[i] (or its next_poll), one handler at a time; after `pump_limit` pumps, or the script's
// last poll, it throws ScriptEnd. Failures of SetPicture and HideWindow can be injected.
class RecordingRuntime : public Runtime {
 public:
  // `holders[i]` is the picture of Image(i + 1); a null one makes its holder have no picture.
  explicit RecordingRuntime(std::vector<PictureRef> holders)
      : screen(std::move(holders)), runtime(screen, screen) {}

  // Plays `form` from its activation on the screen runtime. How it ends is thrown to the caller:
  // ScriptEnd, ProgramEnd, or the RuntimeError that ended it.
  void Start(Form& form);
  // Raises one event into the form, as a pump would.
  void Raise(const InputEvent& event) { RaiseEvent(*form_, event); }

  PictureRef HolderPicture(std::string_view holder) override {
    return runtime.HolderPicture(holder);
  }
  int32_t SetPicture(PictureRef picture) override;
  void PumpEvents() override;
  int32_t HideWindow() override;
  [[noreturn]] void EndProgram() override { runtime.EndProgram(); }
  // The total saturates.
  void Count(uint64_t steps) override;

  // The holder index (0 to 23) whose picture `picture` is, or -1.
  int HolderIndex(const PictureRef& picture);

  NullScreen screen;
  ScreenRuntime runtime;

  // Failure injection and the script's end.
  uint64_t pump_limit = UINT64_MAX;
  int32_t set_picture_result = 0;
  int32_t hide_result = 0;
  std::function<void()> on_set_picture;  // called after each picture is set

  // What the form asked for.
  bool record_shown = true;
  std::vector<PictureRef> shown;  // every picture set as Picture1's picture, in order
  PictureRef picture1;            // Picture1's picture now
  uint64_t pump_count = 0;
  uint64_t count_steps = 0;
  uint64_t counts = 0;  // waits asked for
  bool hidden = false;

 private:
  FormEvents* form_ = nullptr;
};

}  // namespace vk
