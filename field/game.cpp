/*
 * Runs the rules of one game on a grid it holds by reference. Start or Adopt sets the size, the
 * mines, the count of safe cells left and the state flags that later moves rely on. Apply then
 * checks each move and hands it to an opening, a flag toggle or a chord, which change cell codes
 * by adding or subtracting state offsets and report to the painter. Openings and chords end in a
 * loss or in the win check.
 */
#include "field/game.h"

#include "field/generate.h"
#include "field/limits.h"
#include "field/rules.h"

namespace field {

void Game::Start(std::uint8_t width, std::uint8_t height, std::int16_t mines) {
  const Setup setup = WithinLimits({width, height, mines});
  width_ = setup.width;
  height_ = setup.height;
  mines_ = setup.mines;
  mineCounter_ = mines_;
  firstOpening_ = true;
  lost_ = false;
  won_ = false;
  // Click cell (0, 0) means no cell is kept free yet; the first opening lays the field out again.
  GenerateField(grid_, width_, height_, mines_, 0, 0, random_);
  safeCellsLeft_ = static_cast<std::int16_t>(width_ * height_ - mines_);
}

void Game::Adopt(std::uint8_t width, std::uint8_t height) {
  width_ = width;
  height_ = height;
  mines_ = 0;
  std::int16_t flags = 0;
  safeCellsLeft_ = 0;
  lost_ = false;
  ForEachCell(width, height, [&](int c, int r) {
    const std::uint8_t code = grid_(c, r);
    if (Content(code) == CELL_MINE) ++mines_;
    if (IsFlagged(code)) ++flags;
    if (IsOpenedMine(code)) lost_ = true;
    // A flagged safe cell still counts as unopened: code 23 holds 3 and is not opened.
    if (Content(code) != CELL_MINE && !IsOpened(code)) ++safeCellsLeft_;
  });
  mineCounter_ = static_cast<std::int16_t>(mines_ - flags);
  firstOpening_ = false;
  won_ = false;
}

// Flags the player set before the first opening stay on the cells they stand on, so the
// board, the field and the mine counter keep agreeing.
void Game::RelayoutKeepingFlags(int column, int row) {
  // The layout overwrites every code, so the flags are saved first. One extra column and row let
  // the indexes start at 1.
  bool flagged[kGridSide + 1][kGridSide + 1] = {};
  ForEachCell(width_, height_, [&](int c, int r) { flagged[c][r] = IsFlagged(grid_(c, r)); });
  GenerateField(grid_, width_, height_, mines_, static_cast<std::uint8_t>(column),
                static_cast<std::uint8_t>(row), random_);
  ForEachCell(width_, height_, [&](int c, int r) {
    // Fresh codes are 0 to 9, so adding 20 gives a valid flagged code: 3 becomes 23, a mine 29.
    if (flagged[c][r]) grid_(c, r) = static_cast<std::uint8_t>(grid_(c, r) + FLAGGED);
  });
}

bool Game::Apply(FieldPainter& painter, const Move& move) {
  // The grid's index is the cell's own arithmetic, so nothing off the field may reach it.
  if (Over() || !InField(move.column, move.row, width_, height_)) return false;
  switch (move.kind) {
    case MoveKind::kOpen: return Open(painter, move.column, move.row);
    case MoveKind::kFlag: return ToggleFlag(painter, move.column, move.row);
    case MoveKind::kChord: return Chord(painter, move.column, move.row);
  }
  return false;
}

bool Game::Open(FieldPainter& painter, int column, int row) {
  if (firstOpening_) {
    // A flagged cell is never opened, and the first opening must be one that opens.
    if (IsFlagged(grid_(column, row))) return false;
    RelayoutKeepingFlags(column, row);
  }
  firstOpening_ = false;
  std::uint8_t& code = grid_(column, row);
  // Refuses opened cells as well as flagged ones, so REVEALED is added just once: 0 becomes 10, 9
  // becomes 19.
  if (!IsHidden(code)) return false;
  code = static_cast<std::uint8_t>(code + REVEALED);
  painter.CellChanged(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), code);
  if (IsOpenedEmpty(code)) CascadeOpen(grid_, painter, width_, height_, safeCellsLeft_);
  if (IsOpenedMine(code)) {
    lost_ = true;
    RevealAllMines(grid_, painter, width_, height_);
  } else {
    // Counts off the clicked cell itself, after any cascade, so the win check sees the final
    // number.
    --safeCellsLeft_;
    CheckWon(painter);
  }
  return true;
}

bool Game::ToggleFlag(FieldPainter& painter, int column, int row) {
  std::uint8_t& code = grid_(column, row);
  bool changed = true;
  if (IsFlagged(code)) {
    code = static_cast<std::uint8_t>(code - FLAGGED);
    ++mineCounter_;
    painter.CounterChanged(mineCounter_);
  } else if (IsHidden(code)) {
    code = static_cast<std::uint8_t>(code + FLAGGED);
    // Nothing stops at zero: more flags than mines make the counter negative.
    --mineCounter_;
    painter.CounterChanged(mineCounter_);
  } else {
    changed = false;
  }
  painter.CellChanged(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), code);
  return changed;
}

bool Game::ChordReady(int column, int row) const {
  if (!InField(column, row, width_, height_)) return false;
  const std::uint8_t code = grid_(column, row);
  // Code 12 needs exactly two flags around it; whether they stand on mines is not checked here.
  return IsChordable(code) &&
         CountFlagsAround(grid_, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                          width_, height_) == Content(code);
}

bool Game::Chord(FieldPainter& painter, int column, int row) {
  if (!ChordReady(column, row)) return false;
  std::int16_t hitColumn = 0;
  std::int16_t hitRow = 0;
  ChordOpen(grid_, painter, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
            width_, height_, hitColumn, hitRow, safeCellsLeft_);
  // Columns and rows start at 1, so a hit position still at (0, 0) means no mine was opened.
  lost_ = hitColumn != 0 || hitRow != 0;
  if (lost_) {
    RevealAllMines(grid_, painter, width_, height_);
  } else {
    CascadeOpen(grid_, painter, width_, height_, safeCellsLeft_);
    CheckWon(painter);
  }
  return true;
}

void Game::CheckWon(FieldPainter& painter) {
  // The won_ test keeps the win from being announced twice.
  if (safeCellsLeft_ > 0 || won_) return;
  won_ = true;
  painter.GameWon();
  FlagAllMines(grid_, painter, width_, height_);
  mineCounter_ = 0;
  painter.CounterChanged(mineCounter_);
}

}  // namespace field
