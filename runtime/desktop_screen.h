// What the two desktop screens share: the window's layout, its opening, the steady clock, and a
// run-time error reported on standard error and in the desktop's message box. SdlScreen (Linux)
// and Win32Screen (Windows) derive from it.
#pragma once

#include <cstdio>
#include <string>

#include "runtime/screen.h"
#include "runtime/window.h"

namespace vk {

class DesktopScreen : public Screen {
 public:
  explicit DesktopScreen(const WindowLayout& layout) : layout_(layout) {}

  // Opens the window; false with a one-line `error` when it cannot.
  virtual bool Open(std::string* error) = 0;
  SteadyClock::time_point Now() const override { return SteadyClock::now(); }
  void Ended(int status, const std::string& message) override {
    if (status == 0) return;
    std::fprintf(stderr, "%s\n", message.c_str());
    ShowError(message);
  }

 protected:
  // Shows a run-time error's line in a message box over the window.
  virtual void ShowError(const std::string& message) = 0;

  const WindowLayout& layout_;
};

}  // namespace vk
