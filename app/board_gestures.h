#pragma once
// Mouse-button changes over the field turned into moves.

#include "app/game_state.h"

namespace app {

// A mouse change with the pointer over a cell of a running game.
void HandleFieldEvent(GameState& state);
// Any other mouse change: removes a pressed look left on the field.
void UndoPreviews(GameState& state);

}  // namespace app
