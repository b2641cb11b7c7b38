// What a host page asks of a framed player (host.js hands it over), carried out through the
// player's own commands, one order after another: each waits until the one before has shown its
// effect. Plain C++, so that the tests run it anywhere.
#pragma once

#include <deque>
#include <optional>

#include "runtime/runtime.h"

namespace vk {

// The player as the host's orders need to see it, after a frame.
struct PlayerSeen {
  int slide = 0;                 // the slide the form shows, 0 to 23
  bool running = false;          // not stopped
  bool start_run = false;        // running in the start run, where a stop also steps forward
  bool command_waiting = false;  // a key posted or taken is not yet carried out by a cycle
};

class HostSteering {
 public:
  // The orders, numbered as host.js sends them.
  enum class Order { kForward = 0, kBackward = 1, kStop = 2, kStep = 3, kShow = 4, kInterval = 5 };

  // Queues an order: kStep with `value` 1 or -1, kShow with the slide 0 to 23, kInterval with the
  // wait in milliseconds (checked by host.js).
  void Push(Order order, double value);
  // The event to raise into the form for the order at the head, if it needs one now.
  std::optional<InputEvent> Next(const PlayerSeen& seen);

 private:
  struct Pending {
    Order order;
    double value;
    bool sent = false;  // its last key is on its way
  };
  std::deque<Pending> orders_;
};

}  // namespace vk
