#include "field/game.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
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
    width = static_cast<std::uint8_t>(rows[0].size());
    height = static_cast<std::uint8_t>(rows.size());
    field::ForEachCell(width, height, [&](int c, int r) {
      grid(c, r) = rows[r - 1][c - 1] == '*' ? field::CELL_MINE : 0;
    });
    field::ForEachCell(width, height, [&](int c, int r) {
      if (grid(c, r) == field::CELL_MINE) return;
      int n = 0;
      field::ForEachAround(c, r, width, height, false,
                           [&](int cc, int rr) { n += grid(cc, rr) == field::CELL_MINE; });
      grid(c, r) = static_cast<std::uint8_t>(n);
    });
    game.Adopt(width, height);
  }
  // The moves, each through the game's one door.
  bool Open(int column, int row) {
    return game.Apply(painter, {field::MoveKind::kOpen, column, row});
  }
  bool Flag(int column, int row) {
    return game.Apply(painter, {field::MoveKind::kFlag, column, row});
  }
  bool Chord(int column, int row) {
    return game.Apply(painter, {field::MoveKind::kChord, column, row});
  }
  std::vector<std::string> Now() const { return Picture(grid, width, height); }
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

// Whoever sets a game up, the field it gets is one the limits allow.
TEST_F(GameTest, StartBringsASetupWithinTheLimitsOfAField) {
  const struct {
    std::uint8_t width, height;
    std::int16_t mines;
    std::uint8_t gotWidth, gotHeight;
    std::int16_t gotMines;
  } cases[] = {
      {8, 8, 10, 8, 8, 10}, {40, 40, 1598, 40, 40, 1598}, {7, 8, 10, 8, 8, 10},
      {41, 9, 5, 40, 9, 5}, {0, 255, 0, 8, 40, 1},        {8, 8, 63, 8, 8, 62},
      {8, 8, -5, 8, 8, 1},  {40, 40, 1600, 40, 40, 1598},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.width} << "x" << int{c.height} << ", " << c.mines);
    game.Start(c.width, c.height, c.mines);
    EXPECT_EQ(game.width(), c.gotWidth);
    EXPECT_EQ(game.height(), c.gotHeight);
    EXPECT_EQ(game.mineCounter(), c.gotMines);
    width = c.gotWidth;
    height = c.gotHeight;
    EXPECT_EQ(Count(9, 9), c.gotMines);
    EXPECT_EQ(game.safeCellsLeft(), c.gotWidth * c.gotHeight - c.gotMines);
  }
}

TEST_F(GameTest, TheFirstOpeningNeverHitsAMine) {
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(seed);
    random.Seed(seed);
    game.Start(8, 8, 62);  // as dense as the dialog allows: almost every cell is a mine
    const int column = 1 + static_cast<int>(seed % 8);
    const int row = 1 + static_cast<int>(seed / 5);
    Open(column, row);
    ASSERT_FALSE(game.lost());
    EXPECT_TRUE(field::IsOpened(grid(column, row)));
    EXPECT_FALSE(game.firstOpening());
    EXPECT_EQ(Count(9, 9) + Count(19, 19) + Count(29, 29), 62);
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
    Open(1, 1);
    ASSERT_FALSE(game.lost());
    if (grid(1, 1) != REVEALED) continue;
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
    EXPECT_EQ(painter.told[painter.told.size() - 2].substr(0, 5), "cell ");
    EXPECT_EQ(painter.told.back(), "counter 0");
  }
  EXPECT_TRUE(sawCascade);
}

TEST_F(GameTest, FlagsSetBeforeTheFirstOpeningStayOnTheirCells) {
  random.Seed(3);
  game.Start(8, 8, 10);
  Flag(3, 3);
  Flag(6, 7);
  EXPECT_EQ(game.mineCounter(), 8);
  Open(3, 3);  // a flag: nothing, and the first opening is still to come
  EXPECT_TRUE(game.firstOpening());
  EXPECT_TRUE(field::IsFlagged(grid(3, 3)));
  Open(5, 5);
  EXPECT_FALSE(game.firstOpening());
  EXPECT_FALSE(game.lost());
  EXPECT_TRUE(field::IsOpened(grid(5, 5)));
  EXPECT_TRUE(field::IsFlagged(grid(3, 3)));
  EXPECT_TRUE(field::IsFlagged(grid(6, 7)));
  EXPECT_EQ(game.mineCounter(), 8);
  EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
  EXPECT_EQ(Count(9, 9) + Count(29, 29), 10);
}

