#pragma once
// The game window's close, face and Custom buttons, the title-bar drag, the Right Shift
// view move and the redraw after the window moved.

#include "app/game_state.h"

namespace app {

// Sets the three buttons up where the window stands now.
void DefineButtons(GameState& state);

// Moves the window when Right Shift is held at a screen edge it hangs over, with the
// pointer of the pass's reading; true when it moved.
bool ViewMove(GameState& state);

// What the loop is to do after a control acted.
enum class ControlOutcome { kNone, kNewGame, kCustomDialog, kQuit };
// A change with the pointer in the window but not over a cell of a running game. A control
// that tracked a press leaves the reading that ended it in Cur.
ControlOutcome HandleWindowControls(GameState& state);

// The face that fits the game's state.
void DrawStateFace(const GameState& state);

// Everything drawn anew after the window moved; the caller hides the pointer.
void MoveRedraw(const GameState& state);

}  // namespace app
