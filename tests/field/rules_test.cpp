#include "field/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "field/generate.h"
#include "field/minefield.h"
#include "platform/scripted/scripted_host.h"

namespace {

using field::Minefield;

// A field from a picture, one text line a row, one character a cell:
//   '0'..'8' hidden count   '*' hidden mine     'O' opened empty   '1'.. opened as 'a'..'h'
//   'F' flagged empty       'L' flagged 1       'M' flagged mine   'X' opened mine
std::uint8_t CodeOf(char ch) {
  if (ch >= '0' && ch <= '8') return static_cast<std::uint8_t>(ch - '0');
  if (ch >= 'a' && ch <= 'h') return static_cast<std::uint8_t>(11 + (ch - 'a'));
  switch (ch) {
    case '*': return 9;
    case 'O': return 10;
    case 'X': return 19;
    case 'F': return 20;
    case 'L': return 21;
    case 'M': return 29;
  }
  ADD_FAILURE() << "bad picture character " << ch;
  return 0;
}

std::vector<std::string> Picture(const Minefield& f, int width, int height) {
  std::vector<std::string> rows;
  for (int r = 1; r <= height; ++r) {
    std::string line;
    for (int c = 1; c <= width; ++c) {
      const std::uint8_t code = f(c, r);
      if (code <= 8) line += static_cast<char>('0' + code);
      else if (code >= 11 && code <= 18) line += static_cast<char>('a' + code - 11);
      else if (code == 9) line += '*';
      else if (code == 10) line += 'O';
      else if (code == 19) line += 'X';
      else if (code == 20) line += 'F';
      else if (code == 21) line += 'L';
      else if (code == 29) line += 'M';
      else line += '?';
    }
    rows.push_back(line);
  }
  return rows;
}

class RulesTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kLeft = 0;
  static constexpr std::int16_t kTop = 0;

  RulesTest() { sm.machine.InitGraph(); }

  // Lays the picture into the grid; every other cell of the grid holds `outside`.
  void Lay(const std::vector<std::string>& rows, std::uint8_t outside = 10) {
    for (int c = 1; c <= field::kMaxSide; ++c) {
      for (int r = 1; r <= field::kMaxSide; ++r) grid(c, r) = outside;
    }
    height = static_cast<std::uint8_t>(rows.size());
    width = static_cast<std::uint8_t>(rows[0].size());
    for (int r = 1; r <= height; ++r) {
      for (int c = 1; c <= width; ++c) grid(c, r) = CodeOf(rows[r - 1][c - 1]);
    }
  }
  std::vector<std::string> Now() const { return Picture(grid, width, height); }

  // Black screen again, so only what follows reads as painted.
  void Blank() {
    sm.screen().setfillstyle(1, 0);
    sm.screen().bar(0, 0, 639, 479);
  }
  int Pixel(int x, int y) { return sm.screen().getpixel(x, y); }
  // The cell's top-left inner pixel: still black when never painted, light grey once
  // painted opened, white on the raised bevel of a hidden or flagged cell.
  int CellMark(int column, int row) {
    return Pixel(kLeft + 17 * column - 1 + 1, kTop + 17 * row + 62 + 1);
  }
  bool PaintedOpened(int column, int row) { return CellMark(column, row) == 7; }
  bool Unpainted(int column, int row) { return CellMark(column, row) == 0; }
  // A pixel of the flag's light blue cloth.
  bool PaintedFlag(int column, int row) {
    return Pixel(kLeft + 17 * column - 1 + 3, kTop + 17 * row + 62 + 3) == 9;
  }
  // Opened cells of the picture painted opened, every other cell untouched on the screen.
  void ExpectPaintedExactly(const std::vector<std::string>& before) {
    for (int r = 1; r <= height; ++r) {
      for (int c = 1; c <= width; ++c) {
        if (field::IsOpened(grid(c, r)) && !field::IsOpened(CodeOf(before[r - 1][c - 1]))) {
          EXPECT_TRUE(PaintedOpened(c, r)) << "cell (" << c << ", " << r << ") not painted";
        } else {
          EXPECT_TRUE(Unpainted(c, r)) << "cell (" << c << ", " << r << ") painted";
        }
      }
    }
  }

