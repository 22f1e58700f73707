#pragma once
// Mouse-button changes over the field turned into moves.

#include "app/game_state.h"

namespace app {

// A mouse change with the pointer over a cell of a running game.
void HandleFieldEvent(GameState& state);
// Any other mouse change: removes a pressed look left on the field.
void UndoPreviews(GameState& state);
// UndoPreviews when the newest reading holds neither the left button alone nor both, the
// only presses that show a look: whatever way a press ended, no cell stays looking pressed.
void UndoPreviewsOfReleasedPress(GameState& state);

}  // namespace app
