// Typed text and presses as the form's events, by the one rule every platform follows.
#include "runtime/input.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(KeyCodesTest, TextBecomesWindows1252Codes) {
  using Codes = std::vector<int16_t>;
  EXPECT_EQ(KeyCodesOfText("+ "), (Codes{43, 32}));
  EXPECT_EQ(KeyCodesOfText("\xC3\xA9"), Codes{233});               // é
  EXPECT_EQ(KeyCodesOfText("\xE2\x82\xAC+"), (Codes{128, 43}));    // €, then +
  EXPECT_EQ(KeyCodesOfText("\xC4\x81\xF0\x9F\x98\x80"), Codes{});  // a-macron, an emoji: none
  EXPECT_EQ(KeyCodesOfText("\xC3+\xE2\x82"), Codes{43});           // cut sequences dropped
  EXPECT_EQ(KeyCodeOfCharacter(U'\u0178'), 159);                   // Ÿ, the last of them
  EXPECT_EQ(KeyCodeOfCharacter(0x81), std::nullopt);
}

TEST(ClicksTest, ClickOnReleaseDoubleClickOnSecondPress) {
  using T = InputEvent::Type;
  Clicks clicks(500);
  auto type = [](std::optional<InputEvent> e) { return e ? static_cast<int>(e->type) : -1; };
  EXPECT_EQ(type(clicks.Press(1000, 10, 10, 4)), -1);
  EXPECT_EQ(type(clicks.Release()), static_cast<int>(T::kClick));
  EXPECT_EQ(type(clicks.Press(1200, 11, 10, 4)), static_cast<int>(T::kDblClick));
  EXPECT_EQ(type(clicks.Release()), -1);               // the double click's release
  EXPECT_EQ(type(clicks.Press(1300, 11, 10, 4)), -1);  // a third press starts a new click
  EXPECT_EQ(type(clicks.Release()), static_cast<int>(T::kClick));
  EXPECT_EQ(type(clicks.Press(2000, 11, 10, 4)), -1);  // too late for a double click
  EXPECT_EQ(type(clicks.Press(2100, 40, 10, 4)), -1);  // too far
}

TEST(ClicksTest, DoubleClickBoundsOfTimeAndOfEachAxis) {
  const auto second = [](double ms, double x, double y) {
    Clicks clicks(500);
    clicks.Press(1000, 100, 100, 4);
    clicks.Release();
    const auto event = clicks.Press(1000 + ms, 100 + x, 100 + y, 4);
    return event && event->type == InputEvent::Type::kDblClick;
  };
  EXPECT_TRUE(second(500, 0, 0));  // exactly at the time limit
  EXPECT_FALSE(second(501, 0, 0));
  EXPECT_TRUE(second(0, 4, 0));  // at the distance, on each axis alone
  EXPECT_TRUE(second(0, 0, -4));
  EXPECT_FALSE(second(0, 5, 0));
  EXPECT_FALSE(second(0, 0, 5));
  EXPECT_FALSE(second(0, -5, 0));
}

}  // namespace
}  // namespace vk
