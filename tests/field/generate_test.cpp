#include "field/generate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

#include "field/minefield.h"
#include "field/random_source.h"
#include "tests/support/seeded_draws.h"

namespace {

using field::CELL_MINE;
using field::Minefield;
using seeded::SeededDraws;

int MinesIn(const Minefield& f, int width, int height) {
  int mines = 0;
  field::ForEachCell(width, height, [&](int c, int r) { mines += f(c, r) == CELL_MINE; });
  return mines;
}

int RealNeighbourMines(const Minefield& f, int column, int row, int width, int height) {
  int mines = 0;
  for (int c = column - 1; c <= column + 1; ++c) {
    for (int r = row - 1; r <= row + 1; ++r) {
      if ((c != column || r != row) && c >= 1 && c <= width && r >= 1 && r <= height) {
        mines += f(c, r) == CELL_MINE;
      }
    }
  }
  return mines;
}

// Every cell of the block hidden, mines 9, the others their true count.
void ExpectConsistentBlock(const Minefield& f, int width, int height) {
  field::ForEachCell(width, height, [&](int c, int r) {
    const std::uint8_t code = f(c, r);
    if (code == CELL_MINE) return;
    ASSERT_LE(code, 8) << "cell (" << c << ", " << r << ")";
    ASSERT_EQ(code, RealNeighbourMines(f, c, r, width, height))
        << "cell (" << c << ", " << r << ")";
    const bool edgeColumn = c == 1 || c == width;
    const bool edgeRow = r == 1 || r == height;
    if (edgeColumn && edgeRow) {
      ASSERT_LE(code, 3);
    } else if (edgeColumn || edgeRow) {
      ASSERT_LE(code, 5);
    }
  });
}

class GenerateFieldTest : public ::testing::Test {
 protected:
  void At(int n) { random.Seed(static_cast<std::uint32_t>(n)); }
  // Fills the whole grid, block included, with one code.
  void FillGrid(std::uint8_t code) {
    for (int c = 1; c <= field::kGridSide; ++c) {
      for (int r = 1; r <= field::kGridSide; ++r) grid(c, r) = code;
    }
  }

  SeededDraws random;
  Minefield grid;
};

TEST_F(GenerateFieldTest, PlacesExactlyTheMineCountAndNoneForZeroOrLess) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{8, 8}, Size{5, 3}, Size{1, 1}}) {
    const int cells = size.width * size.height;
    for (int mines = -3; mines <= cells; ++mines) {
      At(mines + 100);
      FillGrid(29);
      field::GenerateField(grid, size.width, size.height, static_cast<std::int16_t>(mines), 0, 0,
                           random);
      EXPECT_EQ(MinesIn(grid, size.width, size.height), mines < 0 ? 0 : mines)
          << size.width << "x" << size.height << " with " << mines;
      ExpectConsistentBlock(grid, size.width, size.height);
    }
  }
}

TEST_F(GenerateFieldTest, CountsSeeOnlyTheBlockAndLeaveTheRestOfTheGridAlone) {
  // Old mines just outside the block must not be counted, nor changed.
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{8, 8}, Size{40, 40}, Size{13, 9}, Size{9, 17}}) {
    for (int n = 0; n < 40; ++n) {
      FillGrid(CELL_MINE);
      for (int c = 1; c <= field::kGridSide; ++c) grid(c, field::kGridSide) = 29;
      At(n * 37);
      const auto mines = static_cast<std::int16_t>(size.width * size.height / 5 + n);
      field::GenerateField(grid, size.width, size.height, mines, 0, 0, random);
      ASSERT_EQ(MinesIn(grid, size.width, size.height), mines);
      ExpectConsistentBlock(grid, size.width, size.height);
      for (int c = 1; c <= field::kGridSide; ++c) {
        for (int r = 1; r <= field::kGridSide; ++r) {
          if (c <= size.width && r <= size.height) continue;
          ASSERT_EQ(grid(c, r), r == field::kGridSide ? 29 : CELL_MINE)
              << "outside cell (" << c << ", " << r << ")";
        }
      }
    }
  }
}

TEST_F(GenerateFieldTest, OverwritesFlagsAndOpenedCells) {
  for (const std::uint8_t old : {10, 14, 19, 20, 25, 29}) {
    FillGrid(old);
    At(old);
    field::GenerateField(grid, 8, 8, 10, 4, 4, random);
    EXPECT_EQ(MinesIn(grid, 8, 8), 10) << "old code " << int{old};
    ExpectConsistentBlock(grid, 8, 8);
    EXPECT_EQ(grid(9, 1), old);
  }
}