  platform::ScriptedMachine sm;
  Minefield grid;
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
  const auto version = sm.screen().version();
  EXPECT_EQ(field::CascadeOpen(grid, kLeft, kTop, width, height, safe), 1);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(safe, 100);
  EXPECT_EQ(sm.screen().version(), version);
}

TEST_F(RulesTest, CascadeStopsAtNumbersAndFlagsAndPassesOnOnceUnflagged) {
  const std::vector<std::string> before = {
      "11111111",
      "O00F0000",
      "11111111",
  };
  Lay(before);
  field::CascadeOpen(grid, kLeft, kTop, width, height, safe);
  const std::vector<std::string> blocked = {
      "aaaa1111",
      "OOOF0000",
      "aaaa1111",
  };
  EXPECT_EQ(Now(), blocked);
  EXPECT_EQ(safe, 100 - 10);
  ExpectPaintedExactly(before);

  // Unflagged later: the next cascade, wherever it was started, goes through. The cell opens
  // in column 4 and passes on to the later columns within the same sweep.
  grid(4, 2) -= field::FLAGGED;
  Blank();
  EXPECT_EQ(field::CascadeOpen(grid, kLeft, kTop, width, height, safe), 2);
  const std::vector<std::string> through = {
      "aaaaaaaa",
      "OOOOOOOO",
      "aaaaaaaa",
  };
  EXPECT_EQ(Now(), through);
  EXPECT_EQ(safe, 100 - 23);
  ExpectPaintedExactly(blocked);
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
    Blank();
    safe = 100;
    EXPECT_EQ(field::CascadeOpen(grid, kLeft, kTop, width, height, safe), 2);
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
    ExpectPaintedExactly(before);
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
  EXPECT_EQ(field::CascadeOpen(grid, kLeft, kTop, width, height, safe), 2);
  EXPECT_EQ(Now(), all);
  EXPECT_EQ(safe, 100 - 16);

  // Entered at its top-right cell, each sweep gets back one column: three, then the last.
  Lay({"000O1", "00011", "00111", "01111"});
  safe = 100;
  EXPECT_EQ(field::CascadeOpen(grid, kLeft, kTop, width, height, safe), 4);
  EXPECT_EQ(Now(), all);
  EXPECT_EQ(safe, 100 - 16);
}

