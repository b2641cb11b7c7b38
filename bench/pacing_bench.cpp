// The wait on the clock: a whole playback cycle at the start value k = 1000000 (1000001 count
// steps), to compare with the intended 1000001 × 100 ns; the CPU column is what the wait costs.
#include <benchmark/benchmark.h>

#include <thread>

#include "platforms/headless/null_screen.h"
#include "player/vorlan_kidney.h"
#include "runtime/screen_runtime.h"

namespace {

// The null screen on the steady clock, sleeping as a desktop's does.
class SleepingScreen : public vk::NullScreen {
 public:
  using NullScreen::NullScreen;
  vk::SteadyClock::time_point Now() const override { return vk::SteadyClock::now(); }
  void SleepUntil(vk::SteadyClock::time_point deadline) override {
    std::this_thread::sleep_until(deadline);
  }
};

void BM_CycleAtStartValue(benchmark::State& state) {
  std::vector<vk::PictureRef> holders;
  for (int i = 0; i < 24; ++i) holders.push_back(std::make_shared<vk::Picture>());
  SleepingScreen screen(holders);
  vk::ScreenRuntime runtime(screen, screen);
  vk::VorlanKidney form(runtime);
  while (form.Loading() >= 0) runtime.Frame(form);
  form.n = 1;  // the start values, as the loading sequence's end gives them
  form.k = 1000000;
  for (auto _ : state) form.PlaybackCycle();
  state.counters["intended_ms"] = 1000001 * vk::kCountStep.count() / 1e6;
}
BENCHMARK(BM_CycleAtStartValue)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
