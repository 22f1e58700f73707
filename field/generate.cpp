#include "field/generate.h"

#include <utility>

namespace field {

void GenerateField(Minefield& field, int width, int height, std::int16_t mineCount,
                   std::uint8_t clickColumn, std::uint8_t clickRow, RandomSource& random) {
  random.Reseed();

  // Mines first fill column 1 from the top, then column 2, and so on.
  std::int16_t left = mineCount;
  ForEachCell(width, height, [&](int c, int r) {
    if (left > 0) {
      field(c, r) = CELL_MINE;
      --left;
    } else {
      field(c, r) = 0;
    }
  });

  // One sweep of exchanges, each with a partner anywhere in the block; column drawn first.
  ForEachCell(width, height, [&](int c, int r) {
    const int pc = random.Below(width) + 1;
    const int pr = random.Below(height) + 1;
    std::swap(field(c, r), field(pc, pr));
  });

  // The first opened cell must not be a mine: its mine goes to a random free cell.
  if (clickColumn != 0 && clickRow != 0 && field(clickColumn, clickRow) == CELL_MINE) {
    for (;;) {
      const int pc = random.Below(width) + 1;
      const int pr = random.Below(height) + 1;
      if (field(pc, pr) == 0) {
        field(pc, pr) = CELL_MINE;
        field(clickColumn, clickRow) = 0;
        break;
      }
    }
  }

  // Counts are written in place; a count is never 9, so later cells still see only mines.
  ForEachCell(width, height, [&](int c, int r) {
    if (field(c, r) == CELL_MINE) return;
    std::uint8_t around = 0;
    ForEachAround(c, r, width, height, false, [&](int nc, int nr) {
      if (field(nc, nr) == CELL_MINE) ++around;
    });
    field(c, r) = around;
  });
}

}  // namespace field
