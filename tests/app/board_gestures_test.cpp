#include "app/board_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "tests/draw/paint_checks.h"

namespace apptest {
namespace {

using field::FLAGGED;
using field::REVEALED;

class BoardGestures : public GameTest {};

// A press and its release handed over in one batch are still two readings, so the cell
// acts as on a slow click: the left button opens it, the right one flags it.
TEST_F(BoardGestures, AClickWhosePressAndReleaseArriveTogetherActsOnTheCell) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  const struct {
    int column, row;
    std::uint16_t button;
    std::uint8_t code;
  } cases[] = {{3, 3, platform::kRightButton, FLAGGED}, {5, 5, platform::kLeftButton, REVEALED}};
  for (const auto& c : cases) {
    platform::Machine& mouse = sm.machine;
    mouse.Feed(platform::InputEvent::Pointer(CellX(c.column), CellY(c.row)));
    mouse.Feed(platform::InputEvent::Buttons(c.button));
    mouse.Feed(platform::InputEvent::Buttons(platform::kNoButton));
    Play();
    Play();
    EXPECT_EQ(field(c.column, c.row), c.code) << "button " << c.button;
  }
  EXPECT_TRUE(BoardShowsField());
  EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
}

TEST_F(BoardGestures, PressedLookFollowsTheLeftButtonAndOnlyTheReleaseOpens) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Over(3, 3, 1);
  Over(4, 3, 1);
  Over(5, 3, 1);
  sm.host.Time({10, 0, 5, 0});
  Play();
  EXPECT_TRUE(CellShows(5, 3, REVEALED)) << "pressed look under the pointer";
  EXPECT_TRUE(CellShows(3, 3, 0)) << "earlier cells come up again";
  EXPECT_TRUE(CellShows(4, 3, 0));
  EXPECT_EQ(field(5, 3), 0) << "nothing opened yet";
  Over(6, 3, 0);
  Play();
  EXPECT_TRUE(field::IsOpened(field(6, 3)));
  EXPECT_FALSE(field::IsOpened(field(1, 1)));
  EXPECT_TRUE(BoardShowsField());
}

TEST_F(BoardGestures, BothButtonsOnAnUnsatisfiedNumberRestoreTheBlock) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "......*."});
  Click(2, 2);
  Over(2, 2, 1);
  Over(2, 2, 3);
  Play();
  EXPECT_TRUE(CellShows(1, 1, REVEALED)) << "the block is shown pressed";
  EXPECT_TRUE(CellShows(3, 3, REVEALED));
  EXPECT_TRUE(CellShows(2, 2, REVEALED + 1)) << "opened cells keep their look";
  Over(2, 2, 0);
  Play();
  EXPECT_EQ(field(1, 1), 9);
  EXPECT_EQ(field(3, 3), 0);
  EXPECT_FALSE(state.Game.lost());
  EXPECT_TRUE(BoardShowsField());
}

