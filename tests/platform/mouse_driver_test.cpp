#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// One batch of button changes at one place, as a host hands it over between two reads, and
// the button codes the reads then give.
TEST(MouseDriver, ButtonsGoingTheSameWayTogetherMakeOneReading) {
  const struct {
    const char* name;
    std::uint16_t from;
    std::vector<std::uint16_t> batch;
    std::vector<std::uint16_t> reads;
  } cases[] = {
      {"both released, left first", 3, {2, 0}, {0}},
      {"both released, right first", 3, {1, 0}, {0}},
      {"both pressed", 0, {1, 3}, {3}},
      {"three released", 7, {6, 4, 0}, {0}},
      {"a click stays a click", 0, {1, 0}, {1, 0}},
      {"a right click after a left one", 0, {1, 0, 2, 0}, {1, 0, 2, 0}},
      {"both pressed, then both released", 0, {1, 3, 2, 0}, {3, 0}},
      {"one released, another pressed", 1, {0, 2}, {0, 2}},
      {"left traded for right in one change, then released", 1, {2, 0}, {2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MouseDriver mouse;
    mouse.NotifyMotion(50, 60);
    mouse.NotifyButtons(c.from);
    mouse.Read();
    for (const std::uint16_t b : c.batch) {
      mouse.NotifyMotion(50, 60);  // a host reports the place with every button change
      mouse.NotifyButtons(b);
    }
    std::vector<std::uint16_t> reads;
    for (std::size_t i = 0; i < c.reads.size(); ++i) reads.push_back(mouse.Read().buttons);
    EXPECT_EQ(reads, c.reads);
    EXPECT_FALSE(mouse.HasQueuedChanges());
  }
}

TEST(MouseDriver, ReleasesAtTwoPlacesStayTwoReadings) {
  MouseDriver mouse;
  mouse.NotifyButtons(3);
  mouse.Read();
  mouse.NotifyMotion(10, 10);
  mouse.NotifyButtons(2);
  mouse.NotifyMotion(30, 10);
  mouse.NotifyButtons(0);
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{10, 10, 2}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{30, 10, 0}));
}

// Focus lost: what was queued before it comes as it happened, then one cancelled reading with
// every button up where the pointer is. Buttons already up give no cancelled reading.
TEST(MouseDriver, ReleaseAllEndsWhatIsHeldInOneCancelledReading) {
  MouseDriver mouse;
  mouse.NotifyMotion(40, 50);
  mouse.NotifyButtons(1);
  EXPECT_EQ(mouse.Read().buttons, 1);
  mouse.NotifyButtons(3);
  mouse.ReleaseAll();
  mouse.NotifyButtons(0);  // the real release of a button no longer down
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{40, 50, 3}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{40, 50, 0, true}));
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{40, 50, 0})) << "cancelled once only";
  mouse.NotifyButtons(2);
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{40, 50, 2})) << "a new press comes as usual";
  mouse.NotifyButtons(0);
  mouse.ReleaseAll();
  EXPECT_EQ(mouse.Read(), (platform::MouseReading{40, 50, 0})) << "a real release stays real";
  mouse.ReleaseAll();
  EXPECT_FALSE(mouse.HasQueuedChanges()) << "nothing held, nothing to cancel";
}

// A button the focus loss let go, still found held, stays up for the game; the next press of
// another brings it back with it, and one let go and pressed again is a press of its own.
TEST(HeldButtons, AButtonHeldThroughALostFocusComesBackWithTheNextPress) {
  platform::HeldButtons held;
  EXPECT_EQ(held.Counted(1), 1);
  held.LetGo();
  EXPECT_EQ(held.Counted(1), 0) << "still held, still up for the game";
  EXPECT_EQ(held.Counted(3), 3) << "the right pressed: both count";
  EXPECT_EQ(held.Counted(1), 1);
  held.LetGo();
  EXPECT_EQ(held.Counted(0), 0);
  EXPECT_EQ(held.Counted(1), 1) << "let go and pressed again";
  held.LetGo();
  EXPECT_EQ(held.Counted(5), 5) << "the middle pressed brings the left back";
  held.LetGo();
  EXPECT_EQ(held.Counted(4), 0) << "the left let go, the middle still held";
  EXPECT_EQ(held.Counted(6), 6);
}

}  // namespace
