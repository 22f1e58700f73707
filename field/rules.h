#pragma once
// The rules that reach beyond one cell: the cascade, the chord, and the end-of-game marks.
// Each tells the painter of every cell it changes right away and counts the safe cells it
// opens.

#include <cstdint>

#include "field/minefield.h"
#include "field/painter.h"

namespace field {

// Opens every hidden, unflagged cell next to an opened empty cell, sweeping the whole field
// again from (1, 1) until a sweep opens nothing. Returns the number of sweeps made (at least
// one); callers in the game ignore it.
int CascadeOpen(Minefield& field, FieldPainter& painter, std::uint8_t width, std::uint8_t height,
                std::int16_t& safeCellsLeft);

// Opens every hidden, unflagged cell of the 3x3 block of (column, row), centre included.
// hitColumn, hitRow give the last mine opened, or (0, 0) when none was.
void ChordOpen(Minefield& field, FieldPainter& painter, std::uint8_t column, std::uint8_t row,
               std::uint8_t width, std::uint8_t height, std::int16_t& hitColumn,
               std::int16_t& hitRow, std::int16_t& safeCellsLeft);

// The flags in the 3x3 block of (column, row), centre included: 0..9.
std::int16_t CountFlagsAround(const Minefield& field, std::uint8_t column, std::uint8_t row,
                              std::uint8_t width, std::uint8_t height);

// The loss told first, then every hidden mine opened. Flags stay as they are.
void RevealAllMines(Minefield& field, FieldPainter& painter, std::uint8_t width,
                    std::uint8_t height);

// Every hidden mine flagged; the caller has drawn the won face.
void FlagAllMines(Minefield& field, FieldPainter& painter, std::uint8_t width, std::uint8_t height);

}  // namespace field
