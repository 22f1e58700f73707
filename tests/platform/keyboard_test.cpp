#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// What each press leaves in the buffer: keys that type a control character and keys that
// type nothing are buffered; Shift, Control and Alt are only held; Space's character comes
// as its text.
TEST(Keyboard, BuffersWhatABiosBuffersAndHoldsEveryKey) {
  struct Case {
    Key key;
    char character;
    std::vector<Keystroke> buffered;
  } cases[] = {
      {Key::kEnter, 13, {{Key::kEnter, 13}}},
      {Key::kEscape, 27, {{Key::kEscape, 27}}},
      {Key::kLeft, 0, {{Key::kLeft, 0}}},
      {Key::kF5, 0, {{Key::kF5, 0}}},
      {Key::kNone, 3, {{Key::kNone, 3}}},  // Ctrl-C, known by its character
      {Key::kSpace, 0, {}},
      {Key::kRightShift, 0, {}},
      {Key::kControl, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    Keyboard k;
    k.Press(c.key, c.character);
    std::vector<Keystroke> got;
    while (k.KeyWaiting()) got.push_back(k.ReadKeystroke());
    EXPECT_EQ(got, c.buffered);
    EXPECT_EQ(k.Held(c.key), c.key != Key::kNone);
    k.Release(c.key);
    EXPECT_FALSE(k.Held(c.key));
  }
}

TEST(Keyboard, KeepsFifteenKeysAndLetsEveryKeyGoAtOnce) {
  Keyboard k;
  for (int i = 0; i < 20; ++i) k.Type(static_cast<char>('a' + i));
  k.Press(Key::kRightShift, 0);
  k.Press(Key::kSpace, 0);
  std::string typed;
  while (k.KeyWaiting()) typed += k.ReadKey();
  EXPECT_EQ(typed, "abcdefghijklmno");
  k.ReleaseAll();
  EXPECT_FALSE(k.rightShift());
  EXPECT_FALSE(k.Held(Key::kSpace));
}

TEST(Keyboard, AClosedWindowTypesEscapeForEver) {
  Keyboard k;
  k.Type('x');
  k.Quit();
  EXPECT_EQ(k.ReadKey(), 'x');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(k.ReadKey(), kEscape);
  EXPECT_TRUE(k.KeyWaiting());
}

}  // namespace
}  // namespace platform
