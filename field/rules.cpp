#include "field/rules.h"

namespace field {

namespace {

void Tell(FieldPainter& painter, int column, int row, std::uint8_t code) {
  painter.CellChanged(static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row), code);
}

bool TouchesOpenedEmpty(const Minefield& field, int column, int row, int width, int height) {
  bool touches = false;
  ForEachAround(column, row, width, height, false, [&](int c, int r) {
    if (IsOpenedEmpty(field(c, r))) touches = true;
  });
  return touches;
}

}  // namespace

int CascadeOpen(Minefield& field, FieldPainter& painter, std::uint8_t width, std::uint8_t height,
                std::int16_t& safeCellsLeft) {
  // Whole sweeps only, codes changed in place: a cell that opens empty passes the cascade on
  // to the cells after it in this sweep, the ones before it wait for the next sweep.
  int sweeps = 0;
  bool changed = true;
  while (changed) {
    changed = false;
    ++sweeps;
    ForEachCell(width, height, [&](int c, int r) {
      if (!IsHidden(field(c, r)) || !TouchesOpenedEmpty(field, c, r, width, height)) return;
      field(c, r) += REVEALED;
      Tell(painter, c, r, field(c, r));
      --safeCellsLeft;
      changed = true;
    });
  }
  return sweeps;
}

void ChordOpen(Minefield& field, FieldPainter& painter, std::uint8_t column, std::uint8_t row,
               std::uint8_t width, std::uint8_t height, std::int16_t& hitColumn,
               std::int16_t& hitRow, std::int16_t& safeCellsLeft) {
  hitColumn = 0;
  hitRow = 0;
  // A mine does not stop the visit; the last one visited is the one reported.
  ForEachAround(column, row, width, height, true, [&](int c, int r) {
    if (!IsHidden(field(c, r))) return;
    field(c, r) += REVEALED;
    Tell(painter, c, r, field(c, r));
    if (IsOpenedMine(field(c, r))) {
      hitColumn = static_cast<std::int16_t>(c);
      hitRow = static_cast<std::int16_t>(r);
    } else {
      --safeCellsLeft;
    }
  });
}

std::int16_t CountFlagsAround(const Minefield& field, std::uint8_t column, std::uint8_t row,
                              std::uint8_t width, std::uint8_t height) {
  std::int16_t flags = 0;
  ForEachAround(column, row, width, height, true, [&](int c, int r) {
    if (IsFlagged(field(c, r))) ++flags;
  });
  return flags;
}

void RevealAllMines(Minefield& field, FieldPainter& painter, std::uint8_t width,
                    std::uint8_t height) {
  painter.GameLost();
  ForEachCell(width, height, [&](int c, int r) {
    if (!IsHiddenMine(field(c, r))) return;
    field(c, r) += REVEALED;
    Tell(painter, c, r, field(c, r));
  });
}

void FlagAllMines(Minefield& field, FieldPainter& painter, std::uint8_t width,
                  std::uint8_t height) {
  ForEachCell(width, height, [&](int c, int r) {
    if (!IsHiddenMine(field(c, r))) return;
    field(c, r) += FLAGGED;
    Tell(painter, c, r, field(c, r));
  });
}

}  // namespace field
