#pragma once
// The keyboard's way of playing: a cursor over the field that the arrows move, Space that
// opens or chords the cell under it, F that flags it, and the keys for a new game and the
// Custom dialog. A peer of the mouse gestures: the mouse moving or pressing takes the cursor
// away, so a game played by the mouse alone shows nothing of it.

#include <cstdint>

#include "app/game_state.h"
#include "platform/keyboard.h"

namespace app {

// Where an arrow key moves a cursor at (column, row) on a field of width by height cells:
// one cell its way, never past an edge. False, and nothing moved, for any other key.
bool StepCursor(platform::Key key, std::uint8_t width, std::uint8_t height, std::int16_t& column,
                std::int16_t& row);

// What the loop is to do after a key.
enum class KeyOutcome { kNone, kNewGame, kCustomDialog, kQuit };

// A keystroke that took a pass of the game. The arrows show the cursor (at the cell under
// the pointer, else where it last stood) and then move it, the view following it on a window
// larger than the screen; Space's character starts a press on it (the pressed look, the
// surprised face) that FollowSpace ends; F flags or unflags its cell; N and F2 ask for a new
// game, C for the Custom dialog, I tells the mines left and the time, Escape quits. A cursor
// key with the cursor hidden only shows it. Each move is also told in words through the
// machine (Announce, DescribeCursor), for a player who cannot see the screen.
KeyOutcome HandleGameKey(GameState& state, const platform::Keystroke& key);

// Ends a press of Space once the key is up: the cell opens, or a number chords, and the
// cursor is drawn again over what the move left. True when a press ended.
bool FollowSpace(GameState& state);

// A mouse change: a press of Space on the cursor ends acting on nothing, and the cursor goes,
// its cell drawn as the game has it.
void HideCursor(GameState& state);

// Says the game was lost, or won and in what time, after a mouse's move ended it.
void AnnounceGameOver(const GameState& state);

// Says a new game started, its size and mines, for a player who cannot see it.
void AnnounceNewGame(const GameState& state);

// After the window was drawn anew (a new game, a move of the view): the cursor again where
// it stands, within the field, if it was shown.
void RedrawCursor(GameState& state);

}  // namespace app
