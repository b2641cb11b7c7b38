// A screen without a display: scripted polls, recorded presents, a virtual clock.
#include "platforms/headless/null_screen.h"

#include <algorithm>

namespace vk {

PictureRef NullScreen::Get(int i) {
  return i >= 0 && i < static_cast<int>(holders_.size()) ? holders_[i] : nullptr;
}

// The virtual clock only moves forward: a deadline already passed leaves it as it is, and a later
// one is reached at once, so sleeping costs no real time.
void NullScreen::SleepUntil(SteadyClock::time_point deadline) { now_ = std::max(now_, deadline); }

void NullScreen::WaitForInput(SteadyClock::time_point deadline) {
  // Fetching without consuming lets the wait see the next poll's input; the following Poll then
  // takes that same poll.
  Fetch();
  if (!next_.any) SleepUntil(deadline);
}

void NullScreen::Fetch() {
  // A poll fetched for a wait is not fetched again.
  if (fetched_) return;
  fetched_ = true;
  next_ = Polled{};
  const uint64_t index = polls;
  if (next_poll) {
    next_is_last_ = !next_poll(index, &next_);
  } else if (index < pumps.size()) {
    next_.input = pumps[index];
  }
  // A poll counts as having something when the script set `any` or left input, a shown change, a
  // close or a repaint in it.
  next_.any = next_.any || !next_.input.empty() || next_.shown || next_.close || next_.repaint;
}

void NullScreen::Poll(Polled& polled) {
  Fetch();
  polled = std::move(next_);
  fetched_ = false;
  // The last poll is marked over only once it has been taken.
  over_ = next_is_last_;
  ++polls;
}

bool NullScreen::Draw(const PictureRef& picture) {
  ++draws;
  drawn_ = picture;
  return true;
}

void NullScreen::Present() {
  if (on_present) on_present(now_, drawn_);
}

void NullScreen::Ended(int /*status*/, const std::string& message) { ended = message; }

}  // namespace vk
