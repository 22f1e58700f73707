#pragma once
// A player's move on the field, as the gestures hand it to the game.

#include <cstdint>

namespace field {

enum class MoveKind : std::uint8_t {
  kOpen,  // open the cell
  kFlag,  // put a flag on a hidden cell or take one away
  kChord  // open the block around a number whose flags match it
};

struct Move {
  MoveKind kind;
  int column;
  int row;
};

}  // namespace field
