#include "app/keyboard_cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "tests/support/field_picture.h"

namespace apptest {
namespace {

using platform::InputEvent;
using platform::Key;

TEST(StepCursor, MovesOneCellAndStopsAtTheEdges) {
  struct Case {
    Key key;
    int column, row;      // from
    int toColumn, toRow;  // to, on a field 9 wide and 8 high
    bool moved;
  };
  for (const Case c : {Case{Key::kRight, 1, 1, 2, 1, true}, Case{Key::kLeft, 2, 1, 1, 1, true},
                       Case{Key::kLeft, 1, 3, 1, 3, true}, Case{Key::kRight, 9, 3, 9, 3, true},
                       Case{Key::kUp, 4, 1, 4, 1, true}, Case{Key::kDown, 4, 7, 4, 8, true},
                       Case{Key::kDown, 4, 8, 4, 8, true}, Case{Key::kUp, 4, 8, 4, 7, true},
                       Case{Key::kSpace, 4, 4, 4, 4, false}, Case{Key::kHome, 4, 4, 4, 4, false}}) {
    std::int16_t column = static_cast<std::int16_t>(c.column);
    std::int16_t row = static_cast<std::int16_t>(c.row);
    EXPECT_EQ(app::StepCursor(c.key, 9, 8, column, row), c.moved);
    EXPECT_EQ(column, c.toColumn) << platform::KeyName(c.key) << " from " << c.column;
    EXPECT_EQ(row, c.toRow) << platform::KeyName(c.key) << " from " << c.row;
  }
}

class KeyboardCursor : public GameTest {
 protected:
  void Tap(Key k) { sm.host.Events({InputEvent::KeyDown(k), InputEvent::KeyUp(k)}); }
  // Space as a desktop gives it: the key held, its character typed.
  void SpaceDown() { sm.host.Events({InputEvent::KeyDown(Key::kSpace), InputEvent::Text(' ')}); }
  void SpaceUp() { sm.host.Events({InputEvent::KeyUp(Key::kSpace)}); }
  void Space() {
    SpaceDown();
    SpaceUp();
  }
  // Taps the arrows that take the cursor from (column, row) to (toColumn, toRow).
  void Walk(int column, int row, int toColumn, int toRow) {
    for (; column < toColumn; ++column) Tap(Key::kRight);
    for (; column > toColumn; --column) Tap(Key::kLeft);
    for (; row < toRow; ++row) Tap(Key::kDown);
    for (; row > toRow; --row) Tap(Key::kUp);
  }

  // The colour numbers of cell (column, row)'s square, a row of text a pixel row.
  std::string CellColours(int column, int row) {
    const layout::Rect cell = state.Window.Cell(column, row);
    std::string s;
    for (int y = cell.y1; y <= cell.y2; ++y) {
      for (int x = cell.x1; x <= cell.x2; ++x) s += "0123456789abcdef"[sm.Screen().getpixel(x, y)];
      s += '\n';
    }
    return s;
  }
};

// The cursor over a hidden cell: the dotted outline one pixel inside the square, every other
// pixel shifted by 9 (light grey 7 to yellow 14; the corner shifted twice, 7 to magenta 5);
// it moves with the arrows and leaves each cell as the game has it, and the mouse moving
// takes it away.
TEST_F(KeyboardCursor, ShowsMovesAndGoesWithoutAStalePixel) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  const std::string hidden = CellColours(2, 1);
  Tap(Key::kRight);
  Play();
  EXPECT_TRUE(state.Cursor.Shown);
  EXPECT_EQ(CellColours(1, 1),
            "fffffffffffffff80\n"
            "fe7e7e7e7e7e7e780\n"
            "fe777777777777e80\n"
            "f7777777777777780\n"
            "fe777777777777e80\n"
            "f7777777777777780\n"
            "fe777777777777e80\n"
            "f7777777777777780\n"
            "fe777777777777e80\n"
            "f7777777777777780\n"
            "fe777777777777e80\n"
            "f7777777777777780\n"
            "fe777777777777e80\n"
            "f7777777777777780\n"
            "f57e7e7e7e7e7ee80\n"
            "88888888888888880\n"
            "00000000000000000\n")
      << "the first arrow shows the cursor at the top-left cell";
  Tap(Key::kRight);
  Play();
  EXPECT_EQ(CellColours(1, 1), hidden) << "the cell left behind is as before";
  EXPECT_NE(CellColours(2, 1), hidden);
  sm.host.Mouse(CellX(6), CellY(6), 0);
  Play();
  EXPECT_FALSE(state.Cursor.Shown);
  EXPECT_TRUE(BoardShowsField()) << "the mouse moving takes the cursor away";
}

// Shown again, it stands on the cell under the pointer; a mouse press takes it away too.
TEST_F(KeyboardCursor, AppearsUnderThePointerAndGoesWithAPress) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Over(5, 4, 0);
  Tap(Key::kDown);
  Play();
  EXPECT_EQ(state.Cursor.Column, 5);
  EXPECT_EQ(state.Cursor.Row, 4) << "the first arrow only shows it";
  Over(5, 4, platform::kRightButton);
  Over(5, 4, 0);
  Play();
  EXPECT_FALSE(state.Cursor.Shown);
  EXPECT_EQ(field(5, 4), field::FLAGGED + 0) << "the press was the mouse's, as always";
  EXPECT_TRUE(BoardShowsField());
}