// A flag toggles on a hidden cell, the counter following; an opened cell keeps its code but
// is told again. The counter has no lower bound.
TEST_F(GameTest, ToggleFlagCountsFlagsAndLeavesOpenedCells) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  Open(2, 2);  // a 1
  painter.told.clear();
  Flag(2, 2);
  EXPECT_EQ(grid(2, 2), REVEALED + 1);
  EXPECT_EQ(painter.told, (std::vector<std::string>{"cell 2,2=11"}));
  painter.told.clear();
  for (int c = 3; c <= 6; ++c) Flag(c, 4);
  EXPECT_EQ(game.mineCounter(), -2);
  EXPECT_EQ(painter.told.front(), "counter 1") << "the counter before the cell";
  EXPECT_EQ(painter.told[1], "cell 3,4=20");
  painter.told.clear();
  Flag(3, 4);
  EXPECT_EQ(game.mineCounter(), -1);
  EXPECT_EQ(grid(3, 4), 0) << "unflagging restores the exact code";
  EXPECT_EQ(painter.told, (std::vector<std::string>{"counter -1", "cell 3,4=0"}));
}

TEST_F(GameTest, OpeningAFlagOrAnOpenedCellDoesNothing) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  Flag(2, 1);
  Open(2, 2);
  const std::vector<std::string> before = Now();
  const std::int16_t safe = game.safeCellsLeft();
  painter.told.clear();
  Open(2, 1);
  Open(2, 2);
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
    SCOPED_TRACE(c.name);
    // (2, 2) is a 2 between the mines at (1, 1) and (3, 1).
    Mines({"*.*.....", "........", "........", "........", "........", "........", "........",
           "........"});
    EXPECT_FALSE(game.ChordReady(2, 2)) << "a hidden number is no chord";
    Open(2, 2);
    for (const auto& [col, row] : c.flags) Flag(col, row);
    EXPECT_EQ(game.ChordReady(2, 2), c.ready);
    const std::vector<std::string> before = Now();
    EXPECT_EQ(Chord(2, 2), c.ready);
    if (c.ready) {
      EXPECT_FALSE(game.lost());
      EXPECT_TRUE(field::IsOpened(grid(1, 2)));
      EXPECT_TRUE(field::IsOpened(grid(3, 2)));
      EXPECT_TRUE(field::IsOpened(grid(2, 3)));
    } else {
      EXPECT_EQ(Now(), before) << "a chord that is not ready opens nothing";
    }
  }
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "........"});
  Open(5, 5);  // a cascade: (5, 5) is an opened empty cell
  EXPECT_FALSE(game.ChordReady(5, 5)) << "an opened empty cell is no chord";
}

TEST_F(GameTest, AChordWithItsFlagsOpensTheBlockAndItsEmptyCellsCascade) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  Open(2, 2);
  Flag(1, 1);
  ASSERT_TRUE(game.ChordReady(2, 2));
  Chord(2, 2);
  EXPECT_FALSE(game.lost());
  EXPECT_EQ(grid(1, 1), FLAGGED + 9);
  EXPECT_TRUE(field::IsOpened(grid(3, 3)));
  EXPECT_EQ(grid(4, 4), REVEALED) << "the chord's empty cells cascade";
  EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
}

TEST_F(GameTest, AChordWithAWrongFlagLosesWithoutACascade) {
  Mines({"*.......", "........", "........", "........", "........", "........", "........",
         "......*."});
  Open(2, 2);
  Flag(2, 1);  // wrong flag on a safe cell
  painter.told.clear();
  Chord(2, 2);
  EXPECT_TRUE(game.lost());
  EXPECT_EQ(grid(1, 1), 19);
  EXPECT_EQ(grid(2, 1), FLAGGED + 1) << "the wrong flag is kept";
  EXPECT_EQ(grid(7, 8), 19) << "every mine is shown";
  EXPECT_EQ(grid(5, 5), 0) << "no cascade after the loss";
  EXPECT_TRUE(field::IsOpened(grid(3, 3)));
  EXPECT_LT(painter.First("lost"), painter.First("cell 7,8")) << "the loss before the mines";
  EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
}

