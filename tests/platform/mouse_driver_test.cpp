#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

namespace {

using platform::MouseDriver;

TEST(MouseDriver, EachReadTakesOneButtonChangeAtThePlaceItHappened) {
  MouseDriver mouse;
  mouse.NotifyMotion(10, 20);
  mouse.NotifyButtons(1);
  mouse.NotifyMotion(11, 20);  // moved while held
  mouse.NotifyButtons(3);
  mouse.NotifyButtons(0);      // released at once, as a synthetic click is
  mouse.NotifyMotion(30, 40);  // and moved away in the same batch
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{10, 20, 1}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{11, 20, 3})) << "motion under the press comes";
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{11, 20, 0})) << "the release where it was";
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{30, 40, 0}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{30, 40, 0}));
}

TEST(MouseDriver, TheFirstReadingAfterAResetIsTheCentre) {
  MouseDriver mouse;
  mouse.NotifyMotion(100, 100);
  mouse.Reset();
  mouse.NotifyMotion(0, 0);  // the host reports the desktop's pointer on its corner
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{320, 240, 0}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{0, 0, 0})) << "then it follows the host";
}

TEST(MouseDriver, ReleaseAllDropsQueuedPresses) {
  MouseDriver mouse;
  mouse.NotifyButtons(1);
  EXPECT_EQ(mouse.Read().buttons, 1);
  mouse.NotifyButtons(3);
  mouse.ReleaseAll();
  EXPECT_EQ(mouse.Read().buttons, 0);
  mouse.NotifyButtons(2);
  EXPECT_EQ(mouse.Read().buttons, 2) << "a new press after a release-all comes as usual";
}

}  // namespace