// Space opens as the left button does: the pressed look and the surprised face while the
// key is down, the opening at its release.
TEST_F(KeyboardCursor, SpaceShowsThePressAndOpensOnRelease) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Tap(Key::kRight);
  Walk(1, 1, 2, 1);
  SpaceDown();
  Play();
  EXPECT_EQ(field(2, 1), 1) << "nothing opens while Space is down";
  EXPECT_TRUE(FaceShows(&draw::DrawSurprisedFace));
  EXPECT_EQ(CellColours(2, 1).substr(0, 16), "7777777777777777") << "looks pressed: no bevel";
  SpaceUp();
  Play();
  EXPECT_EQ(field(2, 1), 11) << "opened at the release";
  EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
  sm.host.Mouse(0, 0, 0);
  Play();
  EXPECT_TRUE(BoardShowsField());
}

// A press of Space that the lost focus ended opens nothing, and its pressed look goes.
TEST_F(KeyboardCursor, SpaceEndedByALostFocusOpensNothing) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Tap(Key::kRight);
  Walk(1, 1, 3, 3);
  SpaceDown();
  Play();
  ASSERT_EQ(state.Cursor.Space, app::KeyboardCursor::Press::kOpen);
  sm.host.LoseFocus();
  Play();
  EXPECT_EQ(field(3, 3), 0) << "nothing opened";
  EXPECT_EQ(state.Cursor.Space, app::KeyboardCursor::Press::kNone);
  sm.host.Mouse(0, 0, 0);
  Play();
  EXPECT_TRUE(BoardShowsField()) << "no pressed look left";
  SpaceDown();
  SpaceUp();
  Play();
  EXPECT_EQ(field(3, 3), 0) << "the cursor hidden by the mouse: Space only shows it";
  Space();
  Play();
  EXPECT_TRUE(field::IsOpened(field(3, 3))) << "a press after it opens";
}

// A Space typed where the key's press and release come together (a pipe, a scripted
// desktop) still opens once; and a key with the cursor hidden only shows it.
TEST_F(KeyboardCursor, FirstKeyShowsTheCursorAndSpaceAsTextOpens) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Over(3, 2, 0);
  sm.host.Key(' ');
  Play();
  EXPECT_TRUE(state.Cursor.Shown);
  EXPECT_EQ(field(3, 2), 0) << "Space with the cursor hidden shows it and opens nothing";
  sm.host.Key(' ');
  Play();
  EXPECT_TRUE(field::IsOpened(field(3, 2)));
}