TEST_F(GameTest, OpeningAMineLosesShowsEveryMineAndKeepsTheFlagsAndTheCounter) {
  Mines({"*......*", "........", "........", "...*....", "........", "........", "........",
         "*......."});
  Flag(8, 1);  // a right flag
  Flag(2, 1);  // a wrong flag
  painter.told.clear();
  Open(4, 4);
  EXPECT_TRUE(game.lost());
  EXPECT_EQ(grid(4, 4), 19);
  EXPECT_EQ(grid(1, 1), 19);
  EXPECT_EQ(grid(1, 8), 19);
  EXPECT_EQ(grid(8, 1), 29) << "the right flag is kept";
  EXPECT_EQ(grid(2, 1), FLAGGED + 1) << "the wrong flag is kept";
  EXPECT_EQ(Count(10, 18), 0) << "no safe cell opened";
  EXPECT_EQ(game.mineCounter(), 2) << "a loss leaves the counter as it was";
  EXPECT_EQ(painter.told.front(), "cell 4,4=19");
  EXPECT_EQ(painter.told[1], "lost");
  EXPECT_FALSE(game.won()) << "a lost game is never won";
}

TEST_F(GameTest, WinningByASingleOpeningAndByAChord) {
  // (1, 2) lies between two mines with no empty neighbour, so a cascade never reaches it.
  const std::vector<std::string> layout = {"*.......", "........", "*.......", "........",
                                           "........", "........", "........", "........"};
  Mines(layout);
  Open(8, 8);
  ASSERT_FALSE(game.won());
  ASSERT_EQ(game.safeCellsLeft(), 1);
  Open(1, 2);
  EXPECT_TRUE(game.won());
  EXPECT_EQ(grid(1, 1), FLAGGED + 9);
  EXPECT_EQ(grid(1, 3), FLAGGED + 9);
  EXPECT_EQ(game.mineCounter(), 0);

  Mines(layout);
  Open(8, 8);
  Flag(1, 1);
  Flag(1, 3);
  Chord(2, 2);  // the chord opens the last safe cell
  EXPECT_TRUE(game.won());
  EXPECT_EQ(grid(1, 2), REVEALED + 2);
  EXPECT_EQ(game.mineCounter(), 0);
  painter.told.clear();
  Chord(2, 2);
  EXPECT_TRUE(painter.told.empty()) << "won once only";
}

// A running game of two mines, one flagged, as a picture (see field_picture.h): (2, 1) is a
// 2 with one flag, not ready; (1, 2) is a 1 with its flag, ready; the rest is hidden.
const std::vector<std::string> kRunning = {"Mb*10", "a2110", "00000"};

