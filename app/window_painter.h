#pragma once
// The game's changes drawn on the game window where it stands.

#include <cstdint>

#include "field/painter.h"
#include "layout/window_layout.h"

namespace app {

class WindowPainter final : public field::FieldPainter {
 public:
  explicit WindowPainter(const layout::WindowLayout& window) : window_(window) {}

  // Draws the cell with the look of its new code.
  void CellChanged(std::uint8_t column, std::uint8_t row, std::uint8_t code) override;
  // Draws the lost face on the face button.
  void GameLost() override;
  // Draws the won face on the face button.
  void GameWon() override;
  void CounterChanged(std::int16_t counter) override;

 private:
  const layout::WindowLayout& window_;
};

}  // namespace app
