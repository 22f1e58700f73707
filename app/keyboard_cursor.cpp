#include "app/keyboard_cursor.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "app/timer.h"
#include "app/window_controls.h"
#include "app/window_painter.h"
#include "draw/cells.h"
#include "draw/faces.h"
#include "draw/number_text.h"
#include "field/move.h"
#include "input/mouse.h"
#include "platform/machine.h"
#include "platform/surface.h"

namespace app {

namespace {

using Press = KeyboardCursor::Press;
using platform::Key;

auto Byte(int v) { return static_cast<std::uint8_t>(v); }

// A count in words' digits, as the number fields print it: std::to_string would bring the
// page a formatter of its own.
std::string Words(int value) { return draw::NumberText(static_cast<std::int16_t>(value)); }

// The pieces of a sentence in one string: one loop of appends, which keeps the page's code
// smaller than a chain of operator+.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string s;
  for (const std::string_view p : pieces) s.append(p);
  return s;
}

void DrawCellAsGame(const GameState& s, int column, int row) {
  draw::DrawCell(s.Window, Byte(column), Byte(row), s.Game.Code(column, row));
}

// The cell under the cursor with its look, the pressed one while Space holds it, and the
// outline over it.
void DrawCursor(const GameState& s) {
  const int c = s.Cursor.Column;
  const int r = s.Cursor.Row;
  if (s.Cursor.Space == Press::kChord) {
    draw::DrawChordPreview(s.Game.grid(), s.Window, Byte(c), Byte(r), false);
  } else if (s.Cursor.Space == Press::kOpen) {
    draw::DrawCell(s.Window, Byte(c), Byte(r), field::REVEALED);
  } else {
    DrawCellAsGame(s, c, r);
  }
  draw::DrawCellCursor(s.Window, Byte(c), Byte(r));
  const layout::Rect cell = s.Window.Cell(c, r);
  platform::CurrentMachine().SetCursorArea(
      platform::ScreenArea{cell.x1, cell.y1, cell.x2, cell.y2});
}

// The cursor's cell in words: "row 3, column 5: 2", "hidden", "flagged", "empty", "mine".
std::string CellWords(const GameState& s) {
  const std::uint8_t code = s.Game.Code(s.Cursor.Column, s.Cursor.Row);
  std::string what;
  if (field::IsFlagged(code)) {
    what = "flagged";
  } else if (field::IsHidden(code)) {
    what = "hidden";
  } else if (field::IsOpenedEmpty(code)) {
    what = "empty";
  } else if (field::IsOpenedMine(code)) {
    what = "mine";
  } else {
    what = Words(field::Content(code));
  }
  return Join({"row ", Words(s.Cursor.Row), ", column ", Words(s.Cursor.Column), ": ", what});
}

void Tell(const GameState& s, const std::string& news) {
  platform::Machine& m = platform::CurrentMachine();
  m.DescribeCursor(CellWords(s));
  m.Announce(news);
}

int OpenedCells(const GameState& s) {
  int n = 0;
  for (int c = 1; c <= s.Window.width(); ++c)
    for (int r = 1; r <= s.Window.height(); ++r) n += field::IsOpened(s.Game.Code(c, r));
  return n;
}

std::string CountWords(const GameState& s) {
  return Join({Words(s.Game.mineCounter()), " mines left, ", Words(ShownSeconds(s.Timer.Count)),
               " seconds"});
}

std::string WonWords(const GameState& s) {
  return Join({"Won in ", Words(ShownSeconds(s.Timer.Count)), " seconds! N starts a new game."});
}

// What an opening or a chord did, as one sentence: a cascade is counted, not listed.
std::string MoveWords(const GameState& s, int openedBefore) {
  if (s.Game.lost())
    return Join({"A mine! The game is lost. ", CellWords(s), ". N starts a new game."});
  if (s.Game.won()) return WonWords(s);
  const int opened = OpenedCells(s) - openedBefore;
  if (opened > 1) return Join({Words(opened), " cells opened. ", CellWords(s)});
  return CellWords(s);
}

// Takes the cursor's outline and any pressed look of Space away.
void EraseCursor(const GameState& s) {
  if (s.Cursor.Space == Press::kChord) {
    draw::DrawChordPreview(s.Game.grid(), s.Window, Byte(s.Cursor.Column), Byte(s.Cursor.Row),
                           true);
  }
  DrawCellAsGame(s, s.Cursor.Column, s.Cursor.Row);
}

// Keeps the cursor within the field, whose size a new game may have changed.
void ClampCursor(GameState& s) {
  s.Cursor.Column = std::clamp<std::int16_t>(s.Cursor.Column, 1, s.Window.width());
  s.Cursor.Row = std::clamp<std::int16_t>(s.Cursor.Row, 1, s.Window.height());
}

// The first cursor key shows it: over the cell under the pointer, else where it last stood.
void ShowCursor(GameState& s) {
  std::int16_t column = 0;
  std::int16_t row = 0;
  input::PointerToCell(s.Window, s.Pass.Cur, column, row);
  if (column != 0 && row != 0) {
    s.Cursor.Column = column;
    s.Cursor.Row = row;
  }
  ClampCursor(s);
  s.Cursor.Shown = true;
  s.Cursor.Space = Press::kNone;
  DrawCursor(s);
  Tell(s, Join({"Cursor on ", CellWords(s), ". ", CountWords(s)}));
}

// How far the window moves one way so that the span lo..hi of the cursor's cell shows on a
// screen of 0..last, with a margin of two cells when the window reaches that far: never so
// far that the window's edge (from..to) comes in past the screen's.
int FollowDelta(int lo, int hi, int from, int to, int last) {
  constexpr int kMargin = 2 * layout::CELL_PITCH;
  if (lo < 0) return std::min(-lo + kMargin, -from);
  if (hi > last) return -std::min(hi - last + kMargin, to - last);
  return 0;
}

// A window larger than the screen moves to bring the cursor's cell into view.
void FollowCursor(GameState& s) {
  const layout::Rect cell = s.Window.Cell(s.Cursor.Column, s.Cursor.Row);
  const int dx =
      FollowDelta(cell.x1, cell.x2, s.Window.left(), s.Window.Right(), platform::kScreenWidth - 1);
  const int dy =
      FollowDelta(cell.y1, cell.y2, s.Window.top(), s.Window.Bottom(), platform::kScreenHeight - 1);
  if (dx == 0 && dy == 0) return;
  input::MouseHide();
  s.Window = s.Window.MovedTo(static_cast<std::int16_t>(s.Window.left() + dx),
                              static_cast<std::int16_t>(s.Window.top() + dy));
  MoveRedraw(s);
  input::MouseShow();
  DefineButtons(s);
}

// Space's character: a press on the cursor's cell, shown as the left button's or both
// buttons' would be.
void PressSpace(GameState& s) {
  if (s.Cursor.Space != Press::kNone) return;  // the key's repeat
  s.Cursor.SpaceFocusReleases = platform::CurrentMachine().keyboard().focusReleases();
  if (s.Over()) {
    s.Cursor.Space = Press::kNothing;
    return;
  }
  const std::uint8_t code = s.Game.Code(s.Cursor.Column, s.Cursor.Row);
  s.Cursor.Space = field::IsHidden(code)      ? Press::kOpen
                   : field::IsChordable(code) ? Press::kChord
                                              : Press::kNothing;
  draw::DrawSurprisedFace(s.Window);
  DrawCursor(s);
}

}  // namespace

