#include "app/game_loop.h"

#include <limits>

#include "app/board_gestures.h"
#include "app/clock_random.h"
#include "app/window_controls.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "input/mouse.h"
#include "layout/dialog_layout.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "ui/custom_dialog.h"

namespace app {

void NewGame(GameState& s, const platform::MouseReading& prev) {
  draw::DrawBackground();
  s.CellPreviewShown = false;
  s.ChordPreviewShown = false;
  s.AwaitingAllUp = false;
  s.MarkColumn = 0;
  s.MarkRow = 0;
  s.Game.Start(s.Window.width(), s.Window.height(), s.Mines);
  s.Quit = false;
  s.Prev = prev;
  draw::DrawWindow(s.Game.grid(), s.Window);
  draw::DrawSmileFace(s.Window);
  draw::DrawMineCounter(s.Window, s.Game.mineCounter());
  s.TimerCount = 0;
  DefineButtons(s);
}

bool TickClock(std::uint16_t& second, const layout::WindowLayout& window, std::int16_t& count,
               bool stopped, bool pending) {
  const platform::TimeOfDay now = platform::CurrentMachine().GetTime();
  if (now.seconds == second) return false;
  second = now.seconds;
  if (stopped) return false;
  draw::DrawTimer(window, count);
  // The count stops at its largest value instead of wrapping to a negative one.
  if (!pending && count < std::numeric_limits<std::int16_t>::max()) ++count;
  return true;
}

std::int16_t ShownSeconds(std::int16_t count) {
  return count > 0 ? static_cast<std::int16_t>(count - 1) : std::int16_t{0};
}

namespace {

// The Custom dialog works on copies: the game keeps its own values until OK.
bool Customize(GameState& s) {
  std::uint8_t width = s.Window.width();
  std::uint8_t height = s.Window.height();
  std::int16_t mines = s.Mines;
  if (!ui::RunCustomDialog(layout::DialogLayout::Home(), width, height, mines, s.Cur)) {
    return false;
  }
  s.Window = s.Window.Resized(width, height);
  s.Mines = mines;
  return true;
}

// The mouse step of a pass, on the pass's reading in Cur.
ControlOutcome MouseStep(GameState& s) {
  if (!input::PointerInWindow(s.Window, s.Cur)) {
    UndoPreviews(s);
    return ControlOutcome::kNone;
  }
  input::PointerToCell(s.Window, s.Cur, s.CellColumn, s.CellRow);
  if (s.Prev.buttons != s.Cur.buttons && !s.Over()) {
    if (s.Cur.buttons == platform::kNoButton) {
      draw::DrawSmileFace(s.Window);
    } else {
      draw::DrawSurprisedFace(s.Window);
    }
  }
  if (s.CellColumn != 0 && s.CellRow != 0 && !s.Over()) {
    HandleFieldEvent(s);
    return ControlOutcome::kNone;
  }
  const ControlOutcome outcome = HandleWindowControls(s);
  if (outcome == ControlOutcome::kNone) UndoPreviews(s);
  return outcome;
}

// How a pass that found nothing ends: only the clock can change the picture, and only
// while the timer counts, which it does from the first opening until the game is over.
// Before that it draws the same 0 at each second.
platform::Turn IdleTurn(const GameState& s) {
  return s.Over() || s.Game.firstOpening() ? platform::Turn::kIdle
                                           : platform::Turn::kIdleUntilNextSecond;
}

}  // namespace

void RunPass(GameState& s) {
  platform::Machine& m = platform::CurrentMachine();
  const bool ticked =
      TickClock(s.ClockSecond, s.Window, s.TimerCount, s.Over(), s.Game.firstOpening());
  if (m.KeyPressed()) {
    // A key takes the pass, and the mouse is not read: whatever it did waits in the driver
    // for the next pass, which compares it with the same previous reading. The view move
    // still runs, for the pointer where it last was.
    s.Cur = s.Prev;
    ViewMove(s);
    if (m.ReadKey() == platform::kEscape) s.Quit = true;
    m.EndTurn(platform::Turn::kWorked);
    return;
  }
  // The one reading of the mouse this pass: the view move, the change test and every hit
  // test below look at it.
  s.Cur = input::ReadMouse();
  const bool moved = ViewMove(s);
  if (s.Cur == s.Prev) {
    m.EndTurn(ticked || moved ? platform::Turn::kWorked : IdleTurn(s));
    return;
  }
  switch (MouseStep(s)) {
    case ControlOutcome::kNone: break;
    case ControlOutcome::kQuit: s.Quit = true; break;
    case ControlOutcome::kCustomDialog:
      if (!Customize(s)) {
        DrawStateFace(s);
        break;
      }
      [[fallthrough]];
    case ControlOutcome::kNewGame:
      NewGame(s, s.Cur);
      m.EndTurn(platform::Turn::kWorked);
      return;
  }
  s.Prev = s.Cur;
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
