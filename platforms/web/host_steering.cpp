// What a host page asks of a framed player, carried out through the player's own commands.
#include "platforms/web/host_steering.h"

namespace vk {

namespace {

InputEvent Key(char c) { return {InputEvent::Type::kKeyPress, static_cast<int16_t>(c)}; }

}  // namespace

void HostSteering::Push(Order order, double value) { orders_.push_back({order, value}); }

std::optional<InputEvent> HostSteering::Next(const PlayerSeen& seen) {
  while (!orders_.empty()) {
    if (seen.command_waiting) return std::nullopt;
    Pending& head = orders_.front();
    // A stop in place: from the forward or backward run "*" only stops; from the start run it
    // also moves one slide on, as that run's cycle would anyway.
    const bool must_stop = seen.running;
    switch (head.order) {
      case Order::kForward:
      case Order::kBackward:
        if (head.sent) break;
        head.sent = true;
        return Key(head.order == Order::kForward ? '+' : '-');
      case Order::kStop:
        if (!must_stop) break;
        return Key('*');
      case Order::kStep:
        if (head.sent) break;
        // From the start run or a stop one key stops and steps; from a run, it first stops.
        if (must_stop && !seen.start_run) return Key('*');
        head.sent = true;
        return Key(head.value > 0 ? '*' : '/');
      case Order::kShow: {
        if (must_stop) return Key('*');
        const int target = static_cast<int>(head.value);
        if (seen.slide == target) break;
        const bool forward = (target - seen.slide + kHolders) % kHolders <= kHolders / 2;
        return Key(forward ? '*' : '/');
      }
      case Order::kInterval: {
        // A move whose pace, X x 30 x Y counts of 100 ns, is the wait asked for.
        InputEvent move{InputEvent::Type::kMouseMove};
        move.x = static_cast<float>(head.value * 10000 / 30);
        move.y = 1;
        orders_.pop_front();
        return move;
      }
    }
    orders_.pop_front();
  }
  return std::nullopt;
}

}  // namespace vk
