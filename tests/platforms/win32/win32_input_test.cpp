// Window messages as the form receives them: key codes, clicks, the pointer.
#include "platforms/win32/win32_input.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

const ScaleBlock kScale{0, 0, 0, 14.8828058f, 29.84375f};
// A viewport at the origin the size of the picture maps window pixels one to one onto picture
// pixels.
const Viewport kFull{0, 0, 1024, 768};

std::vector<InputEvent> Translate(UINT message, WPARAM wparam, LPARAM lparam = 0,
                                  Clicks* clicks = nullptr, double time_ms = 0) {
  // A fresh click tracker for calls that pass none, so no click state carries over between them.
  Clicks none(500);
  return TranslateWindowMessage(message, wparam, lparam, time_ms, kFull, kScale,
                                clicks ? clicks : &none);
}

std::vector<int> Keys(wchar_t c) {
  std::vector<int> codes;
  for (const InputEvent& e : Translate(WM_CHAR, c)) codes.push_back(e.key);
  return codes;
}

TEST(Win32InputTest, CharactersBecomeWindows1252Codes) {
  EXPECT_EQ(Keys(L'+'), std::vector<int>{43});
  EXPECT_EQ(Keys(L' '), std::vector<int>{32});
  EXPECT_EQ(Keys(27), std::vector<int>{27});  // Escape
  EXPECT_EQ(Keys(L'\u00e9'), std::vector<int>{233});
  EXPECT_EQ(Keys(L'\u20ac'), std::vector<int>{128});  // the euro sign has a byte here
  EXPECT_EQ(Keys(L'\u0101'), std::vector<int>{});     // a-macron has none
  // Keys with no character, such as F11, give no event.
  EXPECT_TRUE(Translate(WM_KEYDOWN, VK_F11).empty());
}

TEST(Win32InputTest, ClickOnReleaseDoubleClickOnSecondPress) {
  using T = InputEvent::Type;
  Clicks clicks(500);
  auto types = [&](UINT message, double time_ms) {
    std::vector<T> out;
    for (const InputEvent& e : Translate(message, 0, 0, &clicks, time_ms)) out.push_back(e.type);
    return out;
  };
  EXPECT_EQ(types(WM_LBUTTONDOWN, 1000), std::vector<T>{});
  EXPECT_EQ(types(WM_LBUTTONUP, 1050), std::vector<T>{T::kClick});
  // The second press comes within the 500 ms window, so it, not its release, gives the double
  // click.
  EXPECT_EQ(types(WM_LBUTTONDOWN, 1200), std::vector<T>{T::kDblClick});
  EXPECT_EQ(types(WM_LBUTTONUP, 1250), std::vector<T>{});  // the double click's release
  // A third press after a double click starts afresh and gives nothing until its release is a
  // click.
  EXPECT_EQ(types(WM_LBUTTONDOWN, 1300), std::vector<T>{});
  EXPECT_EQ(types(WM_LBUTTONUP, 1350), std::vector<T>{T::kClick});
  // A right-button release gives no click.
  EXPECT_EQ(types(WM_RBUTTONUP, 1400), std::vector<T>{});
}

TEST(Win32InputTest, PointerInPictureOnesScaleAndNoneOverTheBorder) {
  const std::vector<InputEvent> corner =
      Translate(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(1023, 767));
  ASSERT_EQ(corner.size(), 1u);
  EXPECT_EQ(corner[0].x, static_cast<float>(14.8828058f * 1023.0 / 1024));
  EXPECT_EQ(corner[0].y, static_cast<float>(29.84375 * 767.0 / 768));
  // MK_LBUTTON gives button bit 1 and MK_SHIFT shift bit 1, as Held packs them.
  EXPECT_EQ(corner[0].button, 1);
  EXPECT_EQ(corner[0].shift, 1);
  Clicks clicks(500);
  const Viewport wide = FitPicture(2048, 768, 1024, 768);
  // In the 2048 by 768 window the picture spans x 512 to 1535, so x 100 lies on the left border.
  EXPECT_TRUE(
      TranslateWindowMessage(WM_MOUSEMOVE, 0, MAKELPARAM(100, 300), 0, wide, kScale, &clicks)
          .empty());
}

}  // namespace
}  // namespace vk