bool StepCursor(Key key, std::uint8_t width, std::uint8_t height, std::int16_t& column,
                std::int16_t& row) {
  int c = column;
  int r = row;
  switch (key) {
    case Key::kLeft: --c; break;
    case Key::kRight: ++c; break;
    case Key::kUp: --r; break;
    case Key::kDown: ++r; break;
    default: return false;
  }
  column = static_cast<std::int16_t>(std::clamp<int>(c, 1, width));
  row = static_cast<std::int16_t>(std::clamp<int>(r, 1, height));
  return true;
}

KeyOutcome HandleGameKey(GameState& s, const platform::Keystroke& key) {
  const char ch = key.character;
  if (ch == platform::kEscape) return KeyOutcome::kQuit;
  if (ch == 'n' || ch == 'N' || key.key == Key::kF2) return KeyOutcome::kNewGame;
  if (ch == 'c' || ch == 'C') return KeyOutcome::kCustomDialog;
  if (ch == 'i' || ch == 'I') {
    platform::CurrentMachine().Announce(CountWords(s));
    return KeyOutcome::kNone;
  }
  const bool arrow = key.key >= Key::kLeft && key.key <= Key::kDown;
  const bool flag = ch == 'f' || ch == 'F';
  const bool space = ch == ' ';
  if (!arrow && !flag && !space) return KeyOutcome::kNone;
  if (!s.Cursor.Shown) {
    ShowCursor(s);
    // A press of Space that showed the cursor acts on nothing when it ends.
    if (space) s.Cursor.Space = Press::kNothing;
    return KeyOutcome::kNone;
  }
  if (space) {
    PressSpace(s);
  } else if (flag) {
    if (s.Cursor.Space != Press::kNone) return KeyOutcome::kNone;  // one move at a time
    WindowPainter painter(s.Window);
    const bool changed =
        s.Game.Apply(painter, {field::MoveKind::kFlag, s.Cursor.Column, s.Cursor.Row});
    DrawCursor(s);
    Tell(s, changed ? Join({CellWords(s), ", ", Words(s.Game.mineCounter()), " mines left"})
                    : CellWords(s));
  } else if (s.Cursor.Space == Press::kNone) {
    EraseCursor(s);
    StepCursor(key.key, s.Window.width(), s.Window.height(), s.Cursor.Column, s.Cursor.Row);
    FollowCursor(s);
    DrawCursor(s);
    Tell(s, CellWords(s));
  }
  return KeyOutcome::kNone;
}

