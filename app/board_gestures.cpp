#include "app/board_gestures.h"

#include "app/window_painter.h"
#include "draw/cells.h"
#include "draw/faces.h"
#include "draw/game_window.h"
#include "field/move.h"
#include "platform/mouse_driver.h"

namespace app {

namespace {

using platform::kBothButtons;
using platform::kLeftButton;
using platform::kNoButton;
using platform::kRightButton;

std::uint8_t Code(const GameState& s, int column, int row) { return s.Game.Code(column, row); }

bool MarkIsCell(const GameState& s) { return s.MarkColumn != 0 || s.MarkRow != 0; }

void Redraw(const GameState& s, int column, int row) {
  draw::DrawCell(s.Window, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                 Code(s, column, row));
}

void ChordPreview(const GameState& s, int column, int row, bool restore) {
  draw::DrawChordPreview(s.Game.grid(), s.Window, static_cast<std::uint8_t>(column),
                         static_cast<std::uint8_t>(row), restore);
}

// Whatever pressed look stands at or around the remembered cell comes up again. A block
// whose press ended in a pass that did not see it (a key took the pass) is lifted whole,
// not just its centre.
void LiftPressedLook(const GameState& s) {
  if (!MarkIsCell(s)) return;
  if (s.ChordPreviewShown) {
    ChordPreview(s, s.MarkColumn, s.MarkRow, true);
  } else {
    Redraw(s, s.MarkColumn, s.MarkRow);
  }
}

}  // namespace

void HandleFieldEvent(GameState& s) {
  const std::uint16_t b = s.Cur.buttons;
  std::uint16_t p = s.Prev.buttons;
  const int c = s.CellColumn;
  const int r = s.CellRow;
  const bool onMark = c == s.MarkColumn && r == s.MarkRow;

  // A press the lost focus ended acts on nothing; only its look goes.
  if (s.Cur.cancelled) {
    s.AwaitingAllUp = false;
    UndoPreviews(s);
    return;
  }
  // Both buttons count as one press: whichever comes up first ends it, and the other one's
  // release, at once or later, does nothing of its own.
  if (p == kNoButton) s.AwaitingAllUp = false;
  if (s.AwaitingAllUp) {
    if (b == kNoButton) s.AwaitingAllUp = false;
    UndoPreviewsOfReleasedPress(s);
    return;
  }
  WindowPainter painter(s);

  // 1. The pressed cell follows the left button.
  if (b == kLeftButton && (!onMark || p == kNoButton)) {
    LiftPressedLook(s);
    if (field::IsHidden(Code(s, c, r))) {
      draw::DrawCell(s.Window, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                     field::REVEALED);
    }
    s.CellPreviewShown = true;
    s.MarkColumn = static_cast<std::int16_t>(c);
    s.MarkRow = static_cast<std::int16_t>(r);
  }

  // 2. The pressed block follows both buttons.
  if (b == kBothButtons && (!onMark || p != kBothButtons)) {
    if (MarkIsCell(s)) ChordPreview(s, s.MarkColumn, s.MarkRow, true);
    ChordPreview(s, c, r, false);
    s.ChordPreviewShown = true;
    s.MarkColumn = static_cast<std::int16_t>(c);
    s.MarkRow = static_cast<std::int16_t>(r);
    p = kBothButtons;
  }

  // 3. The chord: a press of both buttons ended on a number whose flags match it.
  if (b != p && p == kBothButtons && s.Game.ChordReady(c, r)) {
    // The press may have ended on another cell than the one the block was drawn around.
    if (MarkIsCell(s) && (s.MarkColumn != c || s.MarkRow != r)) {
      ChordPreview(s, s.MarkColumn, s.MarkRow, true);
    }
    s.Game.Apply(painter, {field::MoveKind::kChord, c, r});
    s.AwaitingAllUp = b != kNoButton;
    p = kNoButton;
  }

  // 4. The press of both buttons ended without a chord: the block comes up again.
  if (b != p && p == kBothButtons) {
    if (MarkIsCell(s)) ChordPreview(s, s.MarkColumn, s.MarkRow, true);
    s.AwaitingAllUp = b != kNoButton;
    p = b;
  }

  // 5. A right release toggles the flag.
  if (b == kNoButton && p == kRightButton) s.Game.Apply(painter, {field::MoveKind::kFlag, c, r});

  // 6. A left release opens the cell; the game wins itself when it was the last safe one.
  if (b == kNoButton && p == kLeftButton) s.Game.Apply(painter, {field::MoveKind::kOpen, c, r});

  // The press may have ended on another cell, or turned into a press that shows no look.
  UndoPreviewsOfReleasedPress(s);
}

void UndoPreviewsOfReleasedPress(GameState& s) {
  if (s.Cur.buttons != 1 && s.Cur.buttons != 3) UndoPreviews(s);
}

void UndoPreviews(GameState& s) {
  if (s.ChordPreviewShown && MarkIsCell(s)) ChordPreview(s, s.MarkColumn, s.MarkRow, true);
  if (s.CellPreviewShown && MarkIsCell(s)) Redraw(s, s.MarkColumn, s.MarkRow);
  s.ChordPreviewShown = false;
  s.CellPreviewShown = false;
  s.MarkColumn = 0;
  s.MarkRow = 0;
}

}  // namespace app
