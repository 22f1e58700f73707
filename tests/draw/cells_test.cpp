/*
 * Paints single cells, whole boards and chord previews on a scripted screen and checks the
 * resulting looks pixel by pixel. A cell's code picks its look: 0 to 9 hidden, 10 opened and
 * empty, 11 to 18 a digit, 19 a mine, 20 to 29 flagged. The single-cell tests settle those looks
 * first, and the board and preview tests then tell cells apart by a few tell-tale pixels or by
 * snapshots. Line style and colour persist on the screen between cells, so some tests depend on
 * the order in which cells are drawn.
 */
#include "draw/cells.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "tests/draw/paint_checks.h"
#include "tests/support/pixel_check.h"

namespace {

using drawtest::Box;
using drawtest::InkBox;
using drawtest::SameBlock;
using drawtest::Shifted;
using drawtest::Snapshot;
using test_support::CountColour;
using test_support::RegionIs;

constexpr int kBlack = 0, kBlue = 1, kRed = 4, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9,
              kWhite = 15;
// Fills the screen before painting and appears in none of the looks, so it marks pixels that no
// call has touched.
constexpr int kUnused = 5;
constexpr std::int16_t kLeft = 250, kTop = 10;  // the default window

// Top-left corner of cell (column, row) in the default window.
int CellX(int column) { return kLeft + 17 * column - 1; }
// Columns and rows count from 1 and repeat every 17 pixels. Cell (1, 1) starts at 250 + 17 - 1 =
// 266 and 10 + 17 + 62 = 89.
int CellY(int row) { return kTop + 17 * row + 62; }

class CellPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    sm.machine.InitGraph();
    Screen().setfillstyle(platform::SOLID_FILL, kUnused);
    Screen().bar(0, 0, 639, 479);
  }
  platform::Surface& Screen() { return sm.Screen(); }
  int Pixel(int x, int y) { return Screen().getpixel(x, y); }
  int HideCounter() { return sm.machine.mouse().hideCounter(); }
  // Whether cells (a) and (b) look the same, border lines included.
  bool SameCell(int ac, int ar, int bc, int br) {
    // A cell is a 16 by 16 face plus one border line at the right and one at the bottom, which
    // makes 17 by 17.
    return SameBlock(Screen(), CellX(ac), CellY(ar), CellX(bc), CellY(br), 17, 17);
  }
  // Paints one cell straight from its code without any minefield, at a fixed window place. The
  // casts let tests pass plain loop counters.
  void Cell(int column, int row, int code) {
    draw::DrawCell(layout::WindowLayout(kLeft, kTop, 40, 40), static_cast<std::uint8_t>(column),
                   static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(code));
  }

  platform::ScriptedMachine sm;
};

// The bevel is one pixel deep and its top-right and bottom-left corners are dark. The last four
// checks look one pixel outside each side, where a neighbouring cell's pixels would be.
TEST_F(CellPaint, HiddenCellIsRaisedWithSolidBlackRightAndBottomBorders) {
  Cell(1, 1, 0);  // spans 266..282 by 89..105
  EXPECT_EQ(Pixel(266, 89), kWhite);
  EXPECT_EQ(Pixel(281, 89), kDarkGrey);
  EXPECT_EQ(Pixel(266, 104), kDarkGrey);
  EXPECT_EQ(Pixel(281, 104), kDarkGrey);
  EXPECT_TRUE(RegionIs(Screen(), 267, 90, 280, 103, kLightGrey));
  EXPECT_TRUE(RegionIs(Screen(), 282, 89, 282, 105, kBlack));
  EXPECT_TRUE(RegionIs(Screen(), 266, 105, 282, 105, kBlack));
  EXPECT_EQ(Pixel(265, 89), kUnused);
  EXPECT_EQ(Pixel(266, 88), kUnused);
  EXPECT_EQ(Pixel(283, 89), kUnused);
  EXPECT_EQ(Pixel(266, 106), kUnused);
}