// F flags and unflags; Space on a number whose flags match chords it, and on one whose
// flags do not, the pressed block comes up again.
TEST_F(KeyboardCursor, FlagsAndChords) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Tap(Key::kDown);  // shows at (1, 1)
  Walk(1, 1, 2, 2);
  Space();  // opens the 1 at (2, 2)
  Play();
  ASSERT_EQ(field(2, 2), 11);
  Space();  // no flag around it: no chord
  Play();
  EXPECT_EQ(field(1, 2), 1);
  Walk(2, 2, 1, 1);
  sm.host.Key('f');
  Play();
  EXPECT_EQ(field(1, 1), field::FLAGGED + 9);
  sm.host.Key('F');
  Play();
  EXPECT_EQ(field(1, 1), 9) << "F again takes the flag away";
  sm.host.Key('f');
  Walk(1, 1, 2, 2);
  Space();
  Play();
  EXPECT_EQ(field_picture::Picture(field, 3, 3), (std::vector<std::string>{"MaO", "aaO", "OOO"}))
      << "the chord opened the neighbours";
  sm.host.Mouse(0, 0, 0);
  Play();
  EXPECT_TRUE(BoardShowsField());
}

// A game won by keys alone, on 8x8 and on 40x40 where the view follows the cursor: an
// opening with its cascade, two flags and the chord that opens the last safe cell, which no
// cascade reaches.
class KeyboardWin : public KeyboardCursor, public ::testing::WithParamInterface<int> {};

TEST_P(KeyboardWin, WinsAGameByKeysAlone) {
  const int size = GetParam();
  std::vector<std::string> rows(static_cast<std::size_t>(size), std::string(size, '.'));
  rows[0][0] = rows[0][2] = rows[size - 1][size - 1] = '*';
  Layout(rows);
  Tap(Key::kRight);  // shows the cursor, under the pointer or at (1, 1)
  Play();
  // On 40x40 the opening is made off the screen's right and bottom edges.
  const int middle = size == 8 ? 4 : 35;
  Walk(state.Cursor.Column, state.Cursor.Row, middle, middle);
  Space();
  Play();
  if (size == 40) {
    EXPECT_LT(state.Window.left(), 0) << "the view followed";
  }
  ASSERT_FALSE(state.Game.won());
  EXPECT_EQ(field(2, 1), 2) << "the cell between the two mines is left";
  EXPECT_EQ(sm.host.announced().back(), std::to_string(size * size - 4) + " cells opened. row " +
                                            std::to_string(middle) + ", column " +
                                            std::to_string(middle) + ": empty")
      << "a cascade is one sentence";
  Walk(middle, middle, 1, 1);
  sm.host.Key('f');
  Walk(1, 1, 3, 1);
  sm.host.Key('f');
  Walk(3, 1, 2, 2);
  Space();
  Play();
  EXPECT_TRUE(state.Game.won());
  EXPECT_TRUE(FaceShows(&draw::DrawWonFace));
  EXPECT_EQ(sm.host.announced().back(), "Won in 0 seconds! N starts a new game.");
  EXPECT_EQ(sm.host.cursorText(), "row 2, column 2: 2");
  const layout::Rect cell = state.Window.Cell(2, 2);
  EXPECT_TRUE(cell.x1 >= 0 && cell.y1 >= 0 && cell.x2 <= 639 && cell.y2 <= 479);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeyboardWin, ::testing::Values(8, 40));

// What a player who cannot see the screen is told: where the cursor went, a flag with the
// mines left, the count and time on request, and the loss.
TEST_F(KeyboardCursor, TellsTheMovesInWords) {
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Tap(Key::kRight);
  Play();
  EXPECT_EQ(sm.host.cursorText(), "row 1, column 1: hidden");
  EXPECT_EQ(sm.host.announced().back(),
            "Cursor on row 1, column 1: hidden. 2 mines left, 0 seconds");
  Tap(Key::kDown);
  Play();
  EXPECT_EQ(sm.host.cursorText(), "row 2, column 1: hidden");
  Tap(Key::kUp);
  sm.host.Key('f');
  Play();
  EXPECT_EQ(sm.host.announced().back(), "row 1, column 1: flagged, 1 mines left");
  sm.host.Key('f');
  sm.host.Key('i');
  Play();
  EXPECT_EQ(sm.host.announced().back(), "2 mines left, 0 seconds");
  Space();
  Play();
  EXPECT_TRUE(state.Game.lost());
  EXPECT_EQ(sm.host.announced().back(),
            "A mine! The game is lost. row 1, column 1: mine. N starts a new game.");
  sm.host.Key('n');
  Play();
  EXPECT_EQ(sm.host.announced().back(), "New game: 8 by 8, 2 mines.");
  // The mouse's loss is told too.
  Layout({"*.......", "........", "........", "........", "........", "........", "........",
          ".......*"});
  Click(8, 8);
  Play();
  EXPECT_EQ(sm.host.announced().back(), "A mine! The game is lost. N starts a new game.");
}

