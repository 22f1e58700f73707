#include "field/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "field/generate.h"
#include "field/minefield.h"
#include "field/painter.h"
#include "tests/support/field_picture.h"
#include "tests/support/seeded_draws.h"

namespace {

using field::Minefield;
using field_picture::CodeOf;

// One change as the rules told it.
struct Told {
  int column, row, code;
  friend bool operator==(const Told&, const Told&) = default;
};

std::ostream& operator<<(std::ostream& os, const Told& t) {
  return os << "(" << t.column << ", " << t.row << ") = " << t.code;
}

// Writes down what the rules tell, and checks that each change is told the moment it is
// made: the told code is the cell's code, and no other cell has changed since the last call.
class RecordingPainter : public field::FieldPainter {
 public:
  explicit RecordingPainter(const Minefield& grid) : grid_(grid) {}

  void Start(std::uint8_t width, std::uint8_t height) {
    start_ = grid_;
    width_ = width;
    height_ = height;
    changes.clear();
    losses.clear();
  }

  void CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) override {
    changes.push_back(Told{column, row, code});
    EXPECT_EQ(grid_(column, row), code) << "told " << changes.back();
    int changed = 0;
    field::ForEachCell(width_, height_,
                       [&](int c, int r) { changed += grid_(c, r) != start_(c, r); });
    EXPECT_EQ(changed, static_cast<int>(changes.size()))
        << "cells changed untold at " << changes.back();
  }
  // The number of cell changes told before each loss.
  void GameLost() override { losses.push_back(changes.size()); }
  void GameWon() override { ADD_FAILURE() << "these rules never win a game"; }
  void CounterChanged(std::int16_t) override { ADD_FAILURE() << "these rules leave the counter"; }

  std::vector<Told> changes;
  std::vector<std::size_t> losses;

 private:
  const Minefield& grid_;
  Minefield start_;
  std::uint8_t width_ = 0;
  std::uint8_t height_ = 0;
};

class RulesTest : public ::testing::Test {
 protected:
  // Lays the picture into the grid; every other cell of the grid holds `outside`.
  void Lay(const std::vector<std::string>& rows, std::uint8_t outside = 10) {
    field_picture::Lay(grid, rows, outside, width, height);
    painter.Start(width, height);
  }
  std::vector<std::string> Now() const { return field_picture::Picture(grid, width, height); }

  // The cells whose code differs from the picture, in sweep order, with their codes now.
  std::vector<Told> ChangedInSweepOrder(const std::vector<std::string>& before) const {
    std::vector<Told> changed;
    field::ForEachCell(width, height, [&](int c, int r) {
      if (grid(c, r) != CodeOf(before[r - 1][c - 1])) changed.push_back(Told{c, r, grid(c, r)});
    });
    return changed;
  }
  // Every changed cell told once, in sweep order, and nothing else.
  void ExpectToldExactly(const std::vector<std::string>& before) {
    EXPECT_EQ(painter.changes, ChangedInSweepOrder(before));
  }
  // The sweep that told each cell, '.' for none: a told cell that comes before the one
  // told last in sweep order starts a new sweep.
  std::vector<std::string> SweepPicture() const {
    std::vector<std::string> rows(height, std::string(width, '.'));
    int sweep = 1;
    int last = -1;
    for (const Told& t : painter.changes) {
      const int at = (t.column - 1) * height + (t.row - 1);
      if (at <= last) ++sweep;
      last = at;
      rows[t.row - 1][t.column - 1] = static_cast<char>('0' + sweep);
    }
    return rows;
  }

  seeded::SeededDraws random;
  Minefield grid;
  RecordingPainter painter{grid};
  std::uint8_t width = 0;
  std::uint8_t height = 0;
  std::int16_t safe = 100;
};

// --- CascadeOpen ---------------------------------------------------------------------------

TEST_F(RulesTest, CascadeWithoutAnOpenedEmptyCellMakesOneSweepAndChangesNothing) {
  const std::vector<std::string> before = {
      "0000a000",
      "00000000",
      "000X000F",
      "0*00000h",
  };
  Lay(before);  // opened empty cells all round the block must not count
  EXPECT_EQ(field::CascadeOpen(grid, painter, width, height, safe), 1);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(safe, 100);
  EXPECT_TRUE(painter.changes.empty());
}

