#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

namespace {

using platform::MouseDriver;

TEST(MouseDriver, ButtonStateIsHeldForItsReadsBeforeTheNextChange) {
  MouseDriver mouse;
  mouse.Reset();
  mouse.SetButtonHoldReads(4);
  mouse.Reset();
  mouse.NotifyMotion(10, 20);
  mouse.NotifyButtons(1);
  mouse.NotifyMotion(11, 20);  // moved while held
  mouse.NotifyButtons(0);      // released at once, as a synthetic click is
  mouse.NotifyMotion(30, 40);

  EXPECT_EQ(mouse.Read(), (platform::MouseReading{10, 20, 1}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{11, 20, 1}))
      << "motion under the press still comes";
  EXPECT_EQ(mouse.Read().buttons, 1);
  EXPECT_EQ(mouse.Read().buttons, 1);
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{11, 20, 0})) << "the release after four reads";
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{30, 40, 0}));
}

TEST(MouseDriver, WithoutAHoldEachReadTakesOneButtonChange) {
  MouseDriver mouse;
  mouse.Reset();
  mouse.NotifyButtons(1);
  mouse.NotifyButtons(3);
  mouse.NotifyButtons(0);
  EXPECT_EQ(mouse.Read().buttons, 1);
  EXPECT_EQ(mouse.Read().buttons, 3);
  EXPECT_EQ(mouse.Read().buttons, 0);
}

TEST(MouseDriver, ReleaseAllDropsQueuedPressesAndEndsTheHold) {
  MouseDriver mouse;
  mouse.SetButtonHoldReads(100);
  mouse.Reset();
  mouse.NotifyButtons(1);
  EXPECT_EQ(mouse.Read().buttons, 1);
  mouse.NotifyButtons(3);
  mouse.ReleaseAll();
  EXPECT_EQ(mouse.Read().buttons, 0);
  mouse.NotifyButtons(2);
  EXPECT_EQ(mouse.Read().buttons, 2) << "a new press is not held back after a release-all";
}

}  // namespace