// Both buttons make one press, however a hand lets them go: at once, in one batch, or one
// after the other with the second button still held for a while, even carried to another
// cell. Each way ends as the press of both ending in one reading does: a chord where the
// number's flags match it, and otherwise nothing; the button still held neither opens nor
// flags anything. (1, 1) is a mine next to the 1 at (2, 2).
TEST_F(BoardGestures, BothButtonsLetGoInAnyOrderActAsOneRelease) {
  using platform::kBothButtons;
  using platform::kLeftButton;
  using platform::kNoButton;
  using platform::kRightButton;
  struct Press {
    int column, row;
    std::uint16_t button;
  };
  const struct {
    const char* name;
    int column, row;
    std::vector<Press> before;  // clicks that make the cell what it is
  } cells[] = {
      {"hidden", 3, 5, {}},
      {"flagged", 3, 5, {{3, 5, kRightButton}}},
      {"an opened empty cell", 4, 4, {{3, 5, kLeftButton}}},
      {"a number without its flag", 2, 2, {{2, 2, kLeftButton}}},
      {"a number with its flag", 2, 2, {{2, 2, kLeftButton}, {1, 1, kRightButton}}},
  };
  enum class Release {
    kAtOnce,
    kBatchLeftFirst,
    kBatchRightFirst,
    kLeftFirst,
    kRightFirst,
    kRightFirstLeftCarried,
    kRightFirstLeftCarriedOff
  };
  const struct {
    const char* name;
    Release release;
  } orders[] = {
      {"both in one change", Release::kAtOnce},
      {"left then right in one batch", Release::kBatchLeftFirst},
      {"right then left in one batch", Release::kBatchRightFirst},
      {"left, later right", Release::kLeftFirst},
      {"right, later left", Release::kRightFirst},
      {"right, then left carried to a hidden cell", Release::kRightFirstLeftCarried},
      {"right, then left carried off the window", Release::kRightFirstLeftCarriedOff},
  };
  for (const auto& cell : cells) {
    field::Minefield once;
    std::int16_t counterOnce = 0;
    for (const auto& order : orders) {
      SCOPED_TRACE(::testing::Message() << cell.name << ", " << order.name);
      SetUp();
      Layout({"*....*..", ".....*..", ".....*..", ".....*..", ".....*..", ".....*..", ".....*..",
              ".....*.."});
      for (const Press& p : cell.before) Click(p.column, p.row, p.button);
      Play();
      const field::Minefield before = field;
      Over(cell.column, cell.row, kBothButtons);
      Play();
      platform::Machine& mouse = sm.machine;
      switch (order.release) {
        case Release::kAtOnce: Over(cell.column, cell.row, kNoButton); break;
        case Release::kBatchLeftFirst:
          mouse.Feed(platform::InputEvent::Buttons(kRightButton));
          mouse.Feed(platform::InputEvent::Buttons(kNoButton));
          break;
        case Release::kBatchRightFirst:
          mouse.Feed(platform::InputEvent::Buttons(kLeftButton));
          mouse.Feed(platform::InputEvent::Buttons(kNoButton));
          break;
        case Release::kLeftFirst:
          Over(cell.column, cell.row, kRightButton);
          Over(cell.column, cell.row, kNoButton);
          break;
        case Release::kRightFirst:
          Over(cell.column, cell.row, kLeftButton);
          Over(cell.column, cell.row, kNoButton);
          break;
        case Release::kRightFirstLeftCarried:
          Over(cell.column, cell.row, kLeftButton);
          Over(7, 7, kLeftButton);
          Over(7, 7, kNoButton);
          break;
        case Release::kRightFirstLeftCarriedOff:
          Over(cell.column, cell.row, kLeftButton);
          sm.host.Mouse(100, 100, kLeftButton);
          sm.host.Mouse(100, 100, kNoButton);
          break;
      }
      Play();
      ASSERT_EQ(state.Pass.Prev.buttons, kNoButton);
      if (order.release == Release::kAtOnce) {
        once = field;
        counterOnce = state.Game.mineCounter();
      }
      EXPECT_EQ(field.cells(), once.cells()) << "the field as after a release of both at once";
      EXPECT_EQ(state.Game.mineCounter(), counterOnce);
      EXPECT_FALSE(state.Game.lost());
      EXPECT_TRUE(field::IsHidden(field(7, 7))) << "the cell the left button was carried to";
      EXPECT_TRUE(BoardShowsField());
      // Let go off the window, the face stays surprised, as for any press.
      if (order.release != Release::kRightFirstLeftCarriedOff) {
        EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
      }
      const bool chord = std::string(cell.name) == "a number with its flag";
      EXPECT_EQ(field.cells() != before.cells(), chord) << "only the chord changes the field";
      // The next press is a press of its own again.
      Click(7, 7);
      Play();
      EXPECT_TRUE(field::IsOpened(field(7, 7)));
    }
  }
}

