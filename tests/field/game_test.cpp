/*
 * Plays a minefield game through its public calls and checks the result in the grid's cell codes,
 * the game's counters and the lines its painter wrote down. Each test either lets the game lay
 * random mines from a fixed seed or draws an exact layout, which the game then adopts. Fixture,
 * game and painter share one grid, so a change made by the game is visible at once to the helpers
 * that count or picture cells. A code of 0 to 8 is a hidden safe cell and 9 a hidden mine; opening
 * adds 10 and flagging adds 20. A win is noticed only in the separate call that checks for it, so
 * the tests make that call after the openings.
 */
#include "field/game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "field/minefield.h"
#include "field/painter.h"
#include "tests/support/field_picture.h"
#include "tests/support/seeded_draws.h"

namespace {

using field::FLAGGED;
using field::REVEALED;
using field_picture::Picture;

// Writes down what the game tells, one line a call, and checks that a told cell holds the
// code it was told with.
class TellingPainter final : public field::FieldPainter {
 public:
  explicit TellingPainter(const field::Minefield& grid) : grid_(grid) {}

  void CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) override {
    // The game has to write the grid before it tells the painter, or the two codes differ here. A
    // mismatch does not stop the test, and the line is still recorded.
    EXPECT_EQ(grid_(column, row), code) << "cell (" << int{column} << ", " << int{row} << ")";
    told.push_back("cell " + std::to_string(column) + "," + std::to_string(row) + "=" +
                   std::to_string(code));
  }
  void GameLost() override { told.emplace_back("lost"); }
  void GameWon() override { told.emplace_back("won"); }
  void CounterChanged(std::int16_t counter) override {
    told.push_back("counter " + std::to_string(counter));
  }

