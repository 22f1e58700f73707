#pragma once
// A game window at (250, 10) on a scripted machine, with helpers to lay out a field by hand,
// script the mouse over cells and compare what the screen shows with the looks the drawing
// code gives.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/board_gestures.h"
#include "app/clock_random.h"
#include "app/game_loop.h"
#include "app/game_state.h"
#include "app/window_controls.h"
#include "draw/cells.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"

namespace apptest {

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sm.machine.InitGraph();
    input::MouseReset();
    input::MouseShow();
    state.Window = layout::WindowLayout(250, 10, 8, 8);
    state.Mines = 10;
    app::NewGame(state, input::ReadMouse());
  }

  // Rows top to bottom, '*' a mine, anything else a safe cell. The game then counts as
  // having had its first opening, so the layout stays as given.
  void Layout(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    state.Window =
        state.Window.Resized(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
    int mines = 0;
    for (int c = 1; c <= width; ++c) {
      for (int r = 1; r <= height; ++r) {
        const bool mine = rows[r - 1][c - 1] == '*';
        mines += mine;
        field(c, r) = mine ? field::CELL_MINE : 0;
      }
    }
    for (int c = 1; c <= width; ++c) {
      for (int r = 1; r <= height; ++r) {
        if (field(c, r) == field::CELL_MINE) continue;
        int n = 0;
        field::ForEachAround(c, r, width, height, false,
                             [&](int cc, int rr) { n += field(cc, rr) == field::CELL_MINE; });
        field(c, r) = static_cast<std::uint8_t>(n);
      }
    }
    state.Mines = static_cast<std::int16_t>(mines);
    state.Game.Adopt(static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height));
    draw::DrawWindow(field, state.Window);
    app::DefineButtons(state);
  }

  // The centre of cell (column, row) on the screen.
  std::uint16_t CellX(int column) const {
    return static_cast<std::uint16_t>(state.Window.left() + 17 * column + 7);
  }
  std::uint16_t CellY(int row) const {
    return static_cast<std::uint16_t>(state.Window.top() + 17 * row + 70);
  }

  void Over(int column, int row, std::uint16_t buttons) {
    sm.host.Mouse(CellX(column), CellY(row), buttons);
  }
  void Click(int column, int row, std::uint16_t buttons = 1) {
    Over(column, row, buttons);
    Over(column, row, 0);
  }

  // Runs passes of the game loop until the script has been played.
  void Play() {
    for (int guard = 0; !sm.host.ScriptDone() && guard < 100000; ++guard) app::RunPass(state);
    app::RunPass(state);
  }

  // One pass in which the buttons' release and a key both arrive before the pass looks: the
  // key takes the pass, and the release waits for the next one.
  void PassWithReleaseThenKey() {
    sm.machine.Feed(platform::InputEvent::Buttons(0));
    sm.machine.Feed(platform::KeyEvent('x'));
    app::RunPass(state);
  }

  // True when the rectangle shows what `paint` draws there; the screen is left unchanged.
  bool Shows(int x1, int y1, int x2, int y2, const std::function<void()>& paint) {
    platform::Surface& screen = sm.Screen();
    std::vector<int> before;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) before.push_back(screen.getpixel(x, y));
    const std::int16_t hide = sm.machine.mouse().hideCounter();
    paint();
    EXPECT_EQ(sm.machine.mouse().hideCounter(), hide);
    bool same = true;
    std::size_t i = 0;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x, ++i) {
        if (screen.getpixel(x, y) != before[i]) same = false;
        screen.putpixel(x, y, before[i]);
      }
    }
    return same;
  }

  bool CellShows(int column, int row, std::uint8_t code) {
    const int x = state.Window.left() + 17 * column - 1;
    const int y = state.Window.top() + 17 * row + 62;
    return Shows(x, y, x + 16, y + 16, [&] {
      draw::DrawCell(state.Window, static_cast<std::uint8_t>(column),
                     static_cast<std::uint8_t>(row), code);
    });
  }

  // Every cell shows the look of its own code.
  bool BoardShowsField() {
    bool all = true;
    for (int c = 1; c <= state.Window.width(); ++c)
      for (int r = 1; r <= state.Window.height(); ++r)
        if (!CellShows(c, r, field(c, r))) all = false;
    return all;
  }

  bool FaceShows(void (*face)(const layout::WindowLayout&)) {
    const int cx = (state.Window.left() + state.Window.Right()) / 2;
    const int cy = state.Window.top() + 54;
    return Shows(cx - 13, cy - 13, cx + 13, cy + 13, [&] { face(state.Window); });
  }

  int CountCodes(std::uint8_t lo, std::uint8_t hi) const {
    int n = 0;
    field::ForEachCell(state.Window.width(), state.Window.height(),
                       [&](int c, int r) { n += field(c, r) >= lo && field(c, r) <= hi; });
    return n;
  }

  platform::ScriptedMachine sm;
  field::Minefield field;
  app::ClockRandom random;
  app::GameState state{field, random};
};

}  // namespace apptest