TEST_F(CellPaint, CodesWithTheSameLookPaintAlike) {
  // Every hidden code looks like 0, every flagged one like 20 whatever lies beneath.
  for (int code = 0; code <= 9; ++code) Cell(code + 1, 1, code);
  // Code 20 lands in column 1 and code 29 in column 10, so each column of row 2 holds the flagged
  // version of the hidden code above it.
  for (int code = 20; code <= 29; ++code) Cell(code - 19, 2, code);
  for (int column = 2; column <= 10; ++column) {
    EXPECT_TRUE(SameCell(column, 1, 1, 1)) << "hidden code " << column - 1;
    EXPECT_TRUE(SameCell(column, 2, 1, 2)) << "flagged code " << column + 19;
  }
  // Also guards the loop: if nothing had been painted, all cells would look alike and only this
  // check would fail.
  EXPECT_FALSE(SameCell(1, 1, 1, 2));
}

// The cloth is a 5 by 5 square split along a diagonal. a + b <= 6 holds for 5 + 4 + 3 + 2 + 1 = 15
// pixels, which leaves 10 red ones. Counting over the whole cell shows that neither colour appears
// elsewhere.
TEST_F(CellPaint, FlaggedCellShowsTheSplitClothPoleAndFootOverTheHiddenLook) {
  Cell(1, 1, 0);
  Cell(2, 1, 20);
  const int x = CellX(2) + 2, y = CellY(1) + 2;  // the flag's reference point
  for (int a = 1; a <= 5; ++a)
    for (int b = 1; b <= 5; ++b)
      EXPECT_EQ(Pixel(x + a, y + b), a + b <= 6 ? kLightBlue : kRed) << a << "," << b;
  EXPECT_EQ(CountColour(Screen(), CellX(2), CellY(1), CellX(2) + 16, CellY(1) + 16, kLightBlue),
            15);
  EXPECT_EQ(CountColour(Screen(), CellX(2), CellY(1), CellX(2) + 16, CellY(1) + 16, kRed), 10);
  EXPECT_TRUE(RegionIs(Screen(), x + 6, y + 1, x + 6, y + 9, kBlack)) << "pole";
  EXPECT_TRUE(RegionIs(Screen(), x + 4, y + 10, x + 8, y + 10, kBlack)) << "foot";
  EXPECT_TRUE(RegionIs(Screen(), x + 3, y + 11, x + 9, y + 11, kBlack)) << "foot";
  EXPECT_EQ(Pixel(x + 3, y + 10), kLightGrey);
  EXPECT_EQ(Pixel(x + 10, y + 11), kLightGrey);
  // Outside the flag the cell is the hidden one.
  EXPECT_EQ(Pixel(CellX(2), CellY(1)), kWhite);
  // The foot ends 11 pixels from the cell's left edge, so the strip from 13 to 16, borders
  // included, must match the plain hidden cell.
  EXPECT_TRUE(SameBlock(Screen(), CellX(1) + 13, CellY(1), CellX(2) + 13, CellY(1), 4, 17));
}

// A dotted line over 17 pixels has 8 or 9 black ones, depending on where the pattern starts, and
// both are accepted.
TEST_F(CellPaint, OpenedEmptyCellIsFlatWithDottedBorders) {
  Cell(1, 1, 10);
  EXPECT_TRUE(RegionIs(Screen(), 266, 89, 281, 104, kLightGrey));
  const int rightBlack = CountColour(Screen(), 282, 89, 282, 105, kBlack);
  const int bottomBlack = CountColour(Screen(), 266, 105, 282, 105, kBlack);
  EXPECT_GE(rightBlack, 8);
  EXPECT_LE(rightBlack, 9);
  EXPECT_GE(bottomBlack, 8);
  EXPECT_LE(bottomBlack, 9);
  // Compares each row with the next down to 104 and leaves out the corner at 105, which the right
  // and bottom borders share.
  for (int y = 89; y < 104; ++y)
    EXPECT_NE(Pixel(282, y), Pixel(282, y + 1)) << "the border alternates at row " << y;
  // The gaps between the dots must be painted grey, not left showing what was there before.
  EXPECT_EQ(CountColour(Screen(), 282, 89, 282, 104, kLightGrey) +
                CountColour(Screen(), 282, 89, 282, 104, kBlack),
            16);
}