  // The position of the first line that starts with prefix, or -1.
  int First(const std::string& prefix) const {
    // Searching backwards from position 0 can match only at the start of a line.
    for (std::size_t i = 0; i < told.size(); ++i)
      if (told[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }

  // Grows over the whole test, since a new layout does not empty it. Tests clear it just before
  // the step whose lines they check.
  std::vector<std::string> told;

 private:
  // Held by reference, so every told cell is compared with the live grid and the grid has to
  // outlive the painter.
  const field::Minefield& grid_;
};

class GameTest : public ::testing::Test {
 protected:
  // Rows top to bottom, '*' a mine, anything else a safe cell, every cell hidden; the
  // game counts as having had its first opening, so the layout stays as given.
  void Mines(const std::vector<std::string>& rows) {
    // The first row sets the width for all, so there must be at least one row and none may be
    // shorter than the first.
    width = static_cast<std::uint8_t>(rows[0].size());
    height = static_cast<std::uint8_t>(rows.size());
    field::ForEachCell(width, height, [&](int c, int r) {
      // Cells count from 1 and strings from 0. Every cell of the area is overwritten, so a test
      // can lay a second field over a played one.
      grid(c, r) = rows[r - 1][c - 1] == '*' ? field::CELL_MINE : 0;
    });
    // A second pass, because a number is right only once all mines are in place. In a top row of
    // "*.*" the cell between the mines gets 2, as does the one below it.
    field::ForEachCell(width, height, [&](int c, int r) {
      if (grid(c, r) == field::CELL_MINE) return;
      int n = 0;
      field::ForEachAround(c, r, width, height, false,
                           [&](int cc, int rr) { n += grid(cc, rr) == field::CELL_MINE; });
      grid(c, r) = static_cast<std::uint8_t>(n);
    });
    // Comes last because the game takes its counters from the codes in the grid.
    game.Adopt(width, height);
  }
  std::vector<std::string> Now() const { return Picture(grid, width, height); }
  // Both bounds are inclusive. Only the fixture's width and height limit the search, so they must
  // match the size the game was started with.
  int Count(std::uint8_t lo, std::uint8_t hi) const {
    int n = 0;
    field::ForEachCell(width, height,
                       [&](int c, int r) { n += grid(c, r) >= lo && grid(c, r) <= hi; });
    return n;
  }
  // Safe cells not yet opened, as the field shows them.
  int HiddenSafe() const { return Count(0, 8) + Count(20, 28); }

  // Members are built in the order declared: the game takes references to the draws and the grid,
  // and the painter to the grid, so those two stand first.
  seeded::SeededDraws random;
  field::Minefield grid;
  field::Game game{grid, random};
  TellingPainter painter{grid};
  std::uint8_t width = 8;
  std::uint8_t height = 8;
};

TEST_F(GameTest, StartLaysOutTheMinesWithEveryCellHiddenAndTheFirstOpeningToCome) {
  random.Seed(7);
  game.Start(9, 8, 12);
  EXPECT_EQ(game.width(), 9);
  EXPECT_EQ(game.height(), 8);
  EXPECT_EQ(game.mineCounter(), 12);
  EXPECT_EQ(game.safeCellsLeft(), 9 * 8 - 12);
  EXPECT_TRUE(game.firstOpening());
  EXPECT_FALSE(game.Over());
  // The game is 9 wide but the fixture still says 8; without this the last column would go
  // uncounted.
  width = 9;
  EXPECT_EQ(Count(9, 9), 12);
  EXPECT_EQ(Count(0, 8), 9 * 8 - 12);
}

TEST_F(GameTest, TheFirstOpeningNeverHitsAMine) {
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    random.Seed(seed);
    game.Start(8, 8, 62);  // as dense as the dialog allows: almost every cell is a mine
    // Over the 40 seeds both column and row run through 1 to 8, so corners, edges and inner cells
    // are all tried. Seed 39 opens (8, 8).
    const int column = 1 + static_cast<int>(seed % 8);
    const int row = 1 + static_cast<int>(seed / 5);
    game.Open(painter, column, row);
    ASSERT_FALSE(game.lost());
    EXPECT_TRUE(field::IsOpened(grid(column, row)));
    EXPECT_FALSE(game.firstOpening());
    // Hidden, opened and flagged mines together: keeping the first cell free must not change how
    // many there are.
    EXPECT_EQ(Count(9, 9) + Count(19, 19) + Count(29, 29), 62);
    // Just two cells are safe, and even a corner has three neighbours, so no cell is empty and
    // nothing cascades: one safe cell is left.
    EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
  }
}

// With one mine, an empty first opening in a corner may cascade over every safe cell: won
// at once. The win is told after the last opening, then the mine's flag, then the counter.
TEST_F(GameTest, TheFirstOpeningMayCascadeAndWinAtOnce) {
  bool sawCascade = false;
  for (std::uint32_t seed = 0; seed < 60 && !sawCascade; ++seed) {
    random.Seed(seed);
    game.Start(8, 8, 1);
    painter.told.clear();
    game.Open(painter, 1, 1);
    game.CheckWon(painter);
    ASSERT_FALSE(game.lost());
    // The mine touches the corner, so a number was opened and there is no cascade to check.
    if (grid(1, 1) != REVEALED) continue;
    // A mine at (7, 8), for example, cuts off the corner (8, 8), whose other neighbours are both
    // numbers.
    if (HiddenSafe() > 0) {
      EXPECT_FALSE(game.won()) << "a safe cell the cascade could not reach, seed " << seed;
      continue;
    }
    sawCascade = true;
    EXPECT_TRUE(game.won());
    EXPECT_EQ(game.safeCellsLeft(), 0);
    EXPECT_EQ(game.mineCounter(), 0);
    EXPECT_EQ(Count(29, 29), 1);
    EXPECT_EQ(Count(0, 9), 0);
    ASSERT_GE(painter.told.size(), 3u);
    EXPECT_EQ(painter.told[painter.told.size() - 3], "won");
    // Just the start is compared, as the mine's place depends on the seed.
    EXPECT_EQ(painter.told[painter.told.size() - 2].substr(0, 5), "cell ");
    EXPECT_EQ(painter.told.back(), "counter 0");
  }
  // Without a fully cascading seed the checks above would never have run.
  EXPECT_TRUE(sawCascade);
}

TEST_F(GameTest, FlagsSetBeforeTheFirstOpeningStayOnTheirCells) {
  random.Seed(3);
  game.Start(8, 8, 10);
  game.ToggleFlag(painter, 3, 3);
  game.ToggleFlag(painter, 6, 7);
  EXPECT_EQ(game.mineCounter(), 8);
  game.Open(painter, 3, 3);  // a flag: nothing, and the first opening is still to come
  EXPECT_TRUE(game.firstOpening());
  EXPECT_TRUE(field::IsFlagged(grid(3, 3)));
  game.Open(painter, 5, 5);
  EXPECT_FALSE(game.firstOpening());
  EXPECT_FALSE(game.lost());
  EXPECT_TRUE(field::IsOpened(grid(5, 5)));
  EXPECT_TRUE(field::IsFlagged(grid(3, 3)));
  EXPECT_TRUE(field::IsFlagged(grid(6, 7)));
  EXPECT_EQ(game.mineCounter(), 8);
  EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
  // Flagged mines are counted too, since either early flag may sit on one.
  EXPECT_EQ(Count(9, 9) + Count(29, 29), 10);
}

// A flag toggles on a hidden cell, the counter following; an opened cell keeps its code but
// is told again. The counter has no lower bound.
TEST_F(GameTest, ToggleFlagCountsFlagsAndLeavesOpenedCells) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  game.Open(painter, 2, 2);  // a 1
  painter.told.clear();
  game.ToggleFlag(painter, 2, 2);
  EXPECT_EQ(grid(2, 2), REVEALED + 1);
  EXPECT_EQ(painter.told, (std::vector<std::string>{"cell 2,2=11"}));
  painter.told.clear();
  // Four flags against two mines take the counter from 2 to -2. None of these cells touches a
  // mine, so each goes from 0 to 20.
  for (int c = 3; c <= 6; ++c) game.ToggleFlag(painter, c, 4);
  EXPECT_EQ(game.mineCounter(), -2);
  EXPECT_EQ(painter.told.front(), "counter 1") << "the counter before the cell";
  EXPECT_EQ(painter.told[1], "cell 3,4=20");
  painter.told.clear();
  game.ToggleFlag(painter, 3, 4);
  EXPECT_EQ(game.mineCounter(), -1);
  EXPECT_EQ(grid(3, 4), 0) << "unflagging restores the exact code";
  EXPECT_EQ(painter.told, (std::vector<std::string>{"counter -1", "cell 3,4=0"}));
}

