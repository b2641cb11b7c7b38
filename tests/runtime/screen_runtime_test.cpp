// The screen runtime that every platform runs, on a null screen that records what it is asked: the
// still-picture wait, the present, the end, a page's frames, a hidden window.
#include "runtime/screen_runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platforms/headless/null_screen.h"
#include "player/vorlan_kidney.h"
#include "runtime/window.h"
#include "tests/support/player_fixture.h"

namespace vk {
namespace {

// The null screen, with a log of what the runtime asked of it.
class LoggingScreen : public NullScreen {
 public:
  LoggingScreen() : NullScreen(StandInHolders()) {}

  void Poll(Polled& polled) override {
    NullScreen::Poll(polled);
    log.push_back("poll");
  }
  void WaitForInput(SteadyClock::time_point deadline) override {
    NullScreen::WaitForInput(deadline);
    log.push_back("wait");
  }
  bool Draw(const PictureRef& picture) override {
    log.push_back("draw");
    return NullScreen::Draw(picture);
  }
  void Present() override { log.push_back("present"); }
  void Hide() override { log.push_back("hide"); }
  void Ended(int status, const std::string& message) override {
    log.push_back(std::to_string(status) + " " + message);
  }

  std::vector<std::string> log;
};

// The loading's 23 pumps never wait; a playing loop presents each slide once and never waits;
// stopped, each pump waits for input instead of showing the same picture again; Escape hides
// the window and ends with status 0.
TEST(ScreenRuntimeTest, OnlyAStoppedPictureWaitsForInput) {
  LoggingScreen screen;
  screen.pumps.resize(60);
  screen.pumps[40] = {Key('/')};
  screen.pumps[59] = {Key(27)};
  ScreenRuntime runtime(screen, screen);
  VorlanKidney form(runtime);
  EXPECT_EQ(runtime.Run(form), 0);
  std::vector<std::string> before_stop, after_stop;
  size_t polls = 0;
  for (const std::string& entry : screen.log) {
    polls += entry == "poll";
    (polls <= 41 ? before_stop : after_stop).push_back(entry);
  }
  EXPECT_EQ(std::count(before_stop.begin(), before_stop.end(), "wait"), 0);
  // One slide back, then still: the rest of the pumps wait, and nothing is drawn again.
  EXPECT_EQ(std::count(after_stop.begin(), after_stop.end(), "draw"), 1);
  EXPECT_GE(std::count(after_stop.begin(), after_stop.end(), "wait"), 15);
  ASSERT_GE(screen.log.size(), 2u);
  EXPECT_EQ(screen.log[screen.log.size() - 2], "hide");
  EXPECT_EQ(screen.log.back(), "0 The player has ended.");
}

TEST(ScreenRuntimeTest, RunTimeErrorIsReportedWithItsNumberAndStatusOne) {
  std::vector<PictureRef> holders = StandInHolders();
  holders[4] = nullptr;
  NullScreen screen(holders);
  ScreenRuntime runtime(screen, screen);
  VorlanKidney form(runtime);
  EXPECT_EQ(runtime.Run(form), 1);
  EXPECT_EQ(screen.ended, "Run-time error '481': Invalid picture: Image5");
  EXPECT_EQ(runtime.error()->number(), kInvalidPicture);
}

// A page never blocks: its screen's sleeps and waits return at once and its clock is its frames'.
class PageScreen : public LoggingScreen {
 public:
  SteadyClock::time_point Now() const override { return frame; }
  bool Ready(int i) const override { return i != 3 || decoded; }
  void SleepUntil(SteadyClock::time_point) override {}
  void WaitForInput(SteadyClock::time_point) override {}
  SteadyClock::time_point frame{};
  bool decoded = false;
};

// A page's loading waits, frame by frame, for a slide the browser has not decoded, in the form's
// order, even when a later one is ready; playing, a frame shows at most one new picture, and the
// slides due every 100 ms show 6 frames apart.
TEST(ScreenRuntimeTest, FramesWaitForTheFormsNextSlideAndShowOnePictureEach) {
  PageScreen screen;
  ScreenRuntime runtime(screen, screen);
  VorlanKidney paged(runtime);
  int frame = 0;
  std::vector<int> shown_frames;
  const auto run = [&] {
    screen.frame = SteadyClock::time_point{} + frame++ * screen.refresh();
    const uint64_t draws = screen.draws;
    EXPECT_TRUE(runtime.Frame(paged));
    if (screen.draws > draws) shown_frames.push_back(frame);
    return screen.draws - draws;
  };
  for (int i = 0; i < 10; ++i) run();
  EXPECT_EQ(screen.polls, 2u);  // the pumps after holders 2 and 3; holder 4 is not ready
  screen.decoded = true;
  for (int i = 0; i < 600; ++i) EXPECT_LE(run(), 1u) << "frame " << frame;
  EXPECT_GT(shown_frames.size(), 50u);
  for (size_t i = shown_frames.size() - 40; i < shown_frames.size(); ++i) {
    EXPECT_EQ(shown_frames[i] - shown_frames[i - 1], 6) << "picture " << i;
  }
}

// Hidden, the window draws nothing and the loop keeps the same time; shown again, it draws.
TEST(ScreenRuntimeTest, HiddenWindowDrawsNothingAndKeepsTime) {
  LoggingScreen screen;
  screen.next_poll = [&](uint64_t index, Polled* polled) {
    if (index == 40) polled->shown = false;
    if (index == 80) polled->shown = true;
    if (index == 100) polled->input = {Key(27)};
    return true;
  };
  ScreenRuntime runtime(screen, screen);
  VorlanKidney form(runtime);
  EXPECT_EQ(runtime.Run(form), 0);
  size_t polls = 0, draws_hidden = 0, draws_after = 0;
  for (const std::string& entry : screen.log) {
    polls += entry == "poll";
    if (entry == "draw" && polls > 40 && polls <= 80) ++draws_hidden;
    if (entry == "draw" && polls > 80) ++draws_after;
  }
  EXPECT_EQ(draws_hidden, 0u);
  EXPECT_GE(draws_after, 19u);
  // 23 loading pumps, then one cycle of 0.1 s each pump: hiding changed no deadline.
  EXPECT_EQ(screen.Now() - SteadyClock::time_point{}, (101 - 23) * 1000001 * kCountStep);
}

// At 60 Hz with the frames' usual jitter, slides due every 100 ms show exactly 6 frames apart,
// each in the frame nearest its deadline.
TEST(FramePeriodTest, EachSlideShowsInTheFrameNearestItsDeadline) {
  FramePeriod period;
  const auto at = [](double ms) {
    return SteadyClock::time_point{} + std::chrono::duration_cast<SteadyClock::duration>(
                                           std::chrono::duration<double, std::milli>(ms));
  };
  double deadline = 1000;
  std::vector<int> shown_frames;
  for (int frame = 0; frame < 600; ++frame) {
    const double time = 1000 + frame * 1000.0 / 60 + ((frame * 7) % 5 - 2) * 0.4;
    period.Frame(time);
    if (DueInFrame(at(deadline), at(time), at(period.ms()) - at(0))) {
      shown_frames.push_back(frame);
      deadline += 100;
    }
  }
  ASSERT_GT(shown_frames.size(), 90u);
  for (size_t i = 1; i < shown_frames.size(); ++i) {
    EXPECT_EQ(shown_frames[i] - shown_frames[i - 1], 6) << "slide " << i;
  }
  // A dropped frame does not stretch the period.
  period.Frame(1000 + 601 * 1000.0 / 60);
  period.Frame(1000 + 603 * 1000.0 / 60);
  EXPECT_NEAR(period.ms(), 1000.0 / 60, 1);
}

}  // namespace
}  // namespace vk
