#pragma once
// What the game tells whoever shows the field. The model draws nothing itself; the game
// window answers each call with its drawing at once, so every change is on the screen
// before the rules look at the next cell.

#include <cstdint>

namespace field {

class FieldPainter {
 public:
  FieldPainter() = default;
  FieldPainter(const FieldPainter&) = delete;
  FieldPainter& operator=(const FieldPainter&) = delete;
  FieldPainter(FieldPainter&&) = delete;
  FieldPainter& operator=(FieldPainter&&) = delete;
  virtual ~FieldPainter() = default;

  // Cell (column, row) now holds code; called right after the code is written.
  virtual void CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) = 0;
  // The game is lost; called before any mine is shown.
  virtual void GameLost() = 0;
  // The game is won; called before the mines are flagged.
  virtual void GameWon() = 0;
  // The mine counter now holds counter.
  virtual void CounterChanged(std::int16_t counter) = 0;
};

}  // namespace field
