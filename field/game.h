#pragma once
// One game on the field: the grid and its size, the mines, the mine counter and the flags,
// the first opening, lost and won, and the moves that change them, which come in through
// Apply alone. The game keeps its own rules: a move outside the field or in a game that is
// over does nothing, a chord on a number that is not ready does nothing, and the move that
// opens the last safe cell wins. Each move tells the painter of every change as it makes it.

#include <cstdint>

#include "field/minefield.h"
#include "field/move.h"
#include "field/painter.h"
#include "field/random_source.h"

namespace field {

class Game {
 public:
  Game(Minefield& grid, RandomSource& random) : grid_(grid), random_(random) {}

  // A new field of width x height with mines laid out, every cell hidden; the first
  // opening, which lays it out anew around the opened cell, is still to come. A setup past
  // the limits of a field is brought within them.
  void Start(std::uint8_t width, std::uint8_t height, std::int16_t mines);
  // Takes the grid as it stands as a game whose first opening was made: the mines are the
  // mine cells, the counter their number less the flags.
  void Adopt(std::uint8_t width, std::uint8_t height);

  // Makes the move, the one way a move reaches the game: Open, ToggleFlag or Chord at its
  // cell. A move at a cell off the field does nothing and tells nothing. Returns whether
  // the field changed: false for a move the rules refuse (off the field, a game that is
  // over, a flag opened, a chord on a number that is not ready) and for an opened cell
  // flagged, which stays as it was.
  bool Apply(FieldPainter& painter, const Move& move);

  // Whether the cell is an opened number with as many flags around it as it says: a chord
  // there would open its block.
  bool ChordReady(int column, int row) const;

  std::uint8_t Code(int column, int row) const { return grid_(column, row); }
  const Minefield& grid() const { return grid_; }
  std::uint8_t width() const { return width_; }
  std::uint8_t height() const { return height_; }
  std::int16_t mineCounter() const { return mineCounter_; }
  std::int16_t safeCellsLeft() const { return safeCellsLeft_; }
  bool firstOpening() const { return firstOpening_; }
  bool lost() const { return lost_; }
  bool won() const { return won_; }
  bool Over() const { return lost_ || won_; }

 private:
  // The moves, on a cell of the field.
  // Opens the cell. The first opening of a game lays the field out anew first, with the
  // cell kept free of mines and the flags kept on their cells; a flagged cell is never
  // opened, and does not count as the first opening. An empty cell opens its region; a
  // mine loses the game, the last safe cell wins it.
  bool Open(FieldPainter& painter, int column, int row);
  // Puts a flag on a hidden cell or takes one away; an opened cell stays as it is. The cell
  // is told either way.
  bool ToggleFlag(FieldPainter& painter, int column, int row);
  // Opens the hidden, unflagged cells around a ready number; a mine among them loses the
  // game, otherwise the opened empty cells open their regions, and the last safe cell wins.
  bool Chord(FieldPainter& painter, int column, int row);

  void RelayoutKeepingFlags(int column, int row);
  // Every safe cell open and the game not yet won: won, every mine flagged, the counter 0.
  void CheckWon(FieldPainter& painter);

  Minefield& grid_;
  RandomSource& random_;
  std::uint8_t width_ = 8;
  std::uint8_t height_ = 8;
  std::int16_t mines_ = 10;
  std::int16_t mineCounter_ = 0;    // the number the mine counter shows
  std::int16_t safeCellsLeft_ = 0;  // safe cells not yet opened
  bool firstOpening_ = true;
  bool lost_ = false;
  bool won_ = false;
};

}  // namespace field