// Code 10 + digit shows the digit, so 3 is code 13. The glyph's ink sits at a fixed offset of (4,
// 5) from the cell's corner. The colour count covers the 16 by 16 face, 256 pixels, without the
// dotted borders.
TEST_F(CellPaint, OpenedNumberShowsItsBlueDigitOverTheOpenedLook) {
  for (int digit = 1; digit <= 8; ++digit) {
    SCOPED_TRACE(digit);
    const Box glyph = drawtest::TextInk(Screen(), std::to_string(digit));
    Cell(digit, 1, 10 + digit);
    const int cx = CellX(digit), cy = CellY(1);
    EXPECT_EQ(InkBox(Screen(), kBlue, cx, cy, cx + 16, cy + 16), Shifted(glyph, cx + 4, cy + 5));
    // Blue ink and the grey behind it: nothing else inside the cell's square.
    EXPECT_EQ(CountColour(Screen(), cx, cy, cx + 15, cy + 15, kBlue) +
                  CountColour(Screen(), cx, cy, cx + 15, cy + 15, kLightGrey),
              256);
  }
  // Goes through each pair of digits once, 28 in all, so that no two numbers can be mistaken for
  // each other.
  for (int a = 1; a <= 8; ++a)
    for (int b = a + 1; b <= 8; ++b) EXPECT_FALSE(SameCell(a, 1, b, 1)) << a << " vs " << b;
}

