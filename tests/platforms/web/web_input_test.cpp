// A page's keys as the form receives them, the same as on the desktop.
#include "platforms/web/web_input.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(WebInputTest, KeysHaveTheDesktopsCodes) {
  EXPECT_EQ(WebKeyCode("+", false), 43);
  EXPECT_EQ(WebKeyCode(" ", false), 32);
  EXPECT_EQ(WebKeyCode("Escape", false), 27);
  EXPECT_EQ(WebKeyCode("Enter", false), 13);
  EXPECT_EQ(WebKeyCode("Backspace", false), 8);
  EXPECT_EQ(WebKeyCode("\xC3\xA9", false), 233);      // é is Latin-1 233
  EXPECT_EQ(WebKeyCode("\xE2\x82\xAC", false), 128);  // € as Windows types it
  EXPECT_EQ(WebKeyCode("F11", false), std::nullopt);  // the browser's
  EXPECT_EQ(WebKeyCode("r", true), std::nullopt);     // Ctrl+R reloads the page
}

TEST(WebInputTest, OnlyThePlayersKeysAreKeptFromThePage) {
  for (const char* key : {"-", "+", ",", "/", "*", " ", ".", "Escape"}) {
    EXPECT_TRUE(WebKeyIsCommand(*WebKeyCode(key, false))) << key;
  }
  for (const char* key : {"a", "Enter", "Backspace", "=", "\xC3\xA9"}) {
    EXPECT_FALSE(WebKeyIsCommand(*WebKeyCode(key, false))) << key;
  }
}

}  // namespace
}  // namespace vk