TEST_F(RulesTest, CascadeStopsAtNumbersAndFlagsAndPassesOnOnceUnflagged) {
  const std::vector<std::string> before = {
      "11111111",
      "O00F0000",
      "11111111",
  };
  Lay(before);
  field::CascadeOpen(grid, painter, width, height, safe);
  const std::vector<std::string> blocked = {
      "aaaa1111",
      "OOOF0000",
      "aaaa1111",
  };
  EXPECT_EQ(Now(), blocked);
  EXPECT_EQ(safe, 100 - 10);
  ExpectToldExactly(before);

  // Unflagged later: the next cascade, wherever it was started, goes through. The cell opens
  // in column 4 and passes on to the later columns within the same sweep.
  grid(4, 2) -= field::FLAGGED;
  painter.Start(width, height);
  EXPECT_EQ(field::CascadeOpen(grid, painter, width, height, safe), 2);
  const std::vector<std::string> through = {
      "aaaaaaaa",
      "OOOOOOOO",
      "aaaaaaaa",
  };
  EXPECT_EQ(Now(), through);
  EXPECT_EQ(safe, 100 - 23);
  ExpectToldExactly({"aaaa1111", "OOO00000", "aaaa1111"});
}

TEST_F(RulesTest, CascadeFromAnEdgeOrCornerOpensOnlyNeighboursInsideTheField) {
  // Opened empty cells all round the block: reading past an edge would open the edge cells.
  struct Case {
    int column, row;
  };
  for (const Case k : {Case{1, 1}, Case{8, 8}, Case{1, 8}, Case{8, 1}, Case{1, 4}, Case{5, 8}}) {
    SCOPED_TRACE(testing::Message() << "empty cell at (" << k.column << ", " << k.row << ")");
    std::vector<std::string> before(8, std::string(8, '1'));
    before[k.row - 1][k.column - 1] = 'O';
    Lay(before);
    safe = 100;
    EXPECT_EQ(field::CascadeOpen(grid, painter, width, height, safe), 2);
    std::vector<std::string> expected = before;
    int opened = 0;
    for (int c = k.column - 1; c <= k.column + 1; ++c) {
      for (int r = k.row - 1; r <= k.row + 1; ++r) {
        if (c >= 1 && c <= 8 && r >= 1 && r <= 8 && expected[r - 1][c - 1] == '1') {
          expected[r - 1][c - 1] = 'a';
          ++opened;
        }
      }
    }
    EXPECT_EQ(Now(), expected);
    EXPECT_EQ(safe, 100 - opened);
    ExpectToldExactly(before);
  }
}

TEST_F(RulesTest, CascadeSpreadsDownAndRightWithinOneSweepUpAndLeftOnlySweepBySweep) {
  const std::vector<std::string> all = {
      "OOOOa",
      "OOOaa",
      "OOaa1",
      "Oaa11",
  };
  // Entered at the top-left the region opens in the first sweep; the second finds nothing.
  Lay({"O0001", "00011", "00111", "01111"});
  EXPECT_EQ(field::CascadeOpen(grid, painter, width, height, safe), 2);
  EXPECT_EQ(Now(), all);
  EXPECT_EQ(safe, 100 - 16);
  EXPECT_EQ(painter.changes, ChangedInSweepOrder({"O0001", "00011", "00111", "01111"}));

  // Entered at its top-right cell, each sweep gets back one column: three, then the last.
  // The cells are told sweep by sweep, each sweep in sweep order.
  Lay({"000O1", "00011", "00111", "01111"});
  safe = 100;
  EXPECT_EQ(field::CascadeOpen(grid, painter, width, height, safe), 4);
  EXPECT_EQ(Now(), all);
  EXPECT_EQ(safe, 100 - 16);
  EXPECT_EQ(SweepPicture(), (std::vector<std::string>{
                                "321.1",
                                "32111",
                                "3211.",
                                "322..",
                            }));
}

