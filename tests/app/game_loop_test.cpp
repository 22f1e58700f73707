#include "app/game_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "draw/game_window.h"
#include "game_fixture.h"
#include "layout/dialog_layout.h"

namespace apptest {
namespace {

class GameLoop : public GameTest {
 protected:
  std::int16_t Right() const { return static_cast<std::int16_t>(state.Window.Right()); }
  // Shows paints the value over the 51 by 14 pixel area, compares, and puts the old pixels back,
  // so several checks can follow one another.
  bool TimerShows(std::int16_t value) {
    const int r = Right();
    return Shows(r - 66, state.Window.top() + 47, r - 16, state.Window.top() + 60,
                 [&] { draw::DrawTimer(state.Window, value); });
  }
  // Counts the pixels of colour 4 in the area TimerShows compares; none at all means a blank
  // timer, which is not the same as one showing 0.
  int RedInTimer() {
    int n = 0;
    for (int y = state.Window.top() + 47; y <= state.Window.top() + 60; ++y)
      for (int x = Right() - 66; x <= Right() - 16; ++x) n += sm.Screen().getpixel(x, y) == 4;
    return n;
  }
  void At(std::uint8_t second) { sm.host.Time({10, 0, second, 0}); }
};

TEST_F(GameLoop, TimerShowsZeroUntilTheFirstOpeningThenLagsOneBehindTheCount) {
  EXPECT_EQ(RedInTimer(), 0) << "blank right after a new game";
  At(1);
  Play();
  EXPECT_TRUE(TimerShows(0));
  At(2);
  Play();
  EXPECT_TRUE(TimerShows(0));
  EXPECT_EQ(state.Timer.Count, 0) << "no count while the first opening is pending";
  Click(4, 4);
  Play();
  ASSERT_FALSE(state.Game.firstOpening());
  At(3);
  Play();
  EXPECT_TRUE(TimerShows(0));
  EXPECT_EQ(state.Timer.Count, 1);
  At(4);
  Play();
  EXPECT_TRUE(TimerShows(1));
  At(40);  // a jump of many seconds is one change
  Play();
  EXPECT_TRUE(TimerShows(2));
  EXPECT_EQ(state.Timer.Count, 3);
}

// A new game's timer box is blank until the clock's next second draws its 0, as at the
// first start; the loop at rest must wake for that second even before the first opening.
// The host here rests as the desktop's does: an idle turn with no deadline waits for input
// that never comes, one until the next second sees the clock move on.
TEST_F(GameLoop, ANewGameShowsTheTimersZeroAtTheNextSecondWithNoMoreInput) {
  const auto timerPicture = [&] {
    const layout::Rect box = state.Window.Timer();
    std::string rows;
    for (int y = box.y1; y <= box.y2; ++y) {
      for (int x = box.x1; x <= box.x2; ++x) rows += "0123456789abcdef"[sm.Screen().getpixel(x, y)];
      rows += '\n';
    }
    return rows;
  };
  std::uint8_t second = 0;
  const auto restUntilInput = [&] {
    for (int guard = 0; guard < 100; ++guard) {
      app::RunPass(state);
      if (sm.host.lastTurn() == platform::Turn::kIdle) return;
      if (sm.host.lastTurn() == platform::Turn::kIdleUntilNextSecond) At(++second);
    }
    ADD_FAILURE() << "the loop never came to rest";
  };
  restUntilInput();
  const std::string firstStart = timerPicture();
  ASSERT_NE(firstStart.find('4'), std::string::npos) << "the red 0 after the first start\n"
                                                     << firstStart;
  const layout::Rect face = state.Window.FaceButton();
  const layout::Rect custom = state.Window.CustomButton();
  const layout::Rect ok = layout::DialogLayout::Home().Ok();
  const auto at = [](int x, int y) {
    return std::pair{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)};
  };
  const struct {
    const char* what;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> clicks;
  } cases[] = {
      {"the face", {at(face.x1 + 13, face.y1 + 13)}},
      {"Custom and OK", {at(custom.x1 + 20, custom.y1 + 5), at(ok.x1 + 30, ok.y1 + 10)}},
  };
  for (const auto& c : cases) {
    Click(4, 4, 2);  // a flag, so the new game shows
    Play();
    for (const auto& [x, y] : c.clicks) sm.host.Mouse(x, y, 1).Mouse(x, y, 0);
    Play();
    ASSERT_EQ(state.Game.mineCounter(), 10) << c.what << " started a new game";
    restUntilInput();
    EXPECT_EQ(timerPicture(), firstStart) << "after " << c.what;
  }
}

TEST_F(GameLoop, TimerStandsStillOnceTheGameIsOver) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "......*."});
  At(1);
  Play();
  At(2);
  Play();
  const std::int16_t count = state.Timer.Count;
  Click(1, 1);  // a mine
  At(3);
  Play();
  ASSERT_TRUE(state.Game.lost());
  At(4);
  Play();
  EXPECT_EQ(state.Timer.Count, count);
  EXPECT_TRUE(TimerShows(static_cast<std::int16_t>(count - 1)));
}