TEST_F(CellPaint, OpenedMineIsABlackDiscWithDottedSpikesAndAHighlight) {
  Cell(1, 1, 19);
  // The centre of the disc, 8 pixels in from the cell's top-left corner. The offsets below are
  // measured from it.
  const int x = CellX(1) + 8, y = CellY(1) + 8;
  EXPECT_EQ(Pixel(x, y), kBlack);
  EXPECT_EQ(Pixel(x + 3, y), kBlack);
  EXPECT_EQ(Pixel(x, y + 3), kBlack);
  EXPECT_EQ(Pixel(x - 2, y - 2), kWhite);
  // The spikes reach 6 pixels out, drawn dotted: of the two outermost pixels of each arm
  // exactly one is black.
  const int arms[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  for (const auto& arm : arms) {
    const int near = Pixel(x + 5 * arm[0], y + 5 * arm[1]);
    const int far = Pixel(x + 6 * arm[0], y + 6 * arm[1]);
    // Adds two comparisons as 0 or 1, which accepts either phase of the dots but rejects a solid
    // or a missing spike tip.
    EXPECT_EQ((near == kBlack) + (far == kBlack), 1) << arm[0] << "," << arm[1];
    EXPECT_EQ(Pixel(x + 7 * arm[0], y + 7 * arm[1]), kLightGrey);
  }
  EXPECT_EQ(Pixel(x + 5, y + 5), kLightGrey) << "the disc is round";
}

// Cell (1, 1), 266..282 by 89..105, as an opened mine and as a flag: the disc of radius 4
// with its dotted spikes and white highlight on the opened look's dotted borders; the
// flag's light blue and red cloth, black pole and foot on the hidden look. Colours: 0 black,
// 4 red, 7 light grey, 8 dark grey, 9 light blue, F white.
TEST_F(CellPaint, MineAndFlagAreExactlyTheirPictures) {
  const struct {
    const char* name;
    int code;
    std::vector<std::string> picture;
  } cases[] = {
      // One picture row a line.
      // clang-format off
      {"opened mine", 19, {
      "77777777777777770",
      "77777777777777777",
      "77777777077777770",
      "77777777777777777",
      "77777770007777770",
      "77777000000077777",
      "777700F0000007770",
      "77770000000007777",
      "77070000000007070",
      "77770000000007777",
      "77770000000007770",
      "77777000000077777",
      "77777770007777770",
      "77777777777777777",
      "77777777077777770",
      "77777777777777777",
      "07070707070707070"}},
      {"flag", 20, {
      "FFFFFFFFFFFFFFF80",
      "F7777777777777780",
      "F7777777777777780",
      "F7799999077777780",
      "F7799994077777780",
      "F7799944077777780",
      "F7799444077777780",
      "F7794444077777780",
      "F7777777077777780",
      "F7777777077777780",
      "F7777777077777780",
      "F7777777077777780",
      "F7777700000777780",
      "F7777000000077780",
      "F7777777777777780",
      "88888888888888880",
      "00000000000000000"}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both pictures are painted on the same cell, so the screen is flooded again to keep the first
    // from showing under the second.
    Screen().setfillstyle(platform::SOLID_FILL, kUnused);
    Screen().bar(0, 0, 639, 479);
    Cell(1, 1, c.code);
    EXPECT_TRUE(drawtest::ShowsPicture(Screen(), CellX(1), CellY(1), c.picture));
    // The cell must cover exactly its 289 pixels: 307200 - 289 = 306911 stay untouched. A spill
    // would lower the count and a hole inside the cell would raise it.
    EXPECT_EQ(CountColour(Screen(), 0, 0, 639, 479, kUnused), 640 * 480 - 17 * 17);
  }
}

// Cell 2 is first painted hidden, with a bevel and solid black borders. Painting code 10 over it
// must hide all of that, including the black between the new border's dots, so a hidden cell can
// be pressed in place.
TEST_F(CellPaint, CodeTenLooksLikeAPressedHiddenCell) {
  Cell(1, 1, 10);
  Cell(2, 1, 3);
  Cell(2, 1, 10);
  EXPECT_TRUE(SameCell(1, 1, 2, 1));
}

// The line style left behind is what the next drawing starts from. Opened looks end with their
// dotted borders, and a digit then changes only the colour, because its text is drawn last.
TEST_F(CellPaint, LeavesDottedLinesAfterOpenedCellsAndSolidAfterOthers) {
  const struct {
    int code;
    int style;
    int colour;  // a digit leaves its own blue
  } cases[] = {{0, platform::SOLID_LINE, kBlack},   {9, platform::SOLID_LINE, kBlack},
               {25, platform::SOLID_LINE, kBlack},  {10, platform::USERBIT_LINE, kBlack},
               {13, platform::USERBIT_LINE, kBlue}, {19, platform::USERBIT_LINE, kBlack}};
  for (const auto& c : cases) {
    Cell(3, 3, c.code);
    EXPECT_EQ(Screen().linestyle(), c.style) << c.code;
    EXPECT_EQ(Screen().getcolor(), c.colour) << c.code;
  }
}

// The first cell leaves dotted lines current, so the hidden look has to select solid lines itself
// before its bevel and borders.
TEST_F(CellPaint, HiddenCellAfterAnOpenedOneIsDrawnSolid) {
  Cell(1, 1, 10);
  Cell(2, 1, 0);
  // Ends at offset 14 because offset 15 is the bevel's dark top-right corner.
  EXPECT_TRUE(RegionIs(Screen(), CellX(2), CellY(1), CellX(2) + 14, CellY(1), kWhite));
  EXPECT_TRUE(RegionIs(Screen(), CellX(2) + 16, CellY(1), CellX(2) + 16, CellY(1) + 16, kBlack));
}

// Rows and columns start at 1, so a zero in either means no cell. Five positions qualify, such as
// (0, 2) and (2, 0), and each is tried with a hidden and an opened code.
TEST_F(CellPaint, ColumnOrRowZeroDrawsNothing) {
  const auto before = Snapshot(Screen(), 0, 0, 639, 479);
  const int counter = HideCounter();
  for (int column = 0; column <= 2; ++column) {
    for (int row = 0; row <= 2; ++row) {
      if (column != 0 && row != 0) continue;
      Cell(column, row, 0);
      Cell(column, row, 19);
      EXPECT_EQ(HideCounter(), counter);
    }
  }
  EXPECT_EQ(Snapshot(Screen(), 0, 0, 639, 479), before);
}

// The codes cover both ends of the hidden and flagged ranges plus an empty cell, a number and a
// mine, so each way of drawing a cell is tried with the pointer hidden and then shown.
TEST_F(CellPaint, EveryLookBalancesThePointer) {
  for (bool visible : {false, true}) {
    if (visible) input::MouseShow();
    const int counter = HideCounter();
    for (int code : {0, 9, 10, 14, 19, 20, 29}) {
      Cell(2, 2, code);
      EXPECT_EQ(HideCounter(), counter) << code;
    }
  }
}

// ---- DrawBoard and DrawChordPreview

class BoardPaint : public CellPaint {
 protected:
  // Whether cell (column, row) shows the pressed (flat) look rather than a raised one.
  bool LooksPressed(int column, int row) { return Pixel(CellX(column), CellY(row)) == kLightGrey; }
  // Flagged cells count as raised too, since they keep the hidden bevel. An unpainted cell is
  // neither raised nor pressed.
  bool LooksRaised(int column, int row) { return Pixel(CellX(column), CellY(row)) == kWhite; }
  void Board(std::uint8_t width, std::uint8_t height) {
    draw::DrawBoard(field, layout::WindowLayout(kLeft, kTop, width, height));
  }
  // With restore false the hidden cells around the centre are shown pressed; with restore true
  // they are repainted from the field. The field's codes stay the record of what each cell should
  // look like.
  void Preview(int column, int row, bool restore, std::uint8_t width = 8, std::uint8_t height = 8) {
    draw::DrawChordPreview(field, layout::WindowLayout(kLeft, kTop, width, height),
                           static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                           restore);
  }
  // Indexed by column, then row. Cells a test does not set show the hidden look.
  field::Minefield field;
};

// The field has room for more cells than the 3 by 2 window, so the size must come from the layout.
// Column 4 and row 3 have to stay untouched.
TEST_F(BoardPaint, PaintsEveryCellOfTheFieldByItsCodeAndNothingBeyond) {
  field(1, 1) = 10;
  field(2, 1) = 13;
  field(3, 2) = 29;
  Board(3, 2);
  EXPECT_TRUE(LooksPressed(1, 1));
  EXPECT_GT(CountColour(Screen(), CellX(2), CellY(1), CellX(2) + 16, CellY(1) + 16, kBlue), 0);
  EXPECT_EQ(CountColour(Screen(), CellX(3), CellY(2), CellX(3) + 16, CellY(2) + 16, kLightBlue),
            15);
  EXPECT_TRUE(LooksRaised(1, 2));
  EXPECT_TRUE(LooksRaised(3, 1));
  EXPECT_TRUE(RegionIs(Screen(), CellX(4), CellY(1), CellX(4) + 16, CellY(3) + 16, kUnused));
  EXPECT_TRUE(RegionIs(Screen(), CellX(1), CellY(3), CellX(3) + 16, CellY(3) + 16, kUnused));
}

// The expected count is the part of the 3 by 3 block that lies on the board. In the middle it is
// 9, at the corner (1, 1) it is 2 * 2 = 4, and at the edge (4, 1) it is 3 * 2 = 6.
TEST_F(BoardPaint, ChordPreviewPressesTheHiddenCellsOfTheBlockInsideTheField) {
  const struct {
    int column, row;
    int pressed;
  } cases[] = {
      // (0, 0): one left of column 0 wraps to 255, so only (1, 1) is in the block.
      // (9, 9): one past the corner, so only (8, 8).
      {4, 4, 9}, {1, 1, 4}, {8, 8, 4}, {1, 8, 4}, {4, 1, 6}, {8, 5, 6}, {0, 0, 1}, {9, 9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "around " << c.column << "," << c.row);
    // Repaints the whole board on each pass, which clears the cells pressed by the previous case
    // without relying on restore.
    Board(8, 8);
    const int counter = HideCounter();
    Preview(c.column, c.row, false);
    EXPECT_EQ(HideCounter(), counter);
    int pressed = 0;
    for (int column = 1; column <= 8; ++column) {
      for (int row = 1; row <= 8; ++row) {
        // Worked out in plain ints, which do not wrap, so around (0, 0) the rule picks only cell
        // (1, 1).
        const bool inBlock = std::abs(column - c.column) <= 1 && std::abs(row - c.row) <= 1;
        EXPECT_EQ(LooksPressed(column, row), inBlock) << column << "," << row;
        pressed += LooksPressed(column, row);
      }
    }
    EXPECT_EQ(pressed, c.pressed);
  }
}

// The snapshot covers all 17 by 17 pixels, so the restore must bring back both the bevel and the
// solid borders that the pressed look had replaced.
TEST_F(BoardPaint, ChordPreviewAroundTheOriginRestoresCellOneOneWithItsOwnCode) {
  field(1, 1) = 7;
  Board(8, 8);
  const auto hidden = Snapshot(Screen(), CellX(1), CellY(1), CellX(1) + 16, CellY(1) + 16);
  Preview(0, 0, false);
  EXPECT_TRUE(LooksPressed(1, 1));
  Preview(0, 0, true);
  EXPECT_EQ(Snapshot(Screen(), CellX(1), CellY(1), CellX(1) + 16, CellY(1) + 16), hidden);
}

// Of the nine cells in the block around (4, 4), four are flagged or opened and must not change.
// The other five are hidden and get pressed.
TEST_F(BoardPaint, ChordPreviewLeavesFlaggedAndOpenedNeighboursAsTheyAre) {
  field(3, 3) = 20;
  field(4, 3) = 12;
  field(5, 5) = 10;
  field(4, 4) = 14;  // the chorded cell itself is opened
  Board(8, 8);
  const auto before = Snapshot(Screen(), 0, 0, 639, 479);
  auto cell = [&](int column, int row) {
    return Snapshot(Screen(), CellX(column), CellY(row), CellX(column) + 16, CellY(row) + 16);
  };
  const std::pair<int, int> kept[] = {{3, 3}, {4, 3}, {5, 5}, {4, 4}};
  std::vector<std::vector<std::uint8_t>> keptLooks;
  // The looks are saved before the preview, since afterwards there would be nothing to compare
  // them with.
  for (auto [column, row] : kept) keptLooks.push_back(cell(column, row));
  Preview(4, 4, false);
  for (std::size_t i = 0; i < std::size(kept); ++i) {
    EXPECT_EQ(cell(kept[i].first, kept[i].second), keptLooks[i])
        << kept[i].first << "," << kept[i].second;
  }
  EXPECT_EQ(CountColour(Screen(), CellX(3), CellY(3), CellX(3) + 16, CellY(3) + 16, kLightBlue),
            15);
  EXPECT_TRUE(LooksPressed(3, 4));
  EXPECT_TRUE(LooksPressed(5, 3));
  // Restoring has to give back the whole screen exactly, including the five cells that were
  // pressed and the borders they share with their neighbours' edges.
  Preview(4, 4, true);
  EXPECT_EQ(Snapshot(Screen(), 0, 0, 639, 479), before);
}

}  // namespace
