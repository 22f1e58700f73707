// The rules drawn through the game window's painter: what they change is on the screen
// where the window stands, and nothing else is.
#include "app/window_painter.h"
#include "app/clock_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/game_state.h"
#include "field/minefield.h"
#include "field/rules.h"
#include "hosts/scripted/scripted_host.h"
#include "tests/support/field_picture.h"
#include "tests/support/pixel_check.h"

namespace {

class WindowPainterTest : public ::testing::Test {
 protected:
  // Not at the screen's corner, so a painter that ignored the window's place shows.
  static constexpr std::int16_t kLeft = 30;
  static constexpr std::int16_t kTop = 20;

  WindowPainterTest() {
    sm.machine.InitGraph();
    state.Window = state.Window.MovedTo(kLeft, kTop);
  }

  void Lay(const std::vector<std::string>& rows, std::uint8_t outside) {
    std::uint8_t width = 0, height = 0;
    field_picture::Lay(grid, rows, outside, width, height);
    state.Window = state.Window.Resized(width, height);
  }

  int Pixel(int x, int y) { return sm.Screen().getpixel(x, y); }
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

  platform::ScriptedMachine sm;
  field::Minefield grid;
  app::ClockRandom random;
  app::GameState state{grid, random};
  app::WindowPainter painter{state.Window};
  std::int16_t safe = 100;
};

TEST_F(WindowPainterTest, CascadePaintsTheCellsItOpensAndNoOther) {
  const std::vector<std::string> before = {
      "11111111",
      "O00F0000",
      "11111111",
  };
  Lay(before, 10);
  field::CascadeOpen(grid, painter, state.Window.width(), state.Window.height(), safe);
  for (int r = 1; r <= state.Window.height(); ++r) {
    for (int c = 1; c <= state.Window.width(); ++c) {
      const bool opened = field::IsOpened(grid(c, r)) &&
                          !field::IsOpened(field_picture::CodeOf(before[r - 1][c - 1]));
      if (opened) {
        EXPECT_TRUE(PaintedOpened(c, r)) << "cell (" << c << ", " << r << ") not painted";
      } else {
        EXPECT_TRUE(Unpainted(c, r)) << "cell (" << c << ", " << r << ") painted";
      }
    }
  }
}

TEST_F(WindowPainterTest, RevealAllMinesWithEveryOtherMineFlaggedDrawsOnlyTheFace) {
  Lay({"M1", "1X"}, 10);
  const test_support::Snapshot before = test_support::Snap(sm.Screen());
  field::RevealAllMines(grid, painter, state.Window.width(), state.Window.height());
  // Every pixel that changed lies on the face button, and some did.
  const int cx = kLeft + (17 * state.Window.width() + 31) / 2;
  int changed = 0;
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    for (int x = 0; x < platform::kScreenWidth; ++x) {
      if (sm.Screen().getpixel(x, y) == before[static_cast<std::size_t>(y * 640 + x)]) continue;
      ++changed;
      ASSERT_TRUE(x >= cx - 13 && x <= cx + 13 && y >= kTop + 41 && y <= kTop + 67)
          << "pixel (" << x << ", " << y << ")";
    }
  }
  EXPECT_GT(changed, 0);
}

TEST_F(WindowPainterTest, RevealAndFlagAllMinesPaintOnlyTheHiddenMines) {
  Lay({"*1M2", "1X3*", "0a1*"}, 9);
  field::RevealAllMines(grid, painter, state.Window.width(), state.Window.height());
  EXPECT_TRUE(PaintedOpened(1, 1));
  EXPECT_TRUE(PaintedOpened(4, 2));
  for (const auto& [c, r] : {std::pair{2, 2}, {3, 1}, {2, 1}, {1, 3}}) {
    EXPECT_TRUE(Unpainted(c, r)) << "cell (" << c << ", " << r << ")";
  }

  sm.Screen().setfillstyle(1, 0);
  sm.Screen().bar(0, 0, 639, 479);
  Lay({"*1M2", "1F3*", "0a1X"}, 9);
  field::FlagAllMines(grid, painter, state.Window.width(), state.Window.height());
  EXPECT_TRUE(PaintedFlag(1, 1));
  EXPECT_TRUE(PaintedFlag(4, 2));
  for (const auto& [c, r] : {std::pair{3, 1}, {2, 2}, {4, 3}, {2, 1}, {2, 3}}) {
    EXPECT_TRUE(Unpainted(c, r)) << "cell (" << c << ", " << r << ")";
  }
}

}  // namespace