// Another window takes the focus while a press is held: the press ends acting on nothing,
// and the real release that follows, of a button no longer counted down, is no release.
TEST_F(BoardGestures, APressEndedByALostFocusActsOnNoCell) {
  using platform::kBothButtons;
  using platform::kLeftButton;
  using platform::kRightButton;
  const struct {
    const char* name;
    int column, row;
    std::uint16_t button;
  } presses[] = {
      {"left on a hidden empty cell", 3, 5, kLeftButton},
      {"right on a hidden cell", 3, 5, kRightButton},
      {"right on a flag", 4, 8, kRightButton},
      {"both on a number with its flag", 2, 2, kBothButtons},
  };
  for (const auto& c : presses) {
    SCOPED_TRACE(c.name);
    SetUp();
    Layout({"*....*..", ".....*..", ".....*..", ".....*..", ".....*..", ".....*..", ".....*..",
            ".....*.."});
    Click(2, 2);
    Click(1, 1, kRightButton);
    Click(4, 8, kRightButton);
    Play();
    const field::Minefield before = field;
    const std::int16_t counter = state.Game.mineCounter();
    Over(c.column, c.row, c.button);
    sm.host.LoseFocus();
    Over(c.column, c.row, 0);
    Play();
    EXPECT_EQ(field.cells(), before.cells());
    EXPECT_EQ(state.Game.mineCounter(), counter);
    EXPECT_TRUE(BoardShowsField()) << "no pressed look is left";
    EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
    Click(3, 5);
    Play();
    EXPECT_EQ(field(3, 5), REVEALED) << "a click after it opens as usual";
  }
}

// The left button held while the focus goes and comes back, as the host goes on finding it
// held: alone it is no press, and let go it opens nothing; with the right one pressed then,
// the two make a press of both, ended as any other, never a right click of its own.
TEST_F(BoardGestures, ALeftButtonHeldThroughALostFocusPressesOnlyWithTheRight) {
  using platform::kBothButtons;
  using platform::kLeftButton;
  using platform::kNoButton;
  using platform::kRightButton;
  const struct {
    const char* name;
    int column, row;
    bool number;  // a number with its flag, which a press of both chords
  } cells[] = {
      {"a hidden empty cell", 3, 5, false},
      {"a number with its flag", 2, 2, true},
  };
  const struct {
    const char* name;
    std::vector<std::uint16_t> then;  // the buttons held, change by change, focus back
    bool both;
  } orders[] = {
      {"left let go alone", {kLeftButton, kNoButton}, false},
      {"right added, left let go first",
       {kLeftButton, kBothButtons, kRightButton, kNoButton},
       true},
      {"right added, right let go first",
       {kLeftButton, kBothButtons, kLeftButton, kNoButton},
       true},
      {"right added, both let go at once", {kLeftButton, kBothButtons, kNoButton}, true},
  };
  for (const auto& cell : cells) {
    for (const auto& order : orders) {
      SCOPED_TRACE(::testing::Message() << cell.name << ", " << order.name);
      SetUp();
      Layout({"*....*..", ".....*..", ".....*..", ".....*..", ".....*..", ".....*..", ".....*..",
              ".....*.."});
      Click(2, 2);
      Click(1, 1, kRightButton);
      Play();
      const field::Minefield before = field;
      const std::int16_t counter = state.Game.mineCounter();
      Over(cell.column, cell.row, kLeftButton);
      sm.host.LoseFocus();
      for (const std::uint16_t b : order.then) Over(cell.column, cell.row, b);
      Play();
      EXPECT_EQ(state.Game.mineCounter(), counter) << "no flag set or taken";
      EXPECT_EQ(field(cell.column, cell.row), before(cell.column, cell.row));
      if (cell.number && order.both) {
        EXPECT_TRUE(field::IsOpened(field(3, 3))) << "the chord opened the block";
      } else {
        EXPECT_EQ(field.cells(), before.cells());
      }
      EXPECT_TRUE(BoardShowsField()) << "no pressed look is left";
      Click(7, 7);
      Play();
      EXPECT_TRUE(field::IsOpened(field(7, 7))) << "a click after it opens as usual";
    }
  }
}

TEST_F(BoardGestures, RightPressMovedToAnotherCellFlagsThatCell) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "......*."});
  Over(3, 3, 2);
  Over(4, 3, 2);
  Over(4, 3, 0);
  Play();
  EXPECT_EQ(field(3, 3), 0);
  EXPECT_EQ(field(4, 3), FLAGGED);
  EXPECT_EQ(state.Game.mineCounter(), 1);
}

