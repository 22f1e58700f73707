#include "app/game_loop.h"

#include <limits>

#include "app/board_gestures.h"
#include "app/window_controls.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "draw/window_layout.h"
#include "field/generate.h"
#include "input/mouse.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace app {

void NewGame(GameState& s) {
  draw::DrawBackground();
  s.MineCounter = s.Mines;
  s.FirstOpening = true;
  s.Lost = false;
  s.Won = false;
  s.CellPreviewShown = false;
  s.ChordPreviewShown = false;
  s.MarkColumn = 0;
  s.MarkRow = 0;
  field::GenerateField(s.field, s.Width, s.Height, s.Mines, 0, 0);
  s.Quit = false;
  // The release that confirmed the face button or the dialog is not a change.
  s.Prev = input::ReadMouse();
  draw::DrawWindow(s.field, s.Left, s.Top, s.Width, s.Height);
  draw::DrawSmileFace(s.Left, s.Top, s.Width);
  s.SafeCellsLeft = static_cast<std::int16_t>(s.Width * s.Height - s.Mines);
  s.RightOffset = static_cast<std::int16_t>(draw::WindowRightOffset(s.Width));
  s.BottomOffset = static_cast<std::int16_t>(draw::WindowBottomOffset(s.Height));
  draw::DrawMineCounter(s.Left, s.Top, s.Width, s.MineCounter);
  s.TimerCount = 0;
  DefineButtons(s);
}

void TickClock(std::uint16_t& second, std::int16_t right, std::int16_t top, std::int16_t& count,
               bool stopped, bool pending) {
  const platform::TimeOfDay now = platform::machine().GetTime();
  if (now.seconds == second) return;
  second = now.seconds;
  if (stopped) return;
  draw::DrawTimer(right, top, count);
  // The count stops at its largest value instead of wrapping to a negative one.
  if (!pending && count < std::numeric_limits<std::int16_t>::max()) ++count;
}

std::int16_t ShownSeconds(std::int16_t count) {
  return count > 0 ? static_cast<std::int16_t>(count - 1) : std::int16_t{0};
}

namespace {

// The mouse step of a pass; false when it began a new game.
bool MouseStep(GameState& s) {
  if (!input::PointerInWindow(s.Left, s.Top, s.Width, s.Height)) {
    UndoPreviews(s);
    return true;
  }
  input::PointerToCell(s.Left, s.Top, s.Width, s.Height, s.CellColumn, s.CellRow);
  if (s.Prev.buttons != s.Cur.buttons && !s.over()) {
    if (s.Cur.buttons == platform::kNoButton) {
      draw::DrawSmileFace(s.Left, s.Top, s.Width);
    } else {
      draw::DrawSurprisedFace(s.Left, s.Top, s.Width);
    }
  }
  if (s.CellColumn != 0 && s.CellRow != 0 && !s.over()) {
    HandleFieldEvent(s);
    return true;
  }
  if (HandleWindowControls(s) == ControlOutcome::kNewGame) return false;
  UndoPreviews(s);
  return true;
}

}  // namespace

void RunPass(GameState& s) {
  platform::Machine& m = platform::machine();
  TickClock(s.ClockSecond, static_cast<std::int16_t>(s.Left + s.RightOffset), s.Top, s.TimerCount,
            s.over(), s.FirstOpening);
  ViewMove(s);
  if (!m.KeyPressed() && !input::MouseChanged(s.Prev, s.Cur)) return;
  if (m.KeyPressed()) {
    // A key takes the pass; a mouse change read with it is dropped.
    if (m.ReadKey() == platform::kEscape) s.Quit = true;
    // The change is not acted on, but a look its buttons no longer hold comes up.
    UndoPreviewsOfReleasedPress(s);
  } else if (!MouseStep(s)) {
    return;
  }
  s.Prev = s.Cur;
}

void GameLoop(field::Minefield& field, std::int16_t left, std::int16_t top, std::uint8_t width,
              std::uint8_t height, std::int16_t mines) {
  GameState s(field);
  s.Left = left;
  s.Top = top;
  s.Width = width;
  s.Height = height;
  s.Mines = mines;
  NewGame(s);
  while (!s.Quit) RunPass(s);
}

}  // namespace app