TEST_F(RulesTest, CascadeOnGeneratedFieldsOpensExactlyTheRegionAndItsRim) {
  // Against a plain flood fill from the opened cell.
  constexpr int kWidth = 16, kHeight = 12;
  for (int n = 0; n < 40; ++n) {
    sm.host.SetTime({8, 0, static_cast<std::uint8_t>(n % 60), static_cast<std::uint8_t>(n)});
    field::GenerateField(grid, kWidth, kHeight, 30, 8, 6);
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
    Blank();
    grid(sc, sr) += field::REVEALED;
    safe = 500;
    field::CascadeOpen(grid, kLeft, kTop, width, height, safe);
    ASSERT_EQ(safe, 500 - expectedOpened) << "time " << n;
    field::ForEachCell(kWidth, kHeight, [&](int c, int r) {
      ASSERT_EQ(field::IsOpened(grid(c, r)), open[c][r]) << "cell (" << c << ", " << r << ")";
      ASSERT_NE(grid(c, r), 19);
      if (!open[c][r]) {
        ASSERT_TRUE(Unpainted(c, r));
      } else if (c != sc || r != sr) {
        ASSERT_TRUE(PaintedOpened(c, r));
      }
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
  field::ChordOpen(grid, kLeft, kTop, 2, 2, width, height, hitColumn, hitRow, safe);
  EXPECT_EQ(Now(), (std::vector<std::string>{"Faa", "aaa", "aXa"}));
  EXPECT_EQ(hitColumn, 2);
  EXPECT_EQ(hitRow, 3);
  EXPECT_EQ(safe, 100 - 6);
  ExpectPaintedExactly(before);

  field::RevealAllMines(grid, kLeft, kTop, width, height);
  EXPECT_EQ(grid(1, 1), 20);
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
    field::ChordOpen(grid, kLeft, kTop, 2, 2, width, height, hitColumn, hitRow, safe);
    EXPECT_EQ(hitColumn, k.column) << k.before[0];
    EXPECT_EQ(hitRow, k.row) << k.before[0];
    EXPECT_EQ(safe, 100 - 6);
    field::ForEachCell(3, 3, [&](int c, int r) { EXPECT_TRUE(field::IsOpened(grid(c, r))); });
  }
}

TEST_F(RulesTest, ChordOnABlockWithNothingHiddenChangesNothing) {
  const std::vector<std::string> before = {
      "aMF0",
      "bcO0",
      "LXa0",
  };
  Lay(before);
  const auto version = sm.screen().version();
  std::int16_t hitColumn = 5, hitRow = 5;
  field::ChordOpen(grid, kLeft, kTop, 2, 2, width, height, hitColumn, hitRow, safe);
  EXPECT_EQ(hitColumn, 0);
  EXPECT_EQ(hitRow, 0);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(safe, 100);
  EXPECT_EQ(sm.screen().version(), version);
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
  field::ChordOpen(grid, kLeft, kTop, 3, 3, width, height, hitColumn, hitRow, safe);
  EXPECT_EQ(Now(), (std::vector<std::string>{"000", "0OO", "0Oa"}));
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

TEST_F(RulesTest, RevealAllMinesOpensHiddenMinesOnlyAfterTheLostFace) {
  const std::vector<std::string> before = {
      "*1M2",
      "1X3F",
      "0a1*",
  };
  Lay(before, 9);
  field::RevealAllMines(grid, kLeft, kTop, width, height);
  EXPECT_EQ(Now(), (std::vector<std::string>{"X1M2", "1X3F", "0a1X"}));
  EXPECT_TRUE(PaintedOpened(1, 1));
  EXPECT_TRUE(PaintedOpened(4, 3));
  for (const auto& [c, r] : {std::pair{2, 2}, {3, 1}, {4, 2}, {2, 1}, {1, 3}}) {
    EXPECT_TRUE(Unpainted(c, r)) << "cell (" << c << ", " << r << ")";
  }
  EXPECT_EQ(grid(5, 1), 9);
}

TEST_F(RulesTest, RevealAllMinesWithEveryOtherMineFlaggedDrawsOnlyTheFace) {
  Lay({"M1", "1X"});
  const std::vector<std::uint8_t> before(sm.screen().pixels(), sm.screen().pixels() + 640 * 480);
  field::RevealAllMines(grid, kLeft, kTop, width, height);
  EXPECT_EQ(Now(), (std::vector<std::string>{"M1", "1X"}));
  // Every pixel that changed lies on the face button, and some did.
  const int cx = kLeft + (17 * width + 31) / 2;
  int changed = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (sm.screen().getpixel(x, y) == before[static_cast<std::size_t>(y * 640 + x)]) continue;
      ++changed;
      ASSERT_TRUE(x >= cx - 13 && x <= cx + 13 && y >= kTop + 41 && y <= kTop + 67)
          << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(changed, 0);
}

TEST_F(RulesTest, FlagAllMinesPaintsOnlyTheHiddenMines) {
  const std::vector<std::string> before = {
      "*1M2",
      "1F3*",
      "0a1X",
  };
  Lay(before, 9);
  const auto version = sm.screen().version();
  field::FlagAllMines(grid, kLeft, kTop, width, height);
  EXPECT_EQ(Now(), (std::vector<std::string>{"M1M2", "1F3M", "0a1X"}));
  EXPECT_NE(sm.screen().version(), version);
  EXPECT_TRUE(PaintedFlag(1, 1));
  EXPECT_TRUE(PaintedFlag(4, 2));
  for (const auto& [c, r] : {std::pair{3, 1}, {2, 2}, {4, 3}, {2, 1}, {2, 3}}) {
    EXPECT_TRUE(Unpainted(c, r)) << "cell (" << c << ", " << r << ")";
  }
  EXPECT_EQ(grid(5, 2), 9);
}

}  // namespace
