// The runtime of every platform, written once: the holders and Picture1, the loop's frames, the
// count's deadlines, the still-picture wait, the present gate, the pump and the player's end. A
// platform supplies only a Screen (runtime/screen.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/runtime.h"
#include "runtime/screen.h"
#include "runtime/timing.h"

namespace vk {

class ScreenRuntime : public Runtime {
 public:
  // `screen`'s window is open.
  ScreenRuntime(Screen& screen, HolderSource& holders);

  // Plays `form` frame after frame until it ends; the program's exit status (0, or 1 after a
  // run-time error). For a screen that blocks: a desktop, or a null screen.
  int Run(Form& form);
  // One frame: the form's steps that are due by the frame nearest their deadline, at most one new
  // picture, then the present; false once the player has ended. A page's animation frames call
  // it, and Run calls it in turn.
  bool Frame(Form& form);
  // The run-time error that ended the player, if one did.
  const std::optional<RuntimeError>& error() const { return error_; }

  PictureRef HolderPicture(std::string_view holder) override;
  int32_t SetPicture(PictureRef picture) override;
  void PumpEvents() override;
  int32_t HideWindow() override;
  [[noreturn]] void EndProgram() override;
  void Count(uint64_t steps) override;

 private:
  // Runs `work` until it returns or the player ends; false once ended.
  bool Guarded(const std::function<void()>& work);
  // A changed picture goes to the screen at most once a refresh period, whole.
  void Present();

  Screen& screen_;
  HolderSource& holders_;
  FormEvents* form_ = nullptr;
  int status_ = 0;
  std::optional<RuntimeError> error_;

  PictureRef picture1_;  // Picture1's picture: kept while shown
  bool loaded_ = false;  // the form said that its loading is over
  CountClock count_clock_;
  SteadyClock::time_point deadline_{};  // the last count's end: the next step is due then
  PresentGate gate_;
  bool changed_ = false;  // Picture1 changed since the last pump
  bool quiet_ = false;    // the last pump found no event
  bool still_ = false;    // ... and no new picture either: the frame has nothing more to do
  bool counted_ = false;  // a count ran since the last pump: the loop, not the loading, pumps
};

}  // namespace vk