TEST_F(GameTest, EachMoveOnARunningGameKeepsTheRules) {
  using field::MoveKind;
  const struct {
    const char* name;
    field::Move move;
    std::vector<std::string> after;
    std::int16_t counter;
    bool lost, won;
  } cases[] = {
      {"open a hidden number",
       {MoveKind::kOpen, 4, 1},
       {"Mb*a0", "a2110", "00000"},
       1,
       false,
       false},
      {"open a mine", {MoveKind::kOpen, 3, 1}, {"MbX10", "a2110", "00000"}, 1, true, false},
      {"open a flag", {MoveKind::kOpen, 1, 1}, kRunning, 1, false, false},
      {"open an opened number", {MoveKind::kOpen, 2, 1}, kRunning, 1, false, false},
      {"flag a hidden cell", {MoveKind::kFlag, 4, 1}, {"Mb*L0", "a2110", "00000"}, 0, false, false},
      {"take a flag away", {MoveKind::kFlag, 1, 1}, {"*b*10", "a2110", "00000"}, 2, false, false},
      {"flag an opened number", {MoveKind::kFlag, 2, 1}, kRunning, 1, false, false},
      {"chord a ready number: its cascade opens the last safe cell",
       {MoveKind::kChord, 1, 2},
       {"MbMaO", "abaaO", "OOOOO"},
       0,
       false,
       true},
      {"chord a number short of its flags", {MoveKind::kChord, 2, 1}, kRunning, 1, false, false},
      {"chord a hidden number", {MoveKind::kChord, 4, 1}, kRunning, 1, false, false},
      {"chord a flag", {MoveKind::kChord, 1, 1}, kRunning, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    field_picture::Lay(grid, kRunning, 0, width, height);
    game.Adopt(width, height);
    painter.told.clear();
    EXPECT_EQ(game.Apply(painter, c.move), c.after != kRunning) << "whether the field changed";
    EXPECT_EQ(Now(), c.after);
    EXPECT_EQ(game.mineCounter(), c.counter);
    EXPECT_EQ(game.lost(), c.lost);
    EXPECT_EQ(game.won(), c.won);
    EXPECT_EQ(game.safeCellsLeft(), HiddenSafe());
    if (c.after == kRunning && c.move.kind != MoveKind::kFlag) {
      EXPECT_TRUE(painter.told.empty()) << "a move that changes nothing tells nothing";
    }
  }
}

// Once lost or won, however it ended, no move at any cell changes the field, the counter or
// the outcome, and none is told.
TEST_F(GameTest, AGameThatIsOverTakesNoMove) {
  using field::MoveKind;
  const struct {
    const char* name;
    std::vector<std::string> start;
    field::Move ending;
    bool won;
  } endings[] = {
      {"lost by an opening", kRunning, {MoveKind::kOpen, 3, 1}, false},
      {"lost by a chord around a wrong flag",
       {"Mb*aF", "a2110", "00000"},
       {MoveKind::kChord, 4, 1},
       false},
      {"won by an opening", {"Mb*aO", "abaaO", "OOOO0"}, {MoveKind::kOpen, 5, 3}, true},
      {"won by a chord", {"MbM1O", "abaaO", "OOOOO"}, {MoveKind::kChord, 4, 2}, true},
  };
  for (const auto& e : endings) {
    SCOPED_TRACE(e.name);
    for (const MoveKind kind : {MoveKind::kOpen, MoveKind::kFlag, MoveKind::kChord}) {
      field::ForEachCell(5, 3, [&](int column, int row) {
        field_picture::Lay(grid, e.start, 0, width, height);
        game.Adopt(width, height);
        game.Apply(painter, e.ending);
        ASSERT_TRUE(game.Over());
        ASSERT_EQ(game.won(), e.won);
        const std::vector<std::string> ended = Now();
        const std::int16_t counter = game.mineCounter();
        painter.told.clear();
        EXPECT_FALSE(game.Apply(painter, {kind, column, row}));
        EXPECT_EQ(Now(), ended) << "move " << static_cast<int>(kind) << " at " << column << ","
                                << row;
        EXPECT_EQ(game.mineCounter(), counter);
        EXPECT_EQ(game.won(), e.won);
        EXPECT_EQ(game.lost(), !e.won);
        EXPECT_TRUE(painter.told.empty());
      });
    }
  }
}

// Before the first opening a chord has no number to stand on, and a flag only toggles.
TEST_F(GameTest, BeforeTheFirstOpeningAChordDoesNothing) {
  random.Seed(5);
  game.Start(8, 8, 10);
  const std::vector<std::string> before = Now();
  game.Apply(painter, {field::MoveKind::kChord, 4, 4});
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(game.firstOpening());
  EXPECT_TRUE(painter.told.empty());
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

// The grid between two bands of bytes that belong to no cell: a write through an index
// worked out for a cell off the grid lands in one of them. On the heap alone, so that a write
// further out meets the guard the sanitizer build keeps around an allocation.
struct FencedGrid {
  std::array<std::uint8_t, 64> before{};
  field::Minefield grid;
  std::array<std::uint8_t, 64> after{};
};
static_assert(sizeof(FencedGrid) == 64 + sizeof(field::Minefield) + 64, "the bands touch the grid");

using Coordinate = decltype(field::Move{}.column);

// Every cell just off a width x height field, along each of its four edges and at its
// corners, and the far ones a move can hold: past the grid (column 1, row 46 would be cell
// (2, 1) to the grid's index), the largest and smallest of the type, and those that name a
// cell of the field once cut to a byte or to 16 bits.
std::vector<std::pair<Coordinate, Coordinate>> CellsOffTheField(int width, int height) {
  std::vector<std::pair<Coordinate, Coordinate>> cells;
  for (int r = 0; r <= height + 1; ++r) {
    cells.emplace_back(0, r);
    cells.emplace_back(width + 1, r);
  }
  for (int c = 1; c <= width; ++c) {
    cells.emplace_back(c, 0);
    cells.emplace_back(c, height + 1);
  }
  using Limits = std::numeric_limits<Coordinate>;
  for (const long long far :
       {static_cast<long long>(field::kGridSide + 1), 257LL, 65537LL, -1LL, -255LL,
        static_cast<long long>(Limits::max()), static_cast<long long>(Limits::min())}) {
    if (far < Limits::min() || far > Limits::max()) continue;
    const auto f = static_cast<Coordinate>(far);
    cells.emplace_back(f, 1);
    cells.emplace_back(1, f);
    cells.emplace_back(f, f);
  }
  return cells;
}

std::string Name(field::MoveKind kind) {
  switch (kind) {
    case field::MoveKind::kOpen: return "open";
    case field::MoveKind::kFlag: return "flag";
    case field::MoveKind::kChord: return "chord";
  }
  return "?";
}

class OutOfFieldTest : public ::testing::Test {
 protected:
  // Everything a move could change.
  struct Snapshot {
    FencedGrid fenced;
    std::int16_t counter = 0, safeCellsLeft = 0;
    bool firstOpening = false, lost = false, won = false;
    std::uint64_t draws = 0;
  };
  Snapshot Take() const {
    return {*fenced,     game.mineCounter(), game.safeCellsLeft(), game.firstOpening(),
            game.lost(), game.won(),         random.draws()};
  }
  // The move at (column, row) refused, and nothing changed nor told.
  void ExpectNothingFrom(field::MoveKind kind, Coordinate column, Coordinate row) {
    SCOPED_TRACE(::testing::Message() << Name(kind) << " at " << column << ", " << row);
    const Snapshot was = Take();
    const std::vector<std::string> picture = Picture(grid, width, height);
    painter.told.clear();
    EXPECT_FALSE(game.ChordReady(column, row));
    EXPECT_FALSE(game.Apply(painter, {kind, column, row}));
    EXPECT_EQ(Picture(grid, width, height), picture);
    EXPECT_EQ(grid.cells(), was.fenced.grid.cells()) << "a cell of the grid off the field";
    EXPECT_EQ(fenced->before, was.fenced.before) << "a byte before the grid";
    EXPECT_EQ(fenced->after, was.fenced.after) << "a byte after the grid";
    EXPECT_EQ(game.mineCounter(), was.counter);
    EXPECT_EQ(game.safeCellsLeft(), was.safeCellsLeft);
    EXPECT_EQ(game.firstOpening(), was.firstOpening);
    EXPECT_EQ(game.lost(), was.lost);
    EXPECT_EQ(game.won(), was.won);
    EXPECT_EQ(random.draws(), was.draws) << "a layout";
    EXPECT_EQ(painter.told, std::vector<std::string>{});
  }
  void Fence(std::uint8_t code) {
    fenced->before.fill(code);
    fenced->after.fill(code);
  }

  std::unique_ptr<FencedGrid> fenced = std::make_unique<FencedGrid>();
  field::Minefield& grid = fenced->grid;
  seeded::SeededDraws random;
  field::Game game{grid, random};
  TellingPainter painter{grid};
  std::uint8_t width = 8;
  std::uint8_t height = 8;
};

constexpr field::MoveKind kEveryKind[] = {field::MoveKind::kOpen, field::MoveKind::kFlag,
                                          field::MoveKind::kChord};

// Two mines, one flagged; every safe cell is open but the 2 at (1, 2) on the left edge,
// beside the flag and the hidden mine: a move from off the field that reached it would win,
// one that reached the mine would lose, and a chord from column 0 next to the flag would
// reach both. Every cell off the field, in the grid and in its fences, holds one code of
// each state in turn, so a move there would have something to open, flag or chord.
TEST_F(OutOfFieldTest, AMoveOffTheFieldChangesNothing) {
  const std::vector<std::string> oneSafeCellLeft = {"MaOOO", "2bOOO", "*aOOO"};
  const struct {
    const char* name;
    std::uint8_t code;
  } fills[] = {{"hidden empty", 0}, {"hidden mine", 9}, {"opened 1", 11}, {"flagged empty", 20}};
  for (const auto& fill : fills) {
    SCOPED_TRACE(fill.name);
    for (const field::MoveKind kind : kEveryKind) {
      for (const auto& [column, row] : CellsOffTheField(5, 3)) {
        Fence(fill.code);
        field_picture::Lay(grid, oneSafeCellLeft, fill.code, width, height);
        game.Adopt(width, height);
        ASSERT_EQ(game.safeCellsLeft(), 1);
        ASSERT_EQ(game.mineCounter(), 1);
        ExpectNothingFrom(kind, column, row);
      }
    }
  }
}

// Before the first opening nothing off the field lays the field out, opens it or flags it.
TEST_F(OutOfFieldTest, BeforeTheFirstOpeningAMoveOffTheFieldChangesNothing) {
  random.Seed(11);
  for (const field::MoveKind kind : kEveryKind) {
    for (const auto& [column, row] : CellsOffTheField(8, 8)) {
      Fence(0);
      game.Start(8, 8, 10);
      ExpectNothingFrom(kind, column, row);
      ASSERT_TRUE(game.firstOpening());
    }
  }
}

}  // namespace