TEST_F(GameTest, OpeningAFlagOrAnOpenedCellDoesNothing) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  game.ToggleFlag(painter, 2, 1);
  game.Open(painter, 2, 2);
  const std::vector<std::string> before = Now();
  const std::int16_t safe = game.safeCellsLeft();
  painter.told.clear();
  game.Open(painter, 2, 1);
  game.Open(painter, 2, 2);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(game.safeCellsLeft(), safe);
  EXPECT_TRUE(painter.told.empty());
}

TEST_F(GameTest, ChordIsReadyOnlyWhenTheFlagsAroundEqualTheNumber) {
  const struct {
    const char* name;
    std::vector<std::pair<int, int>> flags;
    bool ready;
  } counts[] = {
      {"no flag", {}, false},
      {"fewer", {{1, 1}}, false},
      {"equal", {{1, 1}, {3, 1}}, true},
      {"more", {{1, 1}, {3, 1}, {2, 1}}, false},
  };
  for (const auto& c : counts) {
    // Laid anew for each case, which also drops the flags and openings of the one before.
    SCOPED_TRACE(c.name);
    // (2, 2) is a 2 between the mines at (1, 1) and (3, 1).
    Mines({"*.*.....", "........", "........", "........", "........", "........", "........",
           "........"});
    EXPECT_FALSE(game.ChordReady(2, 2)) << "a hidden number is no chord";
    game.Open(painter, 2, 2);
    for (const auto& [col, row] : c.flags) game.ToggleFlag(painter, col, row);
    EXPECT_EQ(game.ChordReady(2, 2), c.ready);
    if (c.ready) {
      game.Chord(painter, 2, 2);
      EXPECT_FALSE(game.lost());
      EXPECT_TRUE(field::IsOpened(grid(1, 2)));
      EXPECT_TRUE(field::IsOpened(grid(3, 2)));
      EXPECT_TRUE(field::IsOpened(grid(2, 3)));
    }
  }
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "........"});
  // No flags around and a number of 0 are equal, yet this must not count as ready.
  game.Open(painter, 5, 5);  // a cascade: (5, 5) is an opened empty cell
  EXPECT_FALSE(game.ChordReady(5, 5)) << "an opened empty cell is no chord";
}

TEST_F(GameTest, AChordWithItsFlagsOpensTheBlockAndItsEmptyCellsCascade) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  game.Open(painter, 2, 2);
  game.ToggleFlag(painter, 1, 1);
  ASSERT_TRUE(game.ChordReady(2, 2));
  game.Chord(painter, 2, 2);
  EXPECT_FALSE(game.lost());
  EXPECT_EQ(grid(1, 1), FLAGGED + 9);
  EXPECT_TRUE(field::IsOpened(grid(3, 3)));
  // (4, 4) lies outside the chord's block and is reached through the empty cell (3, 3).
  EXPECT_EQ(grid(4, 4), REVEALED) << "the chord's empty cells cascade";
  EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
}