// A move redraws the timer with the value it showed before, in play and once the game is
// over: a finished game's time does not change when its window is dragged.
TEST_F(GameLoop, AMoveRedrawsTheTimerValueLastShown) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "......*."});
  const auto drag = [&](int dx) {
    sm.host.Mouse(static_cast<std::uint16_t>(state.Window.left() + 40),
                  static_cast<std::uint16_t>(state.Window.top() + 8), 1);
    sm.host.Mouse(static_cast<std::uint16_t>(state.Window.left() + 40 + dx),
                  static_cast<std::uint16_t>(state.Window.top() + 8), 1);
    sm.host.Mouse(static_cast<std::uint16_t>(state.Window.left() + 40 + dx),
                  static_cast<std::uint16_t>(state.Window.top() + 8), 0);
    const std::int16_t left = state.Window.left();
    Play();
    ASSERT_EQ(state.Window.left(), left + dx) << "the window moved";
  };
  At(1);
  Play();
  At(2);
  Play();
  const auto shown = static_cast<std::int16_t>(state.Timer.Count - 1);
  ASSERT_GT(shown, 0);
  ASSERT_TRUE(TimerShows(shown));
  drag(-20);
  EXPECT_TRUE(TimerShows(shown)) << "in play";
  Click(1, 1);  // a mine
  Play();
  ASSERT_TRUE(state.Game.lost());
  drag(30);
  EXPECT_TRUE(TimerShows(shown)) << "after the loss";
  drag(-10);
  EXPECT_TRUE(TimerShows(shown)) << "and after another move";
  EXPECT_EQ(state.Timer.Count, shown + 1);
}

// Before the first opening the timer shows 0 at every tick, and a move shows that 0 again.
TEST_F(GameLoop, AMoveBeforeTheFirstOpeningRedrawsZero) {
  At(1);
  Play();
  At(2);
  Play();
  ASSERT_TRUE(state.Game.firstOpening());
  ASSERT_TRUE(TimerShows(0));
  sm.host.Mouse(static_cast<std::uint16_t>(state.Window.left() + 40),
                static_cast<std::uint16_t>(state.Window.top() + 8), 1);
  sm.host.Mouse(static_cast<std::uint16_t>(state.Window.left() + 60),
                static_cast<std::uint16_t>(state.Window.top() + 8), 1);
  sm.host.Mouse(static_cast<std::uint16_t>(state.Window.left() + 60),
                static_cast<std::uint16_t>(state.Window.top() + 8), 0);
  Play();
  ASSERT_EQ(state.Window.left(), 270) << "the window moved";
  EXPECT_TRUE(TimerShows(0));
  EXPECT_EQ(state.Timer.Count, 0);
}

TEST_F(GameLoop, TimerStopsAtItsLargestValueInsteadOfWrapping) {
  state.Game.Adopt(8, 8);  // the first opening made
  state.Timer.Count = 32766;
  At(1);
  Play();
  At(2);
  Play();
  At(3);
  Play();
  EXPECT_EQ(state.Timer.Count, 32767);
  EXPECT_TRUE(TimerShows(32767));
}

// A pass that finds nothing to do ends idle, with the clock's next second as its deadline
// only while the timer counts: before the first opening it draws the same 0 each second,
// once the game is over nothing. A pass that drew, moved or took input ends worked, so the
// host runs the next one at once.
TEST_F(GameLoop, APassEndsIdleUntilTheNextSecondOnlyWhileTheTimerCounts) {
  using platform::Turn;
  platform::Machine& m = sm.machine;
  const auto second = [&](std::uint8_t s) { sm.host.SetTime({12, 0, s, 0}); };
  const auto move = [&](int x, int y) {
    m.Feed(platform::InputEvent::Pointer(static_cast<std::uint16_t>(x),
                                         static_cast<std::uint16_t>(y)));
  };
  const auto buttons = [&](std::uint16_t b) { m.Feed(platform::InputEvent::Buttons(b)); };
  const auto mines = [&] {
    Layout({"*.......", "........", "........", "........", "........", "........", "........",
            "......*."});
  };
  struct Case {
    const char* what;
    std::function<void()> before;
    Turn turn;
  };
  const Case cases[] = {
      {"the first pass reads the clock and draws the timer", [] {}, Turn::kWorked},
      {"a new game, waiting", [] {}, Turn::kIdle},
      {"the second changes before the first opening", [&] { second(1); }, Turn::kWorked},
      {"and then nothing", [] {}, Turn::kIdle},
      {"the pointer moves", [&] { move(CellX(3), CellY(3)); }, Turn::kWorked},
      {"a key", [&] { m.Feed(platform::KeyEvent('x')); }, Turn::kWorked},
      {"the timer counts once the field is opened", mines, Turn::kIdleUntilNextSecond},
      {"its second changes", [&] { second(2); }, Turn::kWorked},
      {"and then nothing", [] {}, Turn::kIdleUntilNextSecond},
      {"a press on a mine", [&] { move(CellX(1), CellY(1)), buttons(1); }, Turn::kWorked},
      {"its release loses the game", [&] { buttons(0); }, Turn::kWorked},
      {"a game over, waiting", [] {}, Turn::kIdle},
      {"its clock changes, nothing is drawn", [&] { second(3); }, Turn::kIdle},
      {"Right Shift at the left edge",
       [&] {
         state.Window = state.Window.MovedTo(-25, 10);
         m.Feed(platform::InputEvent::KeyDown(platform::Key::kRightShift));
         move(0, 100);
       },
       Turn::kWorked},
      {"the view goes on moving", [] {}, Turn::kWorked},
      {"and on", [] {}, Turn::kWorked},
      {"until the window is on the screen", [] {}, Turn::kIdle},
  };
  for (const Case& c : cases) {
    c.before();
    app::RunPass(state);
    EXPECT_EQ(sm.host.lastTurn(), c.turn) << c.what;
  }
  EXPECT_EQ(state.Window.left(), 5);
}