TEST_F(GenerateFieldTest, SameSeedGivesTheSameLayoutOtherSeedsOtherLayouts) {
  // Reseeding on every call: two calls with one seed agree, whatever was drawn in between.
  std::set<std::vector<std::uint8_t>> layouts;
  for (int n = 0; n < 50; ++n) {
    At(n);
    field::GenerateField(grid, 16, 16, 40, 0, 0, random);
    const auto first = grid.cells();
    random.Below(7);
    field::GenerateField(grid, 16, 16, 40, 0, 0, random);
    ASSERT_EQ(grid.cells(), first) << "seed " << n;
    layouts.insert(std::vector<std::uint8_t>(first.begin(), first.end()));
  }
  EXPECT_EQ(layouts.size(), 50u);
}

TEST_F(GenerateFieldTest, AMineCanEndUpInEveryCell) {
  // One mine starts at (1, 1); the exchanges must be able to carry it anywhere, so both
  // the column and the row of a partner range over the whole block.
  constexpr int kWidth = 9, kHeight = 7;
  std::array<std::array<int, kHeight + 1>, kWidth + 1> hits{};
  for (int n = 0; n < 3000; ++n) {
    At(n);
    field::GenerateField(grid, kWidth, kHeight, 1, 0, 0, random);
    field::ForEachCell(kWidth, kHeight,
                       [&](int c, int r) { hits[c][r] += grid(c, r) == CELL_MINE; });
  }
  field::ForEachCell(kWidth, kHeight, [&](int c, int r) {
    EXPECT_GT(hits[c][r], 0) << "the mine never reached (" << c << ", " << r << ")";
  });
}

TEST_F(GenerateFieldTest, ProtectedCellNeverHoldsAMine) {
  struct Case {
    int width, height;
    std::int16_t mines;
    std::uint8_t column, row;
  };
  const Case cases[] = {
      {8, 8, 10, 1, 1}, {8, 8, 10, 8, 8},      {8, 8, 62, 1, 1},   {8, 8, 62, 5, 3},
      {8, 8, 62, 8, 8}, {40, 40, 1598, 40, 1}, {13, 9, 100, 7, 9}, {13, 9, 20, 13, 5},
  };
  for (const Case& k : cases) {
    for (int n = 0; n < 200; ++n) {
      At(n);
      field::GenerateField(grid, k.width, k.height, k.mines, k.column, k.row, random);
      ASSERT_NE(grid(k.column, k.row), CELL_MINE)
          << k.width << "x" << k.height << " (" << int{k.column} << ", " << int{k.row} << ") seed "
          << n;
      ASSERT_EQ(MinesIn(grid, k.width, k.height), k.mines);
      ExpectConsistentBlock(grid, k.width, k.height);
    }
  }
}

TEST_F(GenerateFieldTest, ProtectionMovesOnlyTheClickedCellsMine) {
  // Against the unprotected layout of the same time: unchanged when the cell was free,
  // otherwise exactly the clicked cell and one other cell swap contents.
  constexpr int kSide = 8;
  constexpr std::int16_t kMines = 32;
  int moved = 0, untouched = 0;
  for (int n = 0; n < 200; ++n) {
    At(n);
    field::GenerateField(grid, kSide, kSide, kMines, 0, 0, random);
    const Minefield plain = grid;
    field::GenerateField(grid, kSide, kSide, kMines, 3, 6, random);
    std::vector<std::pair<int, int>> changed;
    field::ForEachCell(kSide, kSide, [&](int c, int r) {
      if ((plain(c, r) == CELL_MINE) != (grid(c, r) == CELL_MINE)) changed.emplace_back(c, r);
    });
    if (plain(3, 6) != CELL_MINE) {
      ++untouched;
      ASSERT_EQ(grid.cells(), plain.cells()) << "seed " << n;
    } else {
      ++moved;
      ASSERT_EQ(changed.size(), 2u) << "seed " << n;
      ASSERT_TRUE(changed[0] == std::make_pair(3, 6) || changed[1] == std::make_pair(3, 6));
    }
  }
  EXPECT_GT(moved, 0);
  EXPECT_GT(untouched, 0);
}

TEST_F(GenerateFieldTest, ProtectsOnlyWhenBothCoordinatesAreGiven) {
  // A layout with a mine at (3, 6), then the same time with only one coordinate given.
  // Mines all round the block, so a protection that looked at row 0 would find one.
  FillGrid(CELL_MINE);
  int n = 0;
  do {
    At(++n);
    field::GenerateField(grid, 8, 8, 32, 0, 0, random);
  } while (grid(3, 6) != CELL_MINE);
  const Minefield plain = grid;
  struct Click {
    std::uint8_t column, row;
  };
  for (const Click click : {Click{3, 0}, Click{0, 6}}) {
    field::GenerateField(grid, 8, 8, 32, click.column, click.row, random);
    EXPECT_EQ(grid.cells(), plain.cells())
        << "click (" << int{click.column} << ", " << int{click.row} << ")";
  }
}