bool FollowSpace(GameState& s) {
  if (s.Cursor.Space == Press::kNone) return false;
  if (platform::CurrentMachine().keyboard().Held(Key::kSpace)) return false;
  // A press the lost focus ended acts on nothing, as the mouse's does.
  const bool cancelled =
      platform::CurrentMachine().keyboard().focusReleases() != s.Cursor.SpaceFocusReleases;
  const Press press = cancelled ? Press::kNothing : s.Cursor.Space;
  if (cancelled && s.Cursor.Space == Press::kChord) {
    draw::DrawChordPreview(s.Game.grid(), s.Window, Byte(s.Cursor.Column), Byte(s.Cursor.Row),
                           true);
  }
  s.Cursor.Space = Press::kNone;
  if (!s.Over()) draw::DrawSmileFace(s.Window);
  if (press == Press::kNothing) {
    DrawCursor(s);
    Tell(s, CellWords(s));
    return true;
  }
  const int c = s.Cursor.Column;
  const int r = s.Cursor.Row;
  const int openedBefore = OpenedCells(s);
  WindowPainter painter(s.Window);
  if (press == Press::kOpen) {
    s.Game.Apply(painter, {field::MoveKind::kOpen, c, r});
  } else if (!s.Game.Apply(painter, {field::MoveKind::kChord, c, r})) {
    draw::DrawChordPreview(s.Game.grid(), s.Window, Byte(c), Byte(r), true);
  }
  DrawCursor(s);
  Tell(s, MoveWords(s, openedBefore));
  return true;
}

void HideCursor(GameState& s) {
  if (!s.Cursor.Shown) return;
  EraseCursor(s);
  if (s.Cursor.Space != Press::kNone && !s.Over()) DrawStateFace(s);
  s.Cursor.Space = Press::kNone;
  s.Cursor.Shown = false;
  platform::CurrentMachine().SetCursorArea(std::nullopt);
}

void AnnounceGameOver(const GameState& s) {
  if (s.Game.lost()) {
    platform::CurrentMachine().Announce("A mine! The game is lost. N starts a new game.");
  } else if (s.Game.won()) {
    platform::CurrentMachine().Announce(WonWords(s));
  }
}

void AnnounceNewGame(const GameState& s) {
  if (s.Cursor.Shown) platform::CurrentMachine().DescribeCursor(CellWords(s));
  platform::CurrentMachine().Announce(
      Join({"New game: ", Words(s.Window.width()), " by ", Words(s.Window.height()), ", ",
            Words(s.Game.mineCounter()), " mines."}));
}

void RedrawCursor(GameState& s) {
  if (!s.Cursor.Shown) return;
  ClampCursor(s);
  DrawCursor(s);
}

}  // namespace app
