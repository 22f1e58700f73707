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

bool MarkIsCell(const PressedLook& look) { return look.MarkColumn != 0 || look.MarkRow != 0; }

void Redraw(const field::Game& game, const layout::WindowLayout& window, int column, int row) {
  draw::DrawCell(window, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                 game.Code(column, row));
}

void ChordPreview(const field::Game& game, const layout::WindowLayout& window, int column, int row,
                  bool restore) {
  draw::DrawChordPreview(game.grid(), window, static_cast<std::uint8_t>(column),
                         static_cast<std::uint8_t>(row), restore);
}

// Whatever pressed look stands at or around the remembered cell comes up again. A block
// whose press ended in a pass that did not see it (a key took the pass) is lifted whole,
// not just its centre.
void LiftPressedLook(const field::Game& game, const layout::WindowLayout& window,
                     const PressedLook& look) {
  if (!MarkIsCell(look)) return;
  if (look.ChordPreviewShown) {
    ChordPreview(game, window, look.MarkColumn, look.MarkRow, true);
  } else {
    Redraw(game, window, look.MarkColumn, look.MarkRow);
  }
}

}  // namespace

void HandleFieldEvent(field::Game& game, const layout::WindowLayout& window,
                      const PassReadings& pass, PressedLook& look) {
  const std::uint16_t b = pass.Cur.buttons;
  std::uint16_t p = pass.Prev.buttons;
  const int c = pass.CellColumn;
  const int r = pass.CellRow;
  const bool onMark = c == look.MarkColumn && r == look.MarkRow;

  // A press the lost focus ended acts on nothing; only its look goes.
  if (pass.Cur.cancelled) {
    look.AwaitingAllUp = false;
    UndoPreviews(game, window, look);
    return;
  }
  // Both buttons count as one press: whichever comes up first ends it, and the other one's
  // release, at once or later, does nothing of its own.
  if (p == kNoButton) look.AwaitingAllUp = false;
  if (look.AwaitingAllUp) {
    if (b == kNoButton) look.AwaitingAllUp = false;
    UndoPreviewsOfReleasedPress(game, window, pass.Cur, look);
    return;
  }
  WindowPainter painter(window);

  // 1. The pressed cell follows the left button.
  if (b == kLeftButton && (!onMark || p == kNoButton)) {
    LiftPressedLook(game, window, look);
    if (field::IsHidden(game.Code(c, r))) {
      draw::DrawCell(window, static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r),
                     field::REVEALED);
    }
    look.CellPreviewShown = true;
    look.MarkColumn = static_cast<std::int16_t>(c);
    look.MarkRow = static_cast<std::int16_t>(r);
  }

  // 2. The pressed block follows both buttons.
  if (b == kBothButtons && (!onMark || p != kBothButtons)) {
    if (MarkIsCell(look)) ChordPreview(game, window, look.MarkColumn, look.MarkRow, true);
    ChordPreview(game, window, c, r, false);
    look.ChordPreviewShown = true;
    look.MarkColumn = static_cast<std::int16_t>(c);
    look.MarkRow = static_cast<std::int16_t>(r);
    p = kBothButtons;
  }

  // 3. A press of both buttons ended: a chord, which the game makes only on a number whose
  // flags match it. The block comes up again unless the chord opened it, drawing every cell
  // it opened; a block drawn around another cell than the one the press ended on comes up
  // first.
  if (b != p && p == kBothButtons) {
    const bool markElsewhere = MarkIsCell(look) && (look.MarkColumn != c || look.MarkRow != r);
    if (markElsewhere) ChordPreview(game, window, look.MarkColumn, look.MarkRow, true);
    if (!game.Apply(painter, {field::MoveKind::kChord, c, r}) && MarkIsCell(look) &&
        !markElsewhere) {
      ChordPreview(game, window, look.MarkColumn, look.MarkRow, true);
    }
    look.AwaitingAllUp = b != kNoButton;
    p = kNoButton;
  }

  // 4. A right release toggles the flag.
  if (b == kNoButton && p == kRightButton) game.Apply(painter, {field::MoveKind::kFlag, c, r});

  // 5. A left release opens the cell; the game wins itself when it was the last safe one.
  if (b == kNoButton && p == kLeftButton) game.Apply(painter, {field::MoveKind::kOpen, c, r});

  // The press may have ended on another cell, or turned into a press that shows no look.
  UndoPreviewsOfReleasedPress(game, window, pass.Cur, look);
}

void UndoPreviewsOfReleasedPress(const field::Game& game, const layout::WindowLayout& window,
                                 const platform::MouseReading& cur, PressedLook& look) {
  if (cur.buttons != 1 && cur.buttons != 3) UndoPreviews(game, window, look);
}

void UndoPreviews(const field::Game& game, const layout::WindowLayout& window, PressedLook& look) {
  if (look.ChordPreviewShown && MarkIsCell(look))
    ChordPreview(game, window, look.MarkColumn, look.MarkRow, true);
  if (look.CellPreviewShown && MarkIsCell(look))
    Redraw(game, window, look.MarkColumn, look.MarkRow);
  look.ChordPreviewShown = false;
  look.CellPreviewShown = false;
  look.MarkColumn = 0;
  look.MarkRow = 0;
}

}  // namespace app
