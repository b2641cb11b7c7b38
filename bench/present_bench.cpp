// The cost of presenting one slide change in the real window: a frame whose one step hands over
// the next slide's picture and pumps, then draws its samples and presents. Presents come at most
// once per refresh, so the wall time is the refresh period and the CPU column is the cost. Needs a
// display (window.sh).
#include <benchmark/benchmark.h>

#include "platforms/sdl/sdl_screen.h"
#include "presentation/form_table.h"
#include "runtime/screen_runtime.h"
#include "runtime/slides.h"

namespace {

// Each step shows the next slide and pumps, as a playing loop does but without its count.
class SlideStepper : public vk::Form {
 public:
  SlideStepper(vk::Runtime& runtime, vk::HolderSource& pictures)
      : runtime_(runtime), pictures_(pictures) {}
  void Step() override {
    slide_ = (slide_ + 1) % vk::kHolders;
    runtime_.SetPicture(pictures_.Get(slide_));
    runtime_.PumpEvents();
  }
  int Loading() const override { return -1; }

 private:
  void Form_Activate() override {}
  void Picture1_Click() override {}
  void Picture1_DblClick() override {}
  void Picture1_KeyPress(int16_t&) override {}
  void Picture1_MouseMove(int16_t, int16_t, float&, float&) override {}

  vk::Runtime& runtime_;
  vk::HolderSource& pictures_;
  int slide_ = 0;
};

void BM_PresentSlideChange(benchmark::State& state) {
  vk::WindowLayout layout;
  std::string error;
  if (!vk::BuildWindow(vk::FormTable()[0], &layout, &error))
    return state.SkipWithError(error.c_str());
  vk::SlidePictures pictures(layout.holder_jpegs, vk::SlidePictures::kAtOnce);
  vk::SdlScreen screen(layout);
  if (!screen.Open(&error)) return state.SkipWithError(error.c_str());
  vk::ScreenRuntime runtime(screen, pictures);
  SlideStepper form(runtime, pictures);
  for (auto _ : state) runtime.Frame(form);
}
BENCHMARK(BM_PresentSlideChange)->Unit(benchmark::kMicrosecond);

}  // namespace
