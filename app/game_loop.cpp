#include "app/game_loop.h"

#include "app/board_gestures.h"
#include "app/clock_random.h"
#include "app/keyboard_cursor.h"
#include "app/timer.h"
#include "app/window_controls.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "field/limits.h"
#include "input/mouse.h"
#include "layout/dialog_layout.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "ui/custom_dialog.h"

namespace app {

void NewGame(GameState& s, const platform::MouseReading& prev) {
  draw::DrawBackground();
  s.Look.CellPreviewShown = false;
  s.Look.ChordPreviewShown = false;
  s.Look.AwaitingAllUp = false;
  s.Look.MarkColumn = 0;
  s.Look.MarkRow = 0;
  // The window and the count take the setup the game is played with, so the two agree.
  const field::Setup setup = field::WithinLimits({s.Window.width(), s.Window.height(), s.Mines});
  s.Window = s.Window.Resized(setup.width, setup.height);
  s.Mines = setup.mines;
  s.Game.Start(setup.width, setup.height, setup.mines);
  s.Quit = false;
  s.Pass.Prev = prev;
  draw::DrawWindow(s.Game.grid(), s.Window);
  draw::DrawSmileFace(s.Window);
  draw::DrawMineCounter(s.Window, s.Game.mineCounter());
  s.Timer.Count = 0;
  s.Timer.Shown = false;
  DefineButtons(s);
}

namespace {

// The Custom dialog works on copies: the game keeps its own values until OK.
// Opened by a key, the dialog shows its keyboard focus from the start.
bool Customize(GameState& s, bool byKey) {
  std::uint8_t width = s.Window.width();
  std::uint8_t height = s.Window.height();
  std::int16_t mines = s.Mines;
  if (!ui::RunCustomDialog(layout::DialogLayout::Home(), width, height, mines, s.Pass.Cur, byKey)) {
    return false;
  }
  s.Window = s.Window.Resized(width, height);
  s.Mines = mines;
  return true;
}

// The mouse step of a pass, on the pass's reading in Cur.
ControlOutcome MouseStep(GameState& s) {
  if (!input::PointerInWindow(s.Window, s.Pass.Cur)) {
    UndoPreviews(s.Game, s.Window, s.Look);
    return ControlOutcome::kNone;
  }
  input::PointerToCell(s.Window, s.Pass.Cur, s.Pass.CellColumn, s.Pass.CellRow);
  if (s.Pass.Prev.buttons != s.Pass.Cur.buttons && !s.Over()) {
    if (s.Pass.Cur.buttons == platform::kNoButton) {
      draw::DrawSmileFace(s.Window);
    } else {
      draw::DrawSurprisedFace(s.Window);
    }
  }
  // Over a cell of a running game the change is the board's, which shows its pressed looks
  // and hands the game its moves; anywhere else, or once the game is over, the window's.
  if (s.Pass.CellColumn != 0 && s.Pass.CellRow != 0 && !s.Over()) {
    HandleFieldEvent(s.Game, s.Window, s.Pass, s.Look);
    AnnounceGameOver(s);
    return ControlOutcome::kNone;
  }
  const ControlOutcome outcome = HandleWindowControls(s);
  if (outcome == ControlOutcome::kNone) UndoPreviews(s.Game, s.Window, s.Look);
  return outcome;
}

// How a pass that found nothing ends: only the clock can change the picture, and only
// while the timer counts, which it does from the first opening until the game is over, or
// when a new game's blank box waits for its first 0. After that 0 each second draws the
// same 0 again.
platform::Turn IdleTurn(const GameState& s) {
  return NextSecondDraws(s.Timer, s.Game) ? platform::Turn::kIdleUntilNextSecond
                                          : platform::Turn::kIdle;
}

}  // namespace

void RunPass(GameState& s) {
  platform::Machine& m = platform::CurrentMachine();
  const bool ticked = TickClock(s.Timer, s.Window, s.Game);
  if (m.KeyPressed()) {
    // A key takes the pass, and the mouse is not read: whatever it did waits in the driver
    // for the next pass, which compares it with the same previous reading. The view move
    // still runs, for the pointer where it last was.
    s.Pass.Cur = s.Pass.Prev;
    if (ViewMove(s)) RedrawCursor(s);
    switch (HandleGameKey(s, m.ReadKeystroke())) {
      case KeyOutcome::kNone: FollowSpace(s); break;
      case KeyOutcome::kQuit: s.Quit = true; break;
      case KeyOutcome::kCustomDialog:
        if (!Customize(s, true)) break;
        [[fallthrough]];
      case KeyOutcome::kNewGame:
        s.Cursor.Space = KeyboardCursor::Press::kNone;
        NewGame(s, s.Pass.Cur);
        RedrawCursor(s);
        AnnounceNewGame(s);
        break;
    }
    m.EndTurn(platform::Turn::kWorked);
    return;
  }
  // The one reading of the mouse this pass: the view move, the change test and every hit
  // test below look at it.
  s.Pass.Cur = input::ReadMouse();
  const bool moved = ViewMove(s);
  if (moved) RedrawCursor(s);
  if (s.Pass.Cur == s.Pass.Prev) {
    // Space let go: its move.
    const bool released = FollowSpace(s);
    m.EndTurn(ticked || moved || released ? platform::Turn::kWorked : IdleTurn(s));
    return;
  }
  HideCursor(s);
  switch (MouseStep(s)) {
    case ControlOutcome::kNone: break;
    case ControlOutcome::kQuit: s.Quit = true; break;
    case ControlOutcome::kCustomDialog:
      if (!Customize(s, false)) {
        DrawStateFace(s);
        break;
      }
      [[fallthrough]];
    case ControlOutcome::kNewGame:
      NewGame(s, s.Pass.Cur);
      m.EndTurn(platform::Turn::kWorked);
      return;
  }
  s.Pass.Prev = s.Pass.Cur;
  m.EndTurn(platform::Turn::kWorked);
}

void GameLoop(field::Minefield& field, const layout::WindowLayout& window, std::int16_t mines) {
  ClockRandom random;
  GameState s(field, random);
  s.Window = window;
  s.Mines = mines;
  NewGame(s, input::ReadMouse());
  while (!s.Quit) RunPass(s);
}

}  // namespace app
