// The runtime as the form sees it, recorded, on the real loop and a null screen.
#include "platforms/headless/recording_runtime.h"

namespace vk {

void RecordingRuntime::Start(Form& form) {
  form_ = &form;
  runtime.Run(form);
  // Run returned, so the program ended: rethrow the error that ended it, or else report a normal
  // end.
  if (runtime.error()) throw *runtime.error();
  throw ProgramEnd{};
}

int32_t RecordingRuntime::SetPicture(PictureRef picture) {
  // A negative injected result fails the call before anything is recorded or reaches the screen
  // runtime.
  if (set_picture_result < 0) return set_picture_result;
  if (record_shown) shown.push_back(picture);
  picture1 = picture;
  runtime.SetPicture(std::move(picture));
  if (on_set_picture) on_set_picture();
  return 0;
}

void RecordingRuntime::PumpEvents() {
  ++pump_count;
  runtime.PumpEvents();
  // Checked after the real pump, so that pump's handlers have already run when ScriptEnd unwinds
  // the form.
  if (screen.over() || pump_count >= pump_limit) throw ScriptEnd{};
}

int32_t RecordingRuntime::HideWindow() {
  if (hide_result < 0) return hide_result;
  hidden = true;
  return runtime.HideWindow();
}

void RecordingRuntime::Count(uint64_t steps) {
  // A saturating add: with count_steps at UINT64_MAX - 1 and steps 5, the total stays at
  // UINT64_MAX.
  count_steps = steps > UINT64_MAX - count_steps ? UINT64_MAX : count_steps + steps;
  ++counts;
  runtime.Count(steps);
}

int RecordingRuntime::HolderIndex(const PictureRef& picture) {
  for (int i = 0; i < kHolders; ++i) {
    // A null picture matches no holder, even one whose own picture is null.
    if (picture && screen.Get(i) == picture) return i;
  }
  return -1;
}

}  // namespace vk