TEST_F(GameLoop, EscapeQuitsAtOnceAlsoWithAButtonHeld) {
  Over(4, 4, 1);
  sm.host.Key(27);
  // Play would run one more pass after the script ends; this loop stops at the pass that quits.
  for (int guard = 0; !state.Quit && guard < 1000; ++guard) app::RunPass(state);
  EXPECT_TRUE(state.Quit);
  EXPECT_TRUE(state.Game.firstOpening()) << "nothing was opened";
}

TEST_F(GameLoop, OtherKeysAreDroppedOnePerPass) {
  sm.host.Key('a').Key('q').Key(13);
  Play();
  EXPECT_FALSE(state.Quit);
  EXPECT_FALSE(sm.machine.KeyPressed());
}

TEST_F(GameLoop, EachPassReadsOneKey) {
  const platform::Keyboard& keys = sm.machine.keyboard();
  for (const char c : {'a', 'b', char{27}, 'c'}) sm.machine.Feed(platform::KeyEvent(c));
  app::RunPass(state);
  EXPECT_FALSE(state.Quit);
  ASSERT_TRUE(keys.KeyWaiting());
  EXPECT_EQ(sm.machine.ReadKey(), 'b') << "the first pass read 'a' alone";
  app::RunPass(state);
  EXPECT_TRUE(state.Quit) << "the next pass read the Escape";
  ASSERT_TRUE(keys.KeyWaiting());
  EXPECT_EQ(sm.machine.ReadKey(), 'c');
}

TEST_F(GameLoop, AMouseChangeThatArrivesWithAKeyWaitsForTheNextPass) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          "......*."});
  Over(5, 5, 1);
  Play();
  PassWithReleaseThenKey();
  EXPECT_FALSE(sm.machine.keyboard().KeyWaiting()) << "the key took the pass";
  EXPECT_EQ(state.Pass.Prev.buttons, platform::kLeftButton) << "the release is not seen yet";
  EXPECT_EQ(field(5, 5), 0);
  app::RunPass(state);
  EXPECT_TRUE(field::IsOpened(field(5, 5))) << "the next pass saw the release";
}

TEST_F(GameLoop, FaceTurnsSurprisedWhileAButtonIsDownAnywhereInTheWindow) {
  // Left of the first column, which starts at x 266, and above the first row, at y 89, so no cell
  // is involved.
  sm.host.Mouse(260, 50, 2);  // the frame, right button
  Play();
  EXPECT_TRUE(FaceShows(&draw::DrawSurprisedFace));
  sm.host.Mouse(260, 50, 0);
  Play();
  EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
  Over(3, 3, 1);
  sm.host.Mouse(100, 300, 1);
  sm.host.Mouse(100, 300, 0);  // released outside: the face is left surprised
  Play();
  EXPECT_TRUE(FaceShows(&draw::DrawSurprisedFace));
}

TEST_F(GameLoop, NewGameResetsTheGameButKeepsTheWindowAndTheClockSecond) {
  Click(4, 4, 2);
  At(7);
  Play();
  state.Timer.Second = 7;
  app::NewGame(state, input::ReadMouse());
  EXPECT_EQ(state.Game.mineCounter(), 10);
  EXPECT_EQ(state.Game.safeCellsLeft(), 54);
  EXPECT_TRUE(state.Game.firstOpening());
  EXPECT_EQ(state.Timer.Second, 7);
  EXPECT_EQ(state.Window.left(), 250);
  EXPECT_EQ(CountCodes(9, 9), 10);
  EXPECT_TRUE(BoardShowsField());
  EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
}

// A setup past the limits that reached the loop is played as the nearest the limits allow,
// and the window and the count say so too, so the drawn window and the field agree.
TEST_F(GameLoop, NewGamePlaysASetupWithinTheLimitsAndKeepsTheWindowInStep) {
  state.Window = state.Window.Resized(41, 5);
  state.Mines = 5000;
  app::NewGame(state, input::ReadMouse());
  EXPECT_EQ(state.Window.width(), 40);
  EXPECT_EQ(state.Window.height(), 8);
  EXPECT_EQ(state.Mines, 40 * 8 - 2);
  EXPECT_EQ(state.Game.width(), 40);
  EXPECT_EQ(state.Game.height(), 8);
  EXPECT_EQ(state.Game.mineCounter(), state.Mines);
}

}  // namespace
}  // namespace apptest
