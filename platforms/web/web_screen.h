// The player in a web page: what the screen runtime needs of it, a canvas and the page's events,
// and the slides as the browser decodes them. This room's C++ alone includes emscripten's headers.
#pragma once

#include <vector>

#include "platforms/web/web_input.h"
#include "runtime/input.h"
#include "runtime/screen.h"
#include "runtime/window.h"

namespace vk {

// The browser decodes the slides off the main thread and keeps them as ImageBitmaps; a holder's
// picture names its bitmap. A page never blocks: its sleeps and waits return at once, its clock
// is its animation frames', and the loading steps wait, a frame at a time, for the slide they
// take (Ready).
class WebScreen : public Screen, public HolderSource {
 public:
  explicit WebScreen(const WindowLayout& layout) : layout_(layout) {}

  // Takes the page's keys and hands the slides to the browser's decoder; the frames
  // begin once the first is on the canvas.
  void Open();

  PictureRef Get(int i) override { return holders_[i]; }
  bool Ready(int i) const override { return settled_[i]; }

  // An animation frame begins at `time_ms` on the page's clock.
  void BeginFrame(double time_ms);
  // The moment the running frame stands for, and the time its script has run since.
  SteadyClock::time_point Now() const override;
  void SleepUntil(SteadyClock::time_point) override {}
  void WaitForInput(SteadyClock::time_point) override {}
  // The frames' own period.
  SteadyClock::duration refresh() const override;
  void Poll(Polled& polled) override;
  bool Draw(const PictureRef& picture) override;
  void Present() override {}
  void Hide() override;
  void Ended(int status, const std::string& message) override;
  void Loaded() override;

  // The holder (from 0) whose slide the canvas shows, or -1 before the first is drawn.
  int shown() const { return shown_; }

  // For the page's callbacks.
  void Queue(const InputEvent& event) { queued_.push_back(event); }
  bool queued() const { return !queued_.empty(); }
  Clicks& clicks() { return clicks_; }
  const ScaleBlock& scale() const { return layout_.scale; }
  // The browser decoded holder `i`'s slide (`ok`), or could not.
  void Decoded(int i, bool ok);

 private:
  const WindowLayout& layout_;
  std::vector<PictureRef> holders_ = std::vector<PictureRef>(kHolders);
  std::vector<bool> settled_ = std::vector<bool>(kHolders);
  std::vector<InputEvent> queued_;  // handed over by the next poll
  int shown_ = -1;
  Clicks clicks_{kWebDoubleClickMs};
  FramePeriod period_;
  SteadyClock::time_point frame_{};  // the running frame's moment on the steady clock
  SteadyClock::time_point began_{};  // when its script began on the steady clock
};

}  // namespace vk