TEST_F(RulesTest, CascadeOnGeneratedFieldsOpensExactlyTheRegionAndItsRim) {
  // Against a plain flood fill from the opened cell.
  constexpr int kWidth = 16, kHeight = 12;
  for (int n = 0; n < 40; ++n) {
    random.Seed(static_cast<std::uint32_t>(n));
    field::GenerateField(grid, kWidth, kHeight, 30, 8, 6, random);
    width = kWidth;
    height = kHeight;
    // The first empty cell in sweep order, opened by hand as the player would.
    int sc = 0, sr = 0;
    field::ForEachCell(kWidth, kHeight, [&](int c, int r) {
      if (sc == 0 && grid(c, r) == 0) sc = c, sr = r;
    });
    ASSERT_NE(sc, 0);
    std::vector<std::vector<bool>> open(kWidth + 2, std::vector<bool>(kHeight + 2, false));
    std::deque<std::pair<int, int>> todo{{sc, sr}};
    open[sc][sr] = true;
    int expectedOpened = 0;
    while (!todo.empty()) {
      const auto [c, r] = todo.front();
      todo.pop_front();
      if (grid(c, r) != 0) continue;
      field::ForEachAround(c, r, kWidth, kHeight, false, [&](int nc, int nr) {
        if (open[nc][nr]) return;
        open[nc][nr] = true;
        ++expectedOpened;
        todo.emplace_back(nc, nr);
      });
    }
    grid(sc, sr) += field::REVEALED;
    painter.Start(width, height);
    safe = 500;
    field::CascadeOpen(grid, painter, width, height, safe);
    ASSERT_EQ(safe, 500 - expectedOpened) << "time " << n;
    std::vector<std::vector<int>> told(kWidth + 2, std::vector<int>(kHeight + 2, 0));
    for (const Told& t : painter.changes) ++told[t.column][t.row];
    field::ForEachCell(kWidth, kHeight, [&](int c, int r) {
      ASSERT_EQ(field::IsOpened(grid(c, r)), open[c][r]) << "cell (" << c << ", " << r << ")";
      ASSERT_NE(grid(c, r), 19);
      ASSERT_EQ(told[c][r], open[c][r] && (c != sc || r != sr) ? 1 : 0)
          << "cell (" << c << ", " << r << ")";
    });
  }
}

// --- ChordOpen -----------------------------------------------------------------------------

TEST_F(RulesTest, ChordWithAWrongFlagOpensTheMineAndTheRestOfTheBlock) {
  const std::vector<std::string> before = {
      "F11",
      "1a1",
      "1*1",
  };
  Lay(before, 9);
  std::int16_t hitColumn = -1, hitRow = -1;
  field::ChordOpen(grid, painter, 2, 2, width, height, hitColumn, hitRow, safe);
  EXPECT_EQ(Now(), (std::vector<std::string>{"Faa", "aaa", "aXa"}));
  EXPECT_EQ(hitColumn, 2);
  EXPECT_EQ(hitRow, 3);
  EXPECT_EQ(safe, 100 - 6);
  ExpectToldExactly(before);
  EXPECT_TRUE(painter.losses.empty());

  field::RevealAllMines(grid, painter, width, height);
  EXPECT_EQ(grid(1, 1), 20);
  EXPECT_EQ(painter.losses, std::vector<std::size_t>{7});
  EXPECT_EQ(painter.changes.size(), 7u);
}

TEST_F(RulesTest, ChordReportsTheLastMineInVisitingOrder) {
  // Columns outer, rows inner: (1, 3) comes before (3, 1).
  struct Case {
    std::vector<std::string> before;
    std::int16_t column, row;
  };
  const Case cases[] = {
      {{"11*", "1b1", "*11"}, 3, 1},
      {{"*11", "1b1", "11*"}, 3, 3},
      {{"*1*", "1b1", "111"}, 3, 1},
      {{"*11", "*b1", "111"}, 1, 2},
  };
  for (const Case& k : cases) {
    Lay(k.before, 9);
    safe = 100;
    std::int16_t hitColumn = 0, hitRow = 0;
    field::ChordOpen(grid, painter, 2, 2, width, height, hitColumn, hitRow, safe);
    EXPECT_EQ(hitColumn, k.column) << k.before[0];
    EXPECT_EQ(hitRow, k.row) << k.before[0];
    EXPECT_EQ(safe, 100 - 6);
    field::ForEachCell(3, 3, [&](int c, int r) { EXPECT_TRUE(field::IsOpened(grid(c, r))); });
    ExpectToldExactly(k.before);
  }
}

