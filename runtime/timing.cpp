// The wait and present timing that every screen shares.
#include "runtime/timing.h"

#include <algorithm>

namespace vk {

SteadyClock::time_point After(SteadyClock::time_point t, SteadyClock::duration d) {
  // Compares `d` with the room left before the last instant instead of adding first, so the sum
  // never overflows.
  return d > SteadyClock::time_point::max() - t ? SteadyClock::time_point::max() : t + d;
}

bool DueInFrame(SteadyClock::time_point deadline, SteadyClock::time_point frame,
                SteadyClock::duration period) {
  // Half a period on either side. With a 16.7 ms period, a step due 8 ms after the frame runs now,
  // and one due 9 ms after waits for the next frame.
  return deadline <= After(frame, period / 2);
}

int64_t MillisecondsUntil(SteadyClock::time_point deadline, SteadyClock::time_point now) {
  if (deadline <= now) return 0;
  const auto day = std::chrono::hours(24);
  if (deadline - now > day) return std::chrono::milliseconds(day).count();
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
}

SteadyClock::time_point CountDeadline(SteadyClock::time_point now, uint64_t steps) {
  const auto room = SteadyClock::time_point::max() - now;
  // The number of whole steps that fit before the clock's last instant; a count of that many or
  // more saturates.
  const uint64_t most = static_cast<uint64_t>(room / kCountStep);
  if (steps >= most) return SteadyClock::time_point::max();
  return now + std::chrono::duration_cast<SteadyClock::duration>(kCountStep * steps);
}

SteadyClock::time_point CountClock::Next(SteadyClock::time_point now, uint64_t steps) {
  SteadyClock::time_point deadline = CountDeadline(last_.value_or(now), steps);
  // Restarts from now only when the lag exceeds one count's length. With 100 ms counts, a deadline
  // 50 ms behind is kept and the next step runs at once, while one 150 ms behind starts from now.
  if (now > deadline && now - deadline > CountDeadline(now, steps) - now) {
    deadline = CountDeadline(now, steps);
  }
  // The deadline, not `now`, anchors the next count.
  last_ = deadline;
  return deadline;
}

SteadyClock::duration RefreshPeriod(int hertz) {
  if (hertz <= 0) hertz = 60;
  return std::chrono::duration_cast<SteadyClock::duration>(std::chrono::seconds(1)) / hertz;
}

void PresentGate::SetShown(bool shown) {
  if (shown && !shown_) changed_ = true;  // whatever the window showed before is gone
  shown_ = shown;
}

std::optional<SteadyClock::time_point> PresentGate::Due(SteadyClock::time_point now) const {
  if (!changed_) return std::nullopt;
  // The first present goes out at once, and later ones no sooner than a period after the last.
  if (!last_) return now;
  return std::max(now, After(*last_, period_));
}

void PresentGate::Presented(SteadyClock::time_point at) {
  last_ = at;
  changed_ = false;
}

void FramePeriod::Frame(double time_ms) {
  // Skips the first frame and any time that does not advance, so every stored interval is
  // positive.
  if (last_ms_ >= 0 && time_ms > last_ms_) {
    recent_[next_] = time_ms - last_ms_;
    next_ = (next_ + 1) % 8;
    double sorted[8];
    int n = 0;
    for (const double interval : recent_) {
      // Unfilled slots hold zero and are left out, so after two frames `n` is 1.
      if (interval > 0) sorted[n++] = interval;
    }
    // Takes the upper median: among 7 intervals of 16.7 ms and one of 33.3 ms, sorted[4] is still
    // 16.7.
    std::nth_element(sorted, sorted + n / 2, sorted + n);
    period_ms_ = std::clamp(sorted[n / 2], 2.0, 100.0);
  }
  last_ms_ = time_ms;
}

}  // namespace vk