// The moves are the model's; here, that a loss shows on the window and ends the field's
// input.
TEST_F(BoardGestures, ALossShowsTheMinesAndTheFieldTakesNoMoreInput) {
  Layout({"*......*", "........", "........", "...*....", "........", "........", "........",
          "*......."});
  Click(8, 1, 2);  // a right flag
  Click(4, 4);     // open a mine
  Play();
  ASSERT_TRUE(state.Game.lost());
  EXPECT_TRUE(FaceShows(&draw::DrawLostFace));
  Click(6, 6);
  Click(1, 2, 2);
  Play();
  EXPECT_EQ(field(6, 6), 0);
  EXPECT_EQ(field(1, 2), 1);
  EXPECT_TRUE(BoardShowsField());
}
TEST_F(BoardGestures, PointerLeavingTheFieldRemovesThePressedLook) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "......*."});
  Over(5, 5, 1);
  sm.host.Mouse(100, 100, 1);  // off the window with the button held
  sm.host.Mouse(100, 100, 0);  // released there
  Play();
  EXPECT_TRUE(CellShows(5, 5, 0));
  EXPECT_EQ(field(5, 5), 0);
  EXPECT_EQ(state.Look.MarkColumn, 0);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// A press of both buttons that ends on another cell than the one its block was drawn
// around, or in a pass a key took, still leaves no cell looking pressed. Column 5 is a wall
// of mines, so nothing opened on the left reaches the block drawn on the right.
class PressedBlockLifted : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Layout({"*...*...", "....*...", "....*...", "....*...", "....*...", "....*...", "....*...",
            "....*..."});
  }
};

TEST_F(PressedBlockLifted, WhenTheChordIsMadeOnAnotherCell) {
  Click(2, 2);     // a 1
  Click(1, 1, 2);  // its mine flagged
  Over(7, 4, 3);   // the block around (7, 4)...
  Over(2, 2, 0);   // ...released over the 1 in one reading: the chord is made there
  Play();
  ASSERT_EQ(field(3, 3), field::REVEALED) << "the chord opened and cascaded";
  EXPECT_EQ(field(7, 4), 0);
  EXPECT_TRUE(BoardShowsField());
}

TEST_F(PressedBlockLifted, WhenOneButtonStaysDownOnAnotherCell) {
  Over(7, 4, 3);
  Over(6, 6, 1);
  Play();
  EXPECT_TRUE(BoardShowsField());
}

TEST_F(PressedBlockLifted, WhenItsReleaseCameWithAKey) {
  Over(7, 4, 3);
  Play();
  PassWithReleaseThenKey();
  Over(7, 8, 1);
  Play();
  EXPECT_TRUE(CellShows(7, 8, field::REVEALED)) << "the new press shows";
  draw::DrawCell(layout::WindowLayout(state.Window.left(), state.Window.top(), 40, 40), 7, 8,
                 field(7, 8));
  EXPECT_TRUE(BoardShowsField()) << "nothing else looks pressed";
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Once every button is up, no cell looks pressed that is not opened. Column 5 is a wall of
// mines and (6, 4) a 3, so opening or flagging on the right never cascades over the cell
// that was pressed, (7, 4).
class NoPressedLookWithButtonsUp : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Layout({"*...*...", "....*...", "....*...", "....*...", "....*...", "....*...", "....*...",
            "....*..."});
  }
};