TEST_F(RulesTest, ChordOnABlockWithNothingHiddenChangesNothing) {
  const std::vector<std::string> before = {
      "aMF0",
      "bcO0",
      "LXa0",
  };
  Lay(before);
  std::int16_t hitColumn = 5, hitRow = 5;
  field::ChordOpen(grid, painter, 2, 2, width, height, hitColumn, hitRow, safe);
  EXPECT_EQ(hitColumn, 0);
  EXPECT_EQ(hitRow, 0);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(safe, 100);
  EXPECT_TRUE(painter.changes.empty());
}

TEST_F(RulesTest, ChordInACornerOpensTheCentreTooAndStaysInside) {
  // The centre is part of the block: a hidden centre opens with the rest.
  const std::vector<std::string> before = {
      "000",
      "000",
      "001",
  };
  Lay(before, 9);  // mines all round: reading outside would report one
  std::int16_t hitColumn = 0, hitRow = 0;
  field::ChordOpen(grid, painter, 3, 3, width, height, hitColumn, hitRow, safe);
  EXPECT_EQ(Now(), (std::vector<std::string>{"000", "0OO", "0Oa"}));
  ExpectToldExactly(before);
  EXPECT_EQ(hitColumn, 0);
  EXPECT_EQ(hitRow, 0);
  EXPECT_EQ(safe, 100 - 4);
  EXPECT_EQ(grid(4, 4), 9);
}

// --- CountFlagsAround ----------------------------------------------------------------------

TEST_F(RulesTest, CountFlagsAroundCountsTheCentreAndOnlyCellsInside) {
  Lay({"MFL*", "Mb0*", "0O0X"}, 29);  // flags all round the block must not count
  struct Case {
    std::uint8_t column, row;
    std::int16_t flags;
  };
  const Case cases[] = {{1, 1, 3}, {2, 2, 4}, {4, 1, 1}, {1, 3, 1}, {4, 3, 0}, {3, 2, 2}};
  for (const Case& k : cases) {
    EXPECT_EQ(field::CountFlagsAround(grid, k.column, k.row, width, height), k.flags)
        << "(" << int{k.column} << ", " << int{k.row} << ")";
  }
  Lay({"MMM", "MMM", "MMM"});
  EXPECT_EQ(field::CountFlagsAround(grid, 2, 2, width, height), 9);
}

// --- RevealAllMines and FlagAllMines --------------------------------------------------------

TEST_F(RulesTest, RevealAllMinesOpensHiddenMinesOnlyAfterTellingTheLoss) {
  const std::vector<std::string> before = {
      "*1M2",
      "1X3F",
      "0a1*",
  };
  Lay(before, 9);
  field::RevealAllMines(grid, painter, width, height);
  EXPECT_EQ(Now(), (std::vector<std::string>{"X1M2", "1X3F", "0a1X"}));
  EXPECT_EQ(painter.losses, std::vector<std::size_t>{0});
  EXPECT_EQ(painter.changes, (std::vector<Told>{{1, 1, 19}, {4, 3, 19}}));
  EXPECT_EQ(grid(5, 1), 9);
}

TEST_F(RulesTest, RevealAllMinesWithEveryOtherMineFlaggedTellsOnlyTheLoss) {
  Lay({"M1", "1X"});
  field::RevealAllMines(grid, painter, width, height);
  EXPECT_EQ(Now(), (std::vector<std::string>{"M1", "1X"}));
  EXPECT_EQ(painter.losses, std::vector<std::size_t>{0});
  EXPECT_TRUE(painter.changes.empty());
}

TEST_F(RulesTest, FlagAllMinesFlagsOnlyTheHiddenMines) {
  const std::vector<std::string> before = {
      "*1M2",
      "1F3*",
      "0a1X",
  };
  Lay(before, 9);
  field::FlagAllMines(grid, painter, width, height);
  EXPECT_EQ(Now(), (std::vector<std::string>{"M1M2", "1F3M", "0a1X"}));
  EXPECT_EQ(painter.changes, (std::vector<Told>{{1, 1, 29}, {4, 2, 29}}));
  EXPECT_TRUE(painter.losses.empty());
  EXPECT_EQ(grid(5, 2), 9);
}

}  // namespace