TEST_F(GenerateFieldTest, DrawsTwicePerCellThenOnlyToMoveAMine) {
  constexpr int kWidth = 10, kHeight = 9;
  constexpr std::uint64_t kShuffleDraws = 2 * kWidth * kHeight;
  int extra = 0;
  for (int n = 0; n < 100; ++n) {
    At(n);
    std::uint64_t before = random.draws();
    field::GenerateField(grid, kWidth, kHeight, 45, 0, 0, random);
    ASSERT_EQ(random.draws() - before, kShuffleDraws);
    const bool clickedMine = grid(2, 8) == CELL_MINE;

    before = random.draws();
    field::GenerateField(grid, kWidth, kHeight, 45, 2, 8, random);
    const std::uint64_t draws = random.draws() - before;
    if (clickedMine) {
      // Whole cells only, at least one.
      ASSERT_GT(draws, kShuffleDraws);
      ASSERT_EQ((draws - kShuffleDraws) % 2, 0u);
      ++extra;
    } else {
      ASSERT_EQ(draws, kShuffleDraws);
    }

    before = random.draws();
    field::GenerateField(grid, kWidth, kHeight, 0, 2, 8, random);
    ASSERT_EQ(random.draws() - before, kShuffleDraws);
  }
  EXPECT_GT(extra, 0);
}

// The random source answers with a fixed run of draws, each made with the bound it expects.
class ScriptedDraws final : public field::RandomSource {
 public:
  struct Draw {
    int bound;
    int value;
  };
  explicit ScriptedDraws(std::vector<Draw> draws) : draws_(std::move(draws)) {}
  void Reseed() override {}
  int Below(int bound) override {
    if (used_ >= draws_.size()) {
      ADD_FAILURE() << "draw " << used_ + 1 << " is one more than the script holds";
      return 0;
    }
    const Draw d = draws_[used_++];
    EXPECT_EQ(bound, d.bound) << "bound of draw " << used_;
    return d.value;
  }
  std::size_t used() const { return used_; }

 private:
  std::vector<Draw> draws_;
  std::size_t used_ = 0;
};

// A 3 x 2 block with 2 mines, worked by hand. Fill: (1, 1) and (1, 2). The shuffle visits
// (1, 1), (1, 2), (2, 1), (2, 2), (3, 1), (3, 2), each drawing a column (bound 3) then a row
// (bound 2), and exchanges with that partner:
//   (1, 1) <-> (3, 2)   mines (1, 2), (3, 2)
//   (1, 2) <-> (2, 1)   mines (2, 1), (3, 2)
//   (2, 1) <-> (1, 1)   mines (1, 1), (3, 2)   a partner already visited
//   (2, 2) <-> (2, 2)   nothing                the cell itself
//   (3, 1) <-> (3, 1)   nothing
//   (3, 2) <-> (2, 1)   mines (1, 1), (2, 1)
// Opening (2, 1), a mine, draws cells until one holds no mine: (1, 1) and (2, 1) do, (3, 2)
// does not; the mine moves there. The counts then give the rows "9 2 1" and "1 2 9".
// Without a protected cell the layout stays "9 9 1" over "2 2 1".
TEST_F(GenerateFieldTest, FollowsTheDrawsOfFillShuffleAndProtection) {
  const std::vector<ScriptedDraws::Draw> shuffle = {{3, 2}, {2, 1}, {3, 1}, {2, 0}, {3, 0}, {2, 0},
                                                    {3, 1}, {2, 1}, {3, 2}, {2, 0}, {3, 1}, {2, 0}};
  const std::vector<ScriptedDraws::Draw> protect = {{3, 0}, {2, 0}, {3, 1}, {2, 0}, {3, 2}, {2, 1}};
  const struct {
    const char* name;
    std::uint8_t column, row;
    bool protects;
    std::array<std::array<int, 3>, 2> rows;
  } cases[] = {
      {"first opening on (2, 1)", 2, 1, true, {{{9, 2, 1}, {1, 2, 9}}}},
      {"no protected cell", 0, 0, false, {{{9, 9, 1}, {2, 2, 1}}}},
      {"first opening on (3, 1), no mine there", 3, 1, false, {{{9, 9, 1}, {2, 2, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FillGrid(CELL_MINE);  // outside the block: old mines, never counted, never touched
    std::vector<ScriptedDraws::Draw> draws = shuffle;
    if (c.protects) draws.insert(draws.end(), protect.begin(), protect.end());
    ScriptedDraws script(draws);
    field::GenerateField(grid, 3, 2, 2, c.column, c.row, script);
    EXPECT_EQ(script.used(), draws.size()) << "every draw of the script was made";
    for (int r = 1; r <= 2; ++r)
      for (int col = 1; col <= 3; ++col)
        EXPECT_EQ(grid(col, r), c.rows[r - 1][col - 1]) << "cell (" << col << ", " << r << ")";
    EXPECT_EQ(grid(4, 1), CELL_MINE);
    EXPECT_EQ(grid(1, 3), CELL_MINE);
  }
}

}  // namespace
