#pragma once
// The grid of cell codes, one byte a cell, and the arithmetic and tests on the codes.
//
//   0..8   hidden, the number of mines around     9  hidden mine (CELL_MINE)
//  10..18  opened, 10 the empty cell              19 opened mine
//  20..28  flagged, no mine under it              29 flagged mine
// The code mod 10 is what the cell holds, the code div 10 its state.

#include <array>
#include <cstdint>

namespace field {

inline constexpr std::uint8_t CELL_MINE = 9;
inline constexpr std::uint8_t REVEALED = 10;
inline constexpr std::uint8_t FLAGGED = 20;
inline constexpr int kGridSide = 45;  // the grid's columns and rows, more than any field uses

// 45 x 45 codes, indexed from 1, column first; stored column after column.
class Minefield {
 public:
  std::uint8_t& operator()(int column, int row) { return cells_[Index(column, row)]; }
  std::uint8_t operator()(int column, int row) const { return cells_[Index(column, row)]; }
  const std::array<std::uint8_t, kGridSide * kGridSide>& cells() const { return cells_; }

 private:
  static int Index(int column, int row) { return (column - 1) * kGridSide + (row - 1); }
  std::array<std::uint8_t, kGridSide * kGridSide> cells_{};
};

inline constexpr bool IsHidden(std::uint8_t code) { return code <= 9; }
inline constexpr bool IsOpened(std::uint8_t code) { return code >= 10 && code <= 19; }
inline constexpr bool IsFlagged(std::uint8_t code) { return code >= 20; }
inline constexpr bool IsOpenedEmpty(std::uint8_t code) { return code == 10; }
inline constexpr bool IsOpenedMine(std::uint8_t code) { return code == 19; }
inline constexpr bool IsHiddenMine(std::uint8_t code) { return code == CELL_MINE; }
inline constexpr bool IsChordable(std::uint8_t code) { return code >= 11 && code <= 19; }
inline constexpr std::uint8_t Content(std::uint8_t code) { return code % 10; }

inline constexpr bool InField(int column, int row, int width, int height) {
  return column >= 1 && column <= width && row >= 1 && row <= height;
}

// Visits the 3x3 block of (column, row) in its fixed order (column offset outer, row offset
// inner, both from -1 to +1), skipping positions outside the field and, unless asked for,
// the centre.
template <typename Visit>
void ForEachAround(int column, int row, int width, int height, bool withCentre, Visit visit) {
  for (int dc = -1; dc <= 1; ++dc) {
    for (int dr = -1; dr <= 1; ++dr) {
      if (!withCentre && dc == 0 && dr == 0) continue;
      const int c = column + dc;
      const int r = row + dr;
      if (InField(c, r, width, height)) visit(c, r);
    }
  }
}

// Visits the width x height block in sweep order: column by column, rows downwards.
template <typename Visit>
void ForEachCell(int width, int height, Visit visit) {
  for (int c = 1; c <= width; ++c) {
    for (int r = 1; r <= height; ++r) visit(c, r);
  }
}

}  // namespace field