TEST_F(NoPressedLookWithButtonsUp, AfterAnyEndOfALeftPress) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> cells;  // where each reading after the press is
    std::vector<std::uint16_t> buttons;      // and its button code
  } cases[] = {
      {"released on another cell in one reading", {{6, 4}}, {0}},
      {"middle button added, then all released", {{7, 4}, {7, 4}}, {5, 0}},
      {"middle button alone, then released", {{7, 4}, {7, 4}}, {4, 0}},
      {"turned into a right press on another cell", {{7, 6}, {7, 6}}, {2, 0}},
      {"turned into a right press on the same cell", {{7, 4}, {7, 4}}, {2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Over(7, 4, 1);
    for (std::size_t i = 0; i < c.cells.size(); ++i)
      Over(c.cells[i].first, c.cells[i].second, c.buttons[i]);
    Play();
    ASSERT_EQ(state.Pass.Prev.buttons, 0);
    EXPECT_FALSE(field::IsOpened(field(7, 4))) << "the pressed cell was not opened";
    EXPECT_TRUE(BoardShowsField());
  }
}

// Only the left button and both buttons show a look: a left press turned into a right or a
// middle press shows none while that button is still held.
TEST_F(NoPressedLookWithButtonsUp, NorWhileALeftPressTurnedIntoAnotherButtonIsHeld) {
  const struct {
    const char* name;
    int column, row;
    std::uint16_t buttons;
  } cases[] = {
      {"right on the same cell", 7, 4, 2},
      {"right on another cell", 7, 6, 2},
      {"middle on the same cell", 7, 4, 4},
      {"middle on another cell", 7, 6, 4},
      {"right and middle on the same cell", 7, 4, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Over(7, 4, 1);
    Play();
    ASSERT_TRUE(CellShows(7, 4, field::REVEALED)) << "the left press shows";
    Over(c.column, c.row, c.buttons);
    Play();
    ASSERT_EQ(state.Pass.Prev.buttons, c.buttons) << "the button is still held";
    EXPECT_TRUE(BoardShowsField());
  }
}

TEST_F(NoPressedLookWithButtonsUp, AfterAReleaseThatCameWithAKey) {
  Over(7, 4, 1);
  Play();
  ASSERT_TRUE(CellShows(7, 4, field::REVEALED));
  PassWithReleaseThenKey();
  app::RunPass(state);
  EXPECT_TRUE(field::IsOpened(field(7, 4))) << "the release waited for the next pass";
  EXPECT_TRUE(BoardShowsField());
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The mine counter as the player sees it: its text starts at (X + 20, Y + 47), and the face
// button, from X + (17 W + 31) div 2 - 13, stays whole whatever the counter shows.
class MineCounterOnScreen : public GameTest {
 protected:
  // The red ink in the status panel left of the face button.
  drawtest::Box CounterInk() {
    const int faceLeft =
        state.Window.left() + (state.Window.Right() - state.Window.left()) / 2 - 13;
    return drawtest::InkBox(sm.Screen(), 4, state.Window.left() + 16, state.Window.top() + 40,
                            faceLeft - 1, state.Window.top() + 68);
  }
  drawtest::Box InkOf(const char* text) {
    return drawtest::Shifted(drawtest::TextInk(sm.Screen(), text, 2), state.Window.left() + 20,
                             state.Window.top() + 47);
  }
};

TEST_F(MineCounterOnScreen, OverFlaggingANarrowFieldLeavesTheFaceWhole) {
  // One mine and eleven flags: the counter goes 0, -1, ..., -10.
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "........"});
  for (int c = 1; c <= 8; ++c) Click(c, 3, 2);
  for (int c = 1; c <= 3; ++c) Click(c, 4, 2);
  Play();
  ASSERT_EQ(state.Game.mineCounter(), -10);
  EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
  EXPECT_EQ(CounterInk(), InkOf("-10"));
}

TEST_F(MineCounterOnScreen, AWinJumpingFromHundredsToZeroShowsJustZero) {
  // 8 x 13 with two safe cells, (1, 1) and (8, 13): the counter stands at 102 and the win
  // sets it to 0 in one step.
  std::vector<std::string> rows(13, std::string(8, '*'));
  rows[0][0] = '.';
  rows[12][7] = '.';
  Layout(rows);
  Click(4, 6, 2);  // a flag set and taken away again draws the counter
  Click(4, 6, 2);
  Play();
  ASSERT_EQ(CounterInk(), InkOf("102"));
  Click(1, 1);
  Click(8, 13);
  Play();
  ASSERT_TRUE(state.Game.won());
  EXPECT_EQ(CounterInk(), InkOf("0"));
  EXPECT_TRUE(FaceShows(&draw::DrawWonFace));
}

}  // namespace
}  // namespace apptest
