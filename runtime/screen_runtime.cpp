// The runtime of every platform, written once.
#include "runtime/screen_runtime.h"

#include "runtime/window.h"

namespace vk {

namespace {

// A frame's steps stop this long after it began, so that a page still paints the frame.
constexpr auto kFrameBudget = std::chrono::milliseconds(8);

}  // namespace

ScreenRuntime::ScreenRuntime(Screen& screen, HolderSource& holders)
    : screen_(screen), holders_(holders), gate_(screen.refresh()) {}

int ScreenRuntime::Run(Form& form) {
  // A screen that blocks has slept through each count, so every frame finds a step due.
  while (Frame(form)) screen_.SleepUntil(deadline_);
  return status_;
}

bool ScreenRuntime::Guarded(const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const ProgramEnd&) {
    status_ = 0;
    screen_.Ended(0, "The player has ended.");
  } catch (const RuntimeError& e) {
    error_ = e;
    status_ = 1;
    screen_.Ended(1, "Run-time error '" + std::to_string(e.number()) + "': " + e.what());
  }
  return false;
}

bool ScreenRuntime::Frame(Form& form) {
  form_ = &form;
  const SteadyClock::time_point frame = screen_.Now();
  const SteadyClock::time_point budget = After(frame, kFrameBudget);
  still_ = false;
  bool shown = false;  // at most one new picture a frame: the one due nearest this frame
  const bool playing = Guarded([&] {
    while (DueInFrame(deadline_, frame, screen_.refresh()) && !still_ && !shown &&
           screen_.Now() < budget) {
      // A loading step waits, frame by frame, until the slide it takes is ready.
      const int holder = form.Loading();
      if (holder >= 0 && !holders_.Ready(holder)) break;
      const PictureRef before = picture1_;
      form.Step();
      shown = picture1_ != before;
      if (!loaded_ && form.Loading() < 0) {
        loaded_ = true;
        screen_.Loaded();
      }
    }
  });
  if (playing) Present();
  return playing;
}

PictureRef ScreenRuntime::HolderPicture(std::string_view holder) {
  const int i = HolderIndex(holder);
  PictureRef picture = i < 0 ? nullptr : holders_.Get(i);
  if (!picture) throw NoPictureError(std::string(holder));
  return picture;
}

int32_t ScreenRuntime::SetPicture(PictureRef picture) {
  if (picture != picture1_) {
    changed_ = true;
    gate_.Changed();
  }
  picture1_ = std::move(picture);
  return 0;
}

void ScreenRuntime::Count(uint64_t steps) {
  // A screen that must never block returns at once, and its next step waits for a frame near
  // the deadline instead. A page held up (a hidden tab) starts again from now rather than racing
  // to catch up.
  deadline_ = count_clock_.Next(screen_.Now(), steps);
  screen_.SleepUntil(deadline_);
  counted_ = true;
}

void ScreenRuntime::PumpEvents() {
  // A still picture and no input since the last cycle's pump: rather than run thousands of cycles
  // a second that show the same picture again (a short wait while stopped), wait up to one refresh
  // period for input. Input ends that wait at once, so nothing is taken later than before. The
  // loading's pumps, between which nothing is counted, never wait.
  if (quiet_ && !changed_ && counted_) {
    screen_.WaitForInput(After(screen_.Now(), gate_.period()));
  }
  counted_ = false;
  Polled polled;
  screen_.Poll(polled);
  still_ = !polled.any && !changed_;
  quiet_ = !polled.any;
  changed_ = false;
  if (polled.repaint) gate_.Changed();
  if (polled.shown) gate_.SetShown(*polled.shown);
  for (const InputEvent& event : polled.input) RaiseEvent(*form_, event);
  if (polled.close) {
    // The window was closed: the program ends as Escape ends it, rather than playing unseen.
    HideWindow();
    EndProgram();
  }
}

void ScreenRuntime::Present() {
  const auto due = gate_.Due(screen_.Now());
  if (!due) {
    if (quiet_ && gate_.shown()) screen_.Still();
    return;
  }
  // Drawn first, so that only putting it on the screen waits for the refresh. A hidden window
  // draws nothing but keeps the same time, so that hiding it never makes the loop cost more; a
  // page that could not draw keeps the picture for its next frame.
  const bool drawn = gate_.shown() && screen_.Draw(picture1_);
  screen_.SleepUntil(*due);
  if (drawn) screen_.Present();
  if (drawn || !gate_.shown()) gate_.Presented(*due);
}

int32_t ScreenRuntime::HideWindow() {
  screen_.Hide();
  return 0;
}

void ScreenRuntime::EndProgram() { throw ProgramEnd{}; }

}  // namespace vk
