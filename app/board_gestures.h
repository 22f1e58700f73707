#pragma once
// Mouse-button changes over the field turned into moves.

#include "app/game_state.h"
#include "field/game.h"
#include "layout/window_layout.h"
#include "platform/mouse_driver.h"

namespace app {

// A mouse change with the pointer over a cell of a running game.
// The pass's readings turn into moves, which the game applies, and into the pressed look.
void HandleFieldEvent(field::Game& game, const layout::WindowLayout& window,
                      const PassReadings& pass, PressedLook& look);
// Any other mouse change: removes a pressed look left on the field.
void UndoPreviews(const field::Game& game, const layout::WindowLayout& window, PressedLook& look);
// UndoPreviews when the newest reading holds neither the left button alone nor both, the
// only presses that show a look: whatever way a press ended, no cell stays looking pressed.
void UndoPreviewsOfReleasedPress(const field::Game& game, const layout::WindowLayout& window,
                                 const platform::MouseReading& cur, PressedLook& look);

}  // namespace app