TEST_F(GameTest, AChordWithAWrongFlagLosesWithoutACascade) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  game.Open(painter, 2, 2);
  game.ToggleFlag(painter, 2, 1);  // wrong flag on a safe cell
  painter.told.clear();
  // One flag beside a 1 makes the count fit, so the chord goes ahead and opens the unflagged mine
  // at (1, 1).
  game.Chord(painter, 2, 2);
  EXPECT_TRUE(game.lost());
  EXPECT_EQ(grid(1, 1), 19);
  EXPECT_EQ(grid(2, 1), FLAGGED + 1) << "the wrong flag is kept";
  EXPECT_EQ(grid(7, 8), 19) << "every mine is shown";
  // The same layout cascades from (3, 3) when the flag is right.
  EXPECT_EQ(grid(5, 5), 0) << "no cascade after the loss";
  EXPECT_TRUE(field::IsOpened(grid(3, 3)));
  EXPECT_LT(painter.First("lost"), painter.First("cell 7,8")) << "the loss before the mines";
  EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
}

TEST_F(GameTest, OpeningAMineLosesShowsEveryMineAndKeepsTheFlagsAndTheCounter) {
  Mines({"*......*", "........", "........", "...*....", "........", "........", "........",
         "*......."});
  game.ToggleFlag(painter, 8, 1);  // a right flag
  game.ToggleFlag(painter, 2, 1);  // a wrong flag
  painter.told.clear();
  game.Open(painter, 4, 4);
  EXPECT_TRUE(game.lost());
  EXPECT_EQ(grid(4, 4), 19);
  EXPECT_EQ(grid(1, 1), 19);
  EXPECT_EQ(grid(1, 8), 19);
  EXPECT_EQ(grid(8, 1), 29) << "the right flag is kept";
  EXPECT_EQ(grid(2, 1), FLAGGED + 1) << "the wrong flag is kept";
  EXPECT_EQ(Count(10, 18), 0) << "no safe cell opened";
  // Four mines less two flags, the wrong one included.
  EXPECT_EQ(game.mineCounter(), 2) << "a loss leaves the counter as it was";
  EXPECT_EQ(painter.told.front(), "cell 4,4=19");
  EXPECT_EQ(painter.told[1], "lost");
  game.CheckWon(painter);
  EXPECT_FALSE(game.won()) << "a lost game is never won";
}

TEST_F(GameTest, WinningByASingleOpeningAndByAChord) {
  // (1, 2) lies between two mines with no empty neighbour, so a cascade never reaches it.
  const std::vector<std::string> layout = {"*.......", "........", "*.......", "........",
                                           "........", "........", "........", "........"};
  Mines(layout);
  // Opens 61 of the 62 safe cells, leaving (1, 2).
  game.Open(painter, 8, 8);
  game.CheckWon(painter);
  ASSERT_FALSE(game.won());
  ASSERT_EQ(game.safeCellsLeft(), 1);
  game.Open(painter, 1, 2);
  game.CheckWon(painter);
  EXPECT_TRUE(game.won());
  // The win itself flags the mines the player had not, which brings the counter to 0.
  EXPECT_EQ(grid(1, 1), FLAGGED + 9);
  EXPECT_EQ(grid(1, 3), FLAGGED + 9);
  EXPECT_EQ(game.mineCounter(), 0);

  Mines(layout);
  game.Open(painter, 8, 8);
  game.ToggleFlag(painter, 1, 1);
  game.ToggleFlag(painter, 1, 3);
  // (2, 2) is a 2 with both its mines flagged, and (1, 2) is in its block.
  game.Chord(painter, 2, 2);  // the chord opens the last safe cell
  game.CheckWon(painter);
  EXPECT_TRUE(game.won());
  EXPECT_EQ(grid(1, 2), REVEALED + 2);
  // Both mines were flagged already, so the win must not count them again.
  EXPECT_EQ(game.mineCounter(), 0);
  painter.told.clear();
  game.CheckWon(painter);
  EXPECT_TRUE(painter.told.empty()) << "won once only";
}

TEST_F(GameTest, AdoptCountsTheGridAsItStands) {
  field_picture::Lay(grid, {"XM1*", "F2ab", "O000"}, 10, width, height);
  // Everything is worked out from the cell codes: the game is lost though no cell was opened
  // through it. Of the 12 cells nine are safe, and three of those are already open.
  game.Adopt(width, height);
  EXPECT_TRUE(game.lost()) << "an opened mine";
  EXPECT_FALSE(game.firstOpening());
  EXPECT_EQ(game.mineCounter(), 3 - 2) << "three mines, two flags";
  EXPECT_EQ(game.safeCellsLeft(), 6) << "the hidden and flagged safe cells";
}

}  // namespace
