// A screen without a display: scripted polls, recorded presents and a virtual clock that jumps
// to each deadline at once, so that the real loop runs instantly and the same on every machine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/screen.h"

namespace vk {

class NullScreen : public Screen, public HolderSource {
 public:
  // `holders[i]` is the picture of Image(i + 1); a null one makes its holder have no picture.
  explicit NullScreen(std::vector<PictureRef> holders) : holders_(std::move(holders)) {}

  PictureRef Get(int i) override;
  bool Ready(int i) const override { return i < ready; }

  SteadyClock::time_point Now() const override { return now_; }
  void SleepUntil(SteadyClock::time_point deadline) override;
  // Input waiting in the next poll ends the wait at once.
  void WaitForInput(SteadyClock::time_point deadline) override;
  SteadyClock::duration refresh() const override { return RefreshPeriod(60); }
  void Poll(Polled& polled) override;
  bool Draw(const PictureRef& picture) override;
  void Present() override;
  void Hide() override {}
  void Ended(int status, const std::string& message) override;

  // The script: poll i (from 0) finds pumps[i]. When `next_poll` is set it fills each poll
  // instead, and false says that this poll is the script's last.
  std::vector<std::vector<InputEvent>> pumps;
  std::function<bool(uint64_t index, Polled* polled)> next_poll;
  // Holders from `ready` on are not decoded yet.
  int ready = kHolders;
  // Called with each picture put on the screen and the moment it was.
  std::function<void(SteadyClock::time_point at, const PictureRef& picture)> on_present;

  // What the runtime did.
  bool over() const { return over_; }  // the script's last poll has been taken
  uint64_t polls = 0;
  uint64_t draws = 0;
  std::string ended;  // the end's message

 private:
  // Takes the next poll from the script, once.
  void Fetch();

  std::vector<PictureRef> holders_;
  SteadyClock::time_point now_{};
  Polled next_;
  bool fetched_ = false;
  bool next_is_last_ = false;
  bool over_ = false;
  PictureRef drawn_;
};

}  // namespace vk
