#pragma once
// The game's changes drawn on the game window where it stands.

#include <cstdint>

#include "app/game_state.h"
#include "field/painter.h"

namespace app {

class WindowPainter final : public field::FieldPainter {
 public:
  explicit WindowPainter(const GameState& state) : state_(state) {}

  // Draws the cell with the look of its new code.
  void CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) override;
  // Draws the lost face on the face button.
  void GameLost() override;
  // Draws the won face on the face button.
  void GameWon() override;
  void CounterChanged(std::int16_t counter) override;

 private:
  const GameState& state_;
};

}  // namespace app