// N and F2 start a new game, as the face does; C opens the Custom dialog, which Escape
// leaves as it was, and the cursor stays.
TEST_F(KeyboardCursor, NewGameAndCustomDialogKeys) {
  Tap(Key::kRight);
  Walk(1, 1, 4, 4);
  Space();
  Play();
  ASSERT_FALSE(state.Game.firstOpening());
  for (const InputEvent e : {InputEvent::Text('n'), InputEvent::KeyDown(Key::kF2)}) {
    Space();
    sm.host.Events({e});
    Play();
    EXPECT_TRUE(state.Game.firstOpening()) << "a new game";
    EXPECT_TRUE(state.Cursor.Shown);
    EXPECT_NE(CellColours(4, 4), CellColours(5, 4)) << "the cursor drawn again";
  }
  const std::vector<std::uint8_t> before(sm.Screen().pixels(), sm.Screen().pixels() + 640 * 480);
  sm.host.Key('c');
  int opened = 0;
  sm.host.onPoll = [&](platform::Machine& m, std::uint64_t) {
    if (m.playArea().x2 - m.playArea().x1 == 202) ++opened;
  };
  sm.host.Key(27);
  Play();
  EXPECT_GT(opened, 0) << "the dialog opened";
  EXPECT_NE(std::find(sm.host.announced().begin(), sm.host.announced().end(),
                      "Custom dialog: height 8, width 8, mines 10. Focus on OK; Tab or the arrows "
                      "move it, Enter presses, Escape cancels."),
            sm.host.announced().end());
  EXPECT_EQ(sm.host.announced().back(), "Cancelled");
  EXPECT_FALSE(state.Quit) << "Escape left the dialog only";
  EXPECT_TRUE(std::equal(before.begin(), before.end(), sm.Screen().pixels()));
  sm.host.Key(27);
  Play();
  EXPECT_TRUE(state.Quit) << "and then quits, as always";
}

// On a window larger than the screen the view follows the cursor, there and back, and the
// cursor's cell is always whole on the screen.
TEST_F(KeyboardCursor, TheViewFollowsTheCursor) {
  std::vector<std::string> rows(40, std::string(40, '.'));
  rows[20][20] = '*';
  Layout(rows);
  Tap(Key::kRight);
  Play();
  // On the screen, and told to the host as where the cursor stands (a page showing part of
  // the window keeps it in view).
  const auto onScreen = [&] {
    const layout::Rect c = state.Window.Cell(state.Cursor.Column, state.Cursor.Row);
    return c.x1 >= 0 && c.y1 >= 0 && c.x2 <= 639 && c.y2 <= 479 &&
           sm.machine.cursorArea() == platform::ScreenArea{c.x1, c.y1, c.x2, c.y2};
  };
  for (const auto& [key, count] : {std::pair{Key::kRight, 39}, std::pair{Key::kDown, 39},
                                   std::pair{Key::kLeft, 39}, std::pair{Key::kUp, 39}}) {
    for (int i = 0; i < count; ++i) {
      Tap(key);
      Play();
      ASSERT_TRUE(onScreen()) << platform::KeyName(key) << " " << i << " at " << state.Cursor.Column
                              << "," << state.Cursor.Row;
    }
  }
  EXPECT_EQ(state.Cursor.Column, 1);
  EXPECT_EQ(state.Cursor.Row, 1);
  EXPECT_LE(state.Window.left(), 0);
  EXPECT_GE(state.Window.left(), -17);
  EXPECT_NE(CellColours(1, 1), CellColours(2, 1)) << "the cursor drawn over the redrawn window";
  sm.host.Mouse(0, 0, 0);
  Play();
  EXPECT_TRUE(BoardShowsField());
  EXPECT_EQ(sm.machine.cursorArea(), std::nullopt) << "a hidden cursor stands nowhere";
}

}  // namespace
}  // namespace apptest
