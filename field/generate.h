#pragma once
// Laying out a new field: mines, shuffle, the first opened cell kept free, neighbour counts.

#include <cstdint>

#include "field/minefield.h"
#include "field/random_source.h"

namespace field {

// Builds the width x height block anew, every cell hidden: mines 9, the others their
// neighbour count. Reseeds the random source on every call, then draws from it. When both
// clickColumn and clickRow are non-zero that cell is kept free of mines; the caller leaves
// at least one other free cell then. A mineCount of 0 or less places no mine.
void GenerateField(Minefield& field, int width, int height, std::int16_t mineCount,
                   std::uint8_t clickColumn, std::uint8_t clickRow, RandomSource& random);

}  // namespace field
