/*
 * Plays the game with input drawn from an Entropy source and checks that its state, its field and
 * its screen keep agreeing. Session::Run calls the game's pass function over and over; whenever
 * the host's script runs dry during a poll, the poll hook asks Generator::NextGesture for more
 * steps, so input also reaches loops that run inside one pass. The generator keeps its own picture
 * of the pointer, the held buttons, the clock and the Custom dialog's place, and its gestures stay
 * on target only while that picture matches what the game was given. After a pass Run compares the
 * new state with copies taken before it, and checks cells on the screen against reference looks
 * drawn on a separate machine. The first failure ends the run and is returned as text with its
 * place; an empty string means success.
 */
#include "tests/support/random_play.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <utility>

#include "app/game_loop.h"
#include "draw/cells.h"
#include "field/limits.h"
#include "input/mouse.h"
#include "platform/keyboard.h"
#include "ui/screen_save.h"

namespace random_play {

namespace {

// Largest valid coordinates, not sizes: Between and std::clamp include both ends.
constexpr int kMaxX = platform::kScreenWidth - 1;
constexpr int kMaxY = platform::kScreenHeight - 1;
constexpr char kEscape = platform::kEscape;

// The Custom dialog's corner when it opens, and the farthest its drag takes it.
constexpr int kDialogX = 210;
constexpr int kDialogY = 140;
// The dialog is taken as 200 pixels square, so at this limit its far side lies at 438 + 200 = 638
// across and 278 + 200 = 478 down.
constexpr int kDialogMaxX = 438;
constexpr int kDialogMaxY = 278;

// The session that SessionAllocate consults, since a plain function has no object of its own. The
// constructor saves the former value and the destructor puts it back, so nested sessions must end
// in the reverse order of their making.
Session* g_session = nullptr;

// Thrown from the host's poll when a pass never ends.
struct Stuck {};
// Counted per pass: Run sets the count back to 0 when a pass returns. The longest single step made
// here lasts 400 polls, far below this limit.
constexpr std::uint64_t kStuckPolls = 2'000'000;

}  // namespace

// Adds a fixed odd step to the state and mixes the sum, so equal seeds give equal sequences; the
// unsigned arithmetic wraps by design. The state advances even when n is 0 or 1 and the answer is
// 0, unlike in ByteEntropy, which then uses up no input.
std::uint32_t SeededEntropy::Below(std::uint32_t n) {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return n <= 1 ? 0 : static_cast<std::uint32_t>((z >> 32) % n);
}

// Takes one byte for n up to 256, two up to 65536 and otherwise four, high byte first. With n =
// 1000 the bytes 0x12 0x34 make 4660, and 4660 % 1000 gives 660.
std::uint32_t ByteEntropy::Below(std::uint32_t n) {
  if (n <= 1) return 0;
  std::uint32_t v = 0;
  const int bytes = n <= 256 ? 1 : n <= 65536 ? 2 : 4;
  for (int i = 0; i < bytes; ++i) {
    v <<= 8;
    // Past the end of the data the shift still happens and zeros come in, so a draw never fails: a
    // lone last byte 0x12 with n = 1000 makes 0x1200 = 4608 and gives 608.
    if (pos_ < size_) v |= data_[pos_++];
  }
  return v % n;
}

// ---------------------------------------------------------------------------------------
// The generator.

int Generator::Polls() {
  // The draw picks a range of lengths first: 30 in 100 steps last a single poll, 30 last 2 to 8,
  // and the other 40 last 9 to 40.
  const std::uint32_t r = e_.Below(100);
  if (r < 30) return 1;
  if (r < 60) return e_.Between(2, 8);
  return e_.Between(9, 40);
}

// Part of the window may lie off the screen, so aimed points are pulled back to the nearest edge.
// MouseAt depends on this: a negative coordinate would turn into a huge one in its 16-bit casts.
Generator::Point Generator::Clamp(int x, int y) const {
  return Point{std::clamp(x, 0, kMaxX), std::clamp(y, 0, kMaxY)};
}

// Takes the corners in either order. The clamp comes after the draw, so a rectangle wholly off the
// screen gives a point on the nearest edge or corner.
Generator::Point Generator::InRect(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  return Clamp(e_.Between(x1, x2), e_.Between(y1, y2));
}

Generator::Point Generator::Edge() {
  // Four of the eight outcomes are exact corners and four are points along one side. Both
  // coordinates are drawn even when a corner needs neither, so the number of draws does not depend
  // on the outcome.
  const std::uint32_t r = e_.Below(8);
  const int x = e_.Between(0, kMaxX);
  const int y = e_.Between(0, kMaxY);
  switch (r) {
    case 0: return {0, y};
    case 1: return {kMaxX, y};
    case 2: return {x, 0};
    case 3: return {x, kMaxY};
    case 4: return {0, 0};
    case 5: return {kMaxX, 0};
    case 6: return {0, kMaxY};
    default: return {kMaxX, kMaxY};
  }
}

Generator::Point Generator::Anywhere() {
  if (e_.OneIn(4)) return Edge();
  return Point{e_.Between(0, kMaxX), e_.Between(0, kMaxY)};
}

// Notes the pointer and buttons as they will stand once this step has been played. Steps must
// therefore be queued in the order they are made, and a step made but not queued would put at_ and
// buttons_ out of line with the game.
Step Generator::MouseAt(Point p, std::uint16_t buttons) {
  Step s;
  s.mouse = platform::MouseReading{static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y),
                                   buttons};
  s.polls = Polls();
  at_ = p;
  buttons_ = buttons;
  return s;
}

// The stray keys typed at random stay keys the game passes over: the letters and keys that
// play it (new game, Custom, flag, Space, the dialog's Enter and Tab) are typed as 'e', so
// the draws of random play stay those of a game played by the mouse.
namespace {
char StrayKey(char c) {
  switch (c) {
    case 'n':
    case 'N':
    case 'c':
    case 'C':
    case 'f':
    case 'F':
    case ' ':
    case '\r':
    case '\t': return 'e';
    default: return c;
  }
}
}  // namespace

// Sets no mouse reading, so at_ and buttons_ keep describing the last mouse step. Escape passes
// through StrayKey unchanged, which the callers rely on.
Step Generator::KeyStep(char c) {
  Step s;
  s.keys = std::string(1, StrayKey(c));
  s.polls = Polls();
  return s;
}

// A cell is 17 pixels square. With the window at (250, 10), cell (1, 1) covers x 266 to 282 and y
// 89 to 105, and the point is drawn anywhere in it. Column or row 0, or one past the last, lands
// on the frame beside the field.
Generator::Point Generator::CellPoint(const app::GameState& s, int column, int row) {
  const int x = s.Window.left() + 17 * column - 1 + e_.Between(0, 16);
  const int y = s.Window.top() + 17 * row + 62 + e_.Between(0, 16);
  return Clamp(x, y);
}

void Generator::CellGesture(const app::GameState& s, std::vector<Step>& out) {
  // Now and then the frame just beside the field.
  const int column =
      e_.OneIn(12) ? (e_.OneIn(2) ? 0 : s.Window.width() + 1) : e_.Between(1, s.Window.width());
  const int row =
      e_.OneIn(12) ? (e_.OneIn(2) ? 0 : s.Window.height() + 1) : e_.Between(1, s.Window.height());
  const Point p = CellPoint(s, column, row);
  // Moves by at most one cell each way from the chosen cell and may return that same cell; the
  // clamp lets it reach the frame but go no farther.
  const auto near = [&] {
    return CellPoint(s, std::clamp(column + e_.Between(-1, 1), 0, s.Window.width() + 1),
                     std::clamp(row + e_.Between(-1, 1), 0, s.Window.height() + 1));
  };
  // Held buttons are normally let go first so that the gesture starts with a fresh press; one time
  // in eight they stay down and the gesture begins in the middle of another.
  if (buttons_ != 0 && !e_.OneIn(8)) out.push_back(MouseAt(p, 0));
  switch (e_.Below(8)) {
    case 0:
    case 1:
      out.push_back(MouseAt(p, 1));
      out.push_back(MouseAt(p, 0));
      break;
    case 2:
      out.push_back(MouseAt(p, 2));
      out.push_back(MouseAt(p, 0));
      break;
    case 3:  // left, then both, then one of them let go first
      out.push_back(MouseAt(p, 1));
      out.push_back(MouseAt(p, 3));
      // Below(3) gives 0, 1 or 2 but never 3, so at least one of the two buttons goes up here: 1
      // keeps the left down, 2 keeps the right, 0 lets go of both.
      out.push_back(MouseAt(e_.OneIn(3) ? near() : p, static_cast<std::uint16_t>(e_.Below(3))));
      out.push_back(MouseAt(e_.OneIn(3) ? near() : p, 0));
      break;
    case 4:  // right, then both, then both let go at once
      out.push_back(MouseAt(p, 2));
      out.push_back(MouseAt(p, 3));
      out.push_back(MouseAt(p, 0));
      break;
    case 5: {  // a press carried to another cell, now and then ended by a lost focus
      const std::uint16_t b = static_cast<std::uint16_t>(e_.Between(1, 3));
      out.push_back(MouseAt(p, b));
      const Point q = near();
      out.push_back(MouseAt(q, b));
      if (e_.OneIn(4)) {
        // The focus goes while the button is still down; the release follows only as a later step.
        Step lost;
        lost.focusLost = true;
        lost.polls = Polls();
        out.push_back(lost);
        buttons_ = 0;
      }
      out.push_back(MouseAt(q, 0));
      break;
    }
    case 6: {  // any order of the two buttons
      // The last value drawn may leave buttons down. The next gesture learns of them through
      // buttons_ and usually lets them go first.
      const int n = e_.Between(2, 6);
      for (int i = 0; i < n; ++i)
        out.push_back(MouseAt(e_.OneIn(4) ? near() : p, static_cast<std::uint16_t>(e_.Below(4))));
      break;
    }
    default: {  // the middle button, alone and with the others
      const int n = e_.Between(2, 6);
      // Below(8) covers every combination of the three button bits: 1 left, 2 right, 4 middle.
      for (int i = 0; i < n; ++i)
        out.push_back(MouseAt(e_.OneIn(4) ? near() : p, static_cast<std::uint16_t>(e_.Below(8))));
      if (!e_.OneIn(4)) out.push_back(MouseAt(p, 0));
      break;
    }
  }
}

// What a player who can see the mines would do: open a safe cell, flag a mine, chord a
// number; this is what makes games end in wins.
void Generator::CleverGesture(const app::GameState& s, std::vector<Step>& out) {
  // Out of 20 draws, 12 open a cell, 5 place or lift a flag and 3 chord a number.
  const std::uint32_t pick = e_.Below(20);
  const int kind = pick < 12 ? 0 : pick < 17 ? 1 : 2;
  // Cells are tried at random, not searched in order, so a fitting cell can be missed. After 40
  // misses the function falls back on an ordinary CellGesture and still yields steps.
  for (int tries = 0; tries < 40; ++tries) {
    const int c = e_.Between(1, s.Window.width());
    const int r = e_.Between(1, s.Window.height());
    const std::uint8_t code = s.Game.Code(c, r);
    bool fits = false;
    if (kind == 0) fits = code <= 8;
    // A hidden mine always fits. A flag on a cell without a mine, codes 20 to 28, fits half the
    // times it is drawn; both get the same right click.
    if (kind == 1) fits = code == field::CELL_MINE || (code >= 20 && code < 29 && e_.OneIn(2));
    // An opened number n has code 10 + n. Code 12 shows a 2, so it fits with exactly two flagged
    // neighbours and at least one hidden one; without a hidden neighbour the chord would have
    // nothing to open.
    if (kind == 2 && code >= 11 && code <= 18) {
      int flags = 0;
      int hidden = 0;
      field::ForEachAround(c, r, s.Window.width(), s.Window.height(), false, [&](int cc, int rr) {
        flags += s.Game.Code(cc, rr) >= 20;
        hidden += s.Game.Code(cc, rr) <= 9;
      });
      fits = flags == code - 10 && hidden > 0;
    }
    const int x1 = s.Window.left() + 17 * c - 1;
    const int y1 = s.Window.top() + 17 * r + 62;
    // Only a cell wholly on the screen will do. CellPoint clamps its result, so for a cell that
    // hangs off, the click could land on a different cell, perhaps a mine.
    if (!fits || x1 < 0 || y1 < 0 || x1 + 16 > kMaxX || y1 + 16 > kMaxY) continue;
    const Point p = CellPoint(s, c, r);
    // A button still down from an earlier gesture would turn the planned single press into a
    // change of buttons.
    if (buttons_ != 0) out.push_back(MouseAt(p, 0));
    if (kind == 0) {
      out.push_back(MouseAt(p, 1));
    } else if (kind == 1) {
      out.push_back(MouseAt(p, 2));
    } else {
      // The chord is reached from either side: one button goes down first, then both are held,
      // then both are let go together.
      out.push_back(MouseAt(p, e_.OneIn(2) ? 1 : 2));
      out.push_back(MouseAt(p, 3));
    }
    out.push_back(MouseAt(p, 0));
    return;
  }
  CellGesture(s, out);
}

// Presses inside the field and drags through two to six points, a third of them anywhere on the
// screen and the rest on cells or the frame. One point in six also changes the buttons, and the
// walk ends with a release where it stopped.
void Generator::PressedWalk(const app::GameState& s, std::vector<Step>& out) {
  const std::uint16_t b = static_cast<std::uint16_t>(e_.Between(1, 3));
  out.push_back(
      MouseAt(CellPoint(s, e_.Between(1, s.Window.width()), e_.Between(1, s.Window.height())), b));
  const int n = e_.Between(2, 6);
  for (int i = 0; i < n; ++i) {
    const Point q = e_.OneIn(3) ? Anywhere()
                                : CellPoint(s, e_.Between(0, s.Window.width() + 1),
                                            e_.Between(0, s.Window.height() + 1));
    out.push_back(MouseAt(q, e_.OneIn(6) ? static_cast<std::uint16_t>(e_.Below(8)) : b));
  }
  out.push_back(MouseAt(at_, 0));
}

void Generator::Burst(std::vector<Step>& out) {
  const int n = e_.Between(3, 12);
  for (int i = 0; i < n; ++i) {
    Step s = MouseAt(e_.OneIn(3) ? Anywhere() : at_, static_cast<std::uint16_t>(e_.Below(8)));
    // Replaces the length MouseAt drew, so the buttons and pointer can change from one poll to the
    // very next.
    s.polls = 1;
    out.push_back(s);
  }
  if (e_.OneIn(2)) out.push_back(MouseAt(at_, 0));
}

void Generator::TitleDrag(const app::GameState& s, std::vector<Step>& out) {
  const int right = s.Window.Right();
  // The strip stops 21 pixels short of the right side because the close button begins 18 pixels
  // from it, and a press there would be a click instead of a drag.
  const Point p = InRect(s.Window.left() + 3, s.Window.top() + 1, right - 21, s.Window.top() + 17);
  if (buttons_ != 0) out.push_back(MouseAt(p, 0));
  out.push_back(MouseAt(p, 1));
  // With n = 0 the title is pressed and let go on the spot, a drag of no distance.
  const int n = e_.Between(0, 4);
  for (int i = 0; i < n; ++i) out.push_back(MouseAt(e_.OneIn(2) ? Edge() : Anywhere(), 1));
  switch (e_.Below(8)) {
    case 0: out.push_back(MouseAt(at_, 3)); break;  // the right button ends it too
    case 1: out.push_back(MouseAt(at_, 5)); break;
    default: break;
  }
  out.push_back(MouseAt(at_, 0));
}

// Holds the right Shift key with the pointer at a chosen place, then lets it go. With recover set,
// the pointer goes to the side the window hangs over: a left of -40 gives x = 0, a right side
// beyond the screen gives kMaxX, and an axis that fits gets any value.
void Generator::RightShiftAt(const app::GameState& s, std::vector<Step>& out, bool recover) {
  Point p = Edge();
  if (recover) {
    const int right = s.Window.Right();
    const int bottom = s.Window.Bottom();
    p.x = s.Window.left() < 0 ? 0 : right > kMaxX ? kMaxX : e_.Between(0, kMaxX);
    p.y = s.Window.top() < 0 ? 0 : bottom > kMaxY ? kMaxY : e_.Between(0, kMaxY);
  }
  Step hold = MouseAt(p, e_.OneIn(10) ? static_cast<std::uint16_t>(e_.Below(4)) : 0);
  hold.rightShift = true;
  hold.polls = e_.Between(1, recover ? 240 : 120);
  out.push_back(hold);
  // The key goes up in a step of its own, by an explicit false; rightShift is an optional value,
  // and leaving it unset would say nothing about the key.
  Step let = MouseAt(p, 0);
  let.rightShift = false;
  out.push_back(let);
}

// Presses inside the rectangle and mostly lets go there. Now and then the pointer slides off, the
// right button joins in, or the release comes elsewhere; a release at p after a slide is the press
// that leaves the button and comes back.
void Generator::ButtonClick(int x1, int y1, int x2, int y2, std::vector<Step>& out) {
  const Point p = InRect(x1, y1, x2, y2);
  if (buttons_ != 0) out.push_back(MouseAt(p, 0));
  out.push_back(MouseAt(p, 1));
  if (e_.OneIn(8)) out.push_back(MouseAt(Anywhere(), 1));  // off the button and maybe back
  if (e_.OneIn(10)) out.push_back(MouseAt(at_, 3));
  out.push_back(MouseAt(e_.OneIn(8) ? Anywhere() : e_.OneIn(3) ? at_ : p, 0));
}

void Generator::TimeStep(std::vector<Step>& out) {
  switch (e_.Below(4)) {
    case 0:  // a jump anywhere, also backwards
      now_ = platform::TimeOfDay{
          static_cast<std::uint8_t>(e_.Below(24)), static_cast<std::uint8_t>(e_.Below(60)),
          static_cast<std::uint8_t>(e_.Below(60)), static_cast<std::uint8_t>(e_.Below(100))};
      break;
    case 1:  // the second stands still
      // Only the hundredths are drawn again, so the game is handed a changed time within the same
      // second, and they may run backwards.
      now_.hundredths = static_cast<std::uint8_t>(e_.Below(100));
      break;
    default:
      // Two times in four the clock moves on by exactly one second with its carries: 23:59:59
      // becomes 0:00:00.
      if (++now_.seconds == 60) {
        now_.seconds = 0;
        if (++now_.minutes == 60) {
          now_.minutes = 0;
          now_.hours = static_cast<std::uint8_t>((now_.hours + 1) % 24);
        }
      }
      break;
  }
  Step s;
  s.time = now_;
  s.polls = Polls();
  out.push_back(s);
}

// Aims at the dialog's controls by offsets from the corner the generator believes the dialog has.
// The bands of r are odds in a thousand: 520 for the number buttons, 70 each for OK and Cancel, 30
// for close, 20 for Escape, 90 for a drag, and the rest for stray clicks, keys and mouse steps.
void Generator::DialogGesture(std::vector<Step>& out) {
  const int x1 = dialogX_;
  const int y1 = dialogY_;
  const int x2 = x1 + 200;
  const std::uint32_t r = e_.Below(1000);
  if (r < 520) {
    // The plus buttons are taken more often, and clicked on in runs, so fields grow large.
    const int column = e_.Below(10) < 7 ? 120 : 145;
    // The button rows stand 40 pixels apart, at 35, 75 and 115 below the dialog's top.
    const int row = 35 + 40 * static_cast<int>(e_.Below(3));
    const int clicks = e_.OneIn(3) ? e_.Between(2, 32) : 1;
    for (int i = 0; i < clicks; ++i)
      ButtonClick(x1 + column, y1 + row, x1 + column + 17, y1 + row + 13, out);
  } else if (r < 590) {
    ButtonClick(x1 + 10, y1 + 160, x1 + 85, y1 + 185, out);  // OK
  } else if (r < 660) {
    ButtonClick(x2 - 85, y1 + 160, x2 - 10, y1 + 185, out);  // Cancel
  } else if (r < 690) {
    ButtonClick(x2 - 18, y1 + 3, x2 - 3, y1 + 15, out);  // close
  } else if (r < 710) {
    if (buttons_ != 0) out.push_back(MouseAt(at_, 0));
    out.push_back(KeyStep(kEscape));
  } else if (r < 800) {
    const Point p = InRect(x1 + 2, y1 + 2, x2 - 20, y1 + 17);
    if (buttons_ != 0) out.push_back(MouseAt(p, 0));
    out.push_back(MouseAt(p, 1));
    const Point q = Anywhere();
    out.push_back(MouseAt(q, 1));
    out.push_back(MouseAt(q, 0));
    // Follows the dialog to where the drag leaves it, because later clicks are aimed from this
    // corner. With the corner at x = 210, grabbed at 300 and dropped at 20, the sum is -70 and the
    // clamp makes it 1.
    if (q.x != p.x || q.y != p.y) {
      dialogX_ = std::clamp(x1 + q.x - p.x, 1, kDialogMaxX);
      dialogY_ = std::clamp(y1 + q.y - p.y, 1, kDialogMaxY);
    }
  } else if (r < 900) {
    ButtonClick(x1, y1, x2, y1 + 200, out);
  } else if (r < 950) {
    char c = static_cast<char>(e_.Below(256));
    // Escape has its own band above, so a random key must not raise its odds.
    if (c == kEscape) c = 'e';
    out.push_back(KeyStep(c));
  } else {
    out.push_back(MouseAt(Anywhere(), static_cast<std::uint16_t>(e_.Below(8))));
  }
}

// Called by Session::DialogBlock for each block requested, before it is decided whether the block
// is refused.
void Generator::DialogOpened() {
  if (dialogOpen_) return;  // a drag takes a new block for the same dialog
  dialogOpen_ = true;
  dialogX_ = kDialogX;
  dialogY_ = kDialogY;
}

// The order of the tests matters: running out of entropy comes first, then a closing window, a
// pass that drags on, an open dialog, a window to bring back, and only then ordinary play. It runs
// from the poll hook, so s may be seen in the middle of a pass.
std::vector<Step> Generator::NextGesture(const app::GameState& s) {
  std::vector<Step> out;
  if (e_.Exhausted()) {
    // Everything let go, then the window closed: that ends every loop of the game.
    out.push_back(MouseAt(at_, 0));
    Step close;
    close.close = true;
    close.polls = 1;
    out.push_back(close);
    return out;
  }
  // The player closes the window now and then, in whatever the game is doing.
  if (closeOneIn_ != 0 && e_.OneIn(closeOneIn_)) {
    Step close;
    close.close = true;
    close.polls = 1;
    out.push_back(close);
    return out;
  }
  // A long time without a pass ending: some modal loop we lost track of is running.
  if (++gesturesInPass_ > 200 && e_.OneIn(8)) {
    out.push_back(MouseAt(at_, 0));
    out.push_back(KeyStep(kEscape));
    return out;
  }
  // One time in twelve an ordinary gesture gets through although a dialog is thought to be open.
  if (dialogOpen_ && !e_.OneIn(12)) {
    DialogGesture(out);
    return out;
  }
  // A window that hangs off the screen but would fit on it is brought back now and then;
  // one wider or taller than the screen is moved only by the ordinary gestures.
  const int right = s.Window.Right();
  const int bottom = s.Window.Bottom();
  const int across = s.Window.Right() - s.Window.left();
  const int down = s.Window.Bottom() - s.Window.top();
  const bool fits = across <= kMaxX && down <= kMaxY;
  const int left = s.Window.left();
  const int top = s.Window.top();
  const bool hangsOff = left < 0 || top < 0 || right > kMaxX || bottom > kMaxY;
  if (fits && hangsOff && e_.OneIn(6)) {
    RightShiftAt(s, out, true);
    return out;
  }
  // Half the games are played with care: mostly moves that a player who sees the mines
  // would make, so that games are won too.
  if (s.Game.firstOpening() && !sawFirstOpening_) careful_ = e_.OneIn(2);
  sawFirstOpening_ = s.Game.firstOpening();
  // The width of a band below is its odds in a thousand: 110 to 329 gives CleverGesture 220 of
  // them, and the single value 680 gives the close button one.
  std::uint32_t r = e_.Below(1000);
  // 200 lies in CleverGesture's band. A careful game sends all its field play there, and nine in
  // ten of its clicks on the Custom and face buttons (580 to 679) as well, so that it is seldom
  // abandoned halfway.
  if (careful_ && !s.Over() && (r < 490 || (r >= 580 && r < 680 && !e_.OneIn(10)))) r = 200;
  if (r < 110) {
    CellGesture(s, out);
  } else if (r < 330) {
    CleverGesture(s, out);
  } else if (r < 390) {
    PressedWalk(s, out);
  } else if (r < 450) {
    out.push_back(MouseAt(Anywhere(), static_cast<std::uint16_t>(e_.Below(8))));
  } else if (r < 490) {
    Burst(out);
  } else if (r < 540) {
    TitleDrag(s, out);
  } else if (r < 580) {
    RightShiftAt(s, out, false);
  } else if (r < 650) {
    ButtonClick(s.CustomButton.X1, s.CustomButton.Y1, s.CustomButton.X2, s.CustomButton.Y2, out);
  } else if (r < 680) {
    ButtonClick(s.FaceButton.X1, s.FaceButton.Y1, s.FaceButton.X2, s.FaceButton.Y2, out);
  } else if (r < 681) {
    ButtonClick(s.CloseButton.X1, s.CloseButton.Y1, s.CloseButton.X2, s.CloseButton.Y2, out);
  } else if (r < 730) {
    char c = static_cast<char>(e_.Below(256));
    if (c == kEscape && !e_.OneIn(4)) c = 'q';  // Escape quits, so it stays rare
    out.push_back(KeyStep(c));
  } else if (r < 780) {
    TimeStep(out);
  } else if (r < 810) {
    // Repeats the present pointer and buttons for 40 to 400 polls, so a button that is down stays
    // held for a long stretch.
    Step idle = MouseAt(at_, buttons_);
    idle.polls = e_.Between(40, 400);
    out.push_back(idle);
  } else {
    out.push_back(MouseAt(Anywhere(), buttons_));  // the pointer only moves
  }
  return out;
}

// ---------------------------------------------------------------------------------------
// Looks.

namespace {

CellLook LookAt(platform::Surface& screen, int x1, int y1) {
  CellLook look{};
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 17; ++x)
      look[y * 17 + x] = static_cast<std::uint8_t>(screen.getpixel(x1 + x, y1 + y));
  return look;
}

// Draws the 30 codes one after another on the same cell of a private machine and copies the pixels
// after each. DrawCell is given no screen, so ref must exist and have its graphics started before
// the first call.
std::array<CellLook, 30> DrawLooks(std::int16_t left, std::int16_t top, std::uint8_t column,
                                   std::uint8_t row) {
  const layout::WindowLayout window(left, top, 40, 40);
  platform::ScriptedMachine ref;
  ref.machine.InitGraph();
  std::array<CellLook, 30> looks{};
  for (int code = 0; code < 30; ++code) {
    draw::DrawCell(window, column, row, static_cast<std::uint8_t>(code));
    looks[code] = LookAt(ref.Screen(), left + 17 * column - 1, top + 17 * row + 62);
  }
  return looks;
}

}  // namespace

const std::array<CellLook, 30>& CellLooks() {
  // Drawn once, on the first call, and kept for the rest of the program; sessions share the
  // result.
  static const std::array<CellLook, 30> looks = DrawLooks(0, 0, 1, 1);
  return looks;
}

// CheckScreen compares cells anywhere with looks taken at one place, which is sound only if
// drawing does not depend on position. Three other places are tried here, one with the window
// hanging off the left: its cell still starts on the screen, at -40 + 17 * 4 - 1 = 27. Returns the
// first difference, or an empty string.
std::string CheckLooksArePlaceIndependent() {
  const struct {
    std::int16_t left, top;
    std::uint8_t column, row;
  } places[] = {{251, 13, 7, 5}, {-40, 3, 4, 2}, {100, 200, 10, 9}};
  for (const auto& p : places) {
    const auto looks = DrawLooks(p.left, p.top, p.column, p.row);
    for (int code = 0; code < 30; ++code) {
      if (looks[code] != CellLooks()[code]) {
        std::ostringstream os;
        os << "code " << code << " looks different at left " << p.left << ", top " << p.top
           << ", cell (" << int{p.column} << ", " << int{p.row} << ")";
        return os.str();
      }
    }
  }
  return "";
}

// ---------------------------------------------------------------------------------------
// The session.

namespace {

// Stands in for the screen-save allocator while a session lives. A null result plays the part of
// memory running out; otherwise the request goes on to the real allocation.
ui::ScreenSave SessionAllocate(std::size_t size) {
  if (g_session != nullptr && !g_session->DialogBlock()) return nullptr;
  return ui::AllocateScreenSave(size);
}

}  // namespace

Session::Session(Entropy& entropy, Options options)
    : entropy_(entropy), options_(options), generator_(entropy) {
  // Has the looks drawn on their own machine before this session's graphics start; otherwise the
  // first call would come from CheckScreen in the middle of play.
  CellLooks();
  generator_.SetCloseOneIn(options_.closeOneIn);
  sm_.machine.InitGraph();
  input::MouseReset();
  input::MouseShow();
  previousSession_ = g_session;
  // Set before the allocator is swapped, so that SessionAllocate finds this session from its first
  // call on.
  g_session = this;
  previousAllocator_ = ui::SetScreenSaveAllocator(&SessionAllocate);
  // Comes last because a new game needs the graphics, the mouse and the allocator set up above.
  StartLoop();
}

Session::~Session() {
  ui::SetScreenSaveAllocator(previousAllocator_);
  g_session = previousSession_;
}

// Answers whether the block may be had. The request is counted and the generator told in either
// case; failBlockOneIn at 0 refuses nothing and draws nothing.
bool Session::DialogBlock() {
  ++dialogBlocks_;
  generator_.DialogOpened();
  return options_.failBlockOneIn == 0 || !entropy_.OneIn(options_.failBlockOneIn);
}

std::unique_ptr<app::GameState> FirstGameState(field::Minefield& field,
                                               field::RandomSource& random) {
  auto s = std::make_unique<app::GameState>(field, random);
  s->Window = layout::WindowLayout(250, 10, 8, 8);
  s->Mines = 10;
  return s;
}

// FillOutside needs the new state's size, so it follows FirstGameState. It precedes NewGame so
// that a write beyond the field while the game is set up is caught as well.
void Session::StartLoop() {
  state_ = FirstGameState(field_, random_);
  FillOutside();
  app::NewGame(*state_, input::ReadMouse());
  ++loops_;
}

// Puts a known value in the grid cells beyond the field's width or height; CheckOutside finds a
// stray write by its absence.
void Session::FillOutside() {
  for (int c = 1; c <= field::kGridSide; ++c)
    for (int r = 1; r <= field::kGridSide; ++r)
      if (c > state_->Window.width() || r > state_->Window.height()) field_(c, r) = kSentinel;
}

std::string Session::Where() const {
  std::ostringstream os;
  // The width and height are 8-bit values, which a stream would print as characters; int{} makes
  // them numbers.
  os << " (event " << events_ << ", pass " << passes_ << ", game loop " << loops_ << ", field "
     << int{state_->Window.width()} << "x" << int{state_->Window.height()} << " with "
     << state_->Mines << " mines, window at " << state_->Window.left() << ", "
     << state_->Window.top() << ")";
  return os.str();
}

std::string Session::CheckOutside(const field::Minefield& before, bool sizeChanged) {
  const app::GameState& s = *state_;
  for (int c = 1; c <= field::kGridSide; ++c) {
    for (int r = 1; r <= field::kGridSide; ++r) {
      if (c <= s.Window.width() && r <= s.Window.height()) continue;
      // After a change of size the cells now outside may hold the old field, so they are held
      // against the copy from before the pass: going from 16x16 to 8x8, cell (12, 3) must keep its
      // old code. With the size unchanged they must hold the sentinel.
      const std::uint8_t want = sizeChanged ? before(c, r) : kSentinel;
      if (field_(c, r) != want) {
        std::ostringstream os;
        os << "cell (" << c << ", " << r << ") outside the field changed from " << int{want}
           << " to " << int{field_(c, r)};
        return os.str();
      }
    }
  }
  // Replaces what the old field left behind, since the next check at this size expects the
  // sentinel everywhere outside.
  if (sizeChanged) FillOutside();
  return "";
}

// Checks the rules that hold between passes and returns the first one broken, or an empty string.
// Size, mine count and cell codes come first, because the later comparisons build on them.
std::string Session::CheckState() {
  const app::GameState& s = *state_;
  std::ostringstream os;
  const auto fail = [&](const auto&... parts) {
    (os << ... << parts);
    return os.str();
  };
  const std::int16_t hide = sm_.machine.mouse().hideCounter();
  if (hide != 0) return fail("the mouse hide counter is ", hide, " between passes");
  if (!field::IsWithinLimits({s.Window.width(), s.Window.height(), s.Mines}))
    return fail("the field is ", int{s.Window.width()}, "x", int{s.Window.height()}, " with ",
                s.Mines, " mines");
  if (s.Game.lost() && s.Game.won()) return fail("the game is both lost and won");
  if (s.Timer.Count < 0) return fail("the timer count is ", s.Timer.Count);

  int flags = 0, mines = 0, openedMines = 0, hiddenMines = 0, opened = 0, hidden = 0, safeLeft = 0,
      flaggedSafe = 0;
  for (int c = 1; c <= s.Window.width(); ++c) {
    for (int r = 1; r <= s.Window.height(); ++r) {
      const std::uint8_t code = s.Game.Code(c, r);
      if (code > 29) return fail("cell (", c, ", ", r, ") holds code ", int{code});
      // Counts mines in any state: hidden 9, opened 19 and flagged 29.
      const bool mine = field::Content(code) == field::CELL_MINE;
      flags += field::IsFlagged(code);
      mines += mine;
      openedMines += code == 19;
      hiddenMines += code == 9;
      opened += field::IsOpened(code);
      hidden += field::IsHidden(code);
      safeLeft += !mine && !field::IsOpened(code);
      flaggedSafe += !mine && field::IsFlagged(code);
    }
  }
  if (mines != s.Mines) return fail("the field holds ", mines, " mines, the game ", s.Mines);
  // The two counters are compared with a fresh count only while the game runs; a finished game has
  // its own rules below. The mine counter may go below zero: 10 mines and 12 flags must give -2.
  if (!s.Over()) {
    if (s.Game.mineCounter() != s.Mines - flags)
      return fail("the mine counter is ", s.Game.mineCounter(), " with ", flags, " flags");
    if (s.Game.safeCellsLeft() != safeLeft)
      return fail("SafeCellsLeft is ", s.Game.safeCellsLeft(), ", ", safeLeft,
                  " safe cells are not open");
    if (openedMines != 0) return fail("a running game shows ", openedMines, " opened mines");
  }
  // A win leaves nothing hidden and has its flags on the mines alone, one for each, with the
  // counter at 0.
  if (s.Game.won() &&
      (hidden != 0 || flaggedSafe != 0 || s.Game.mineCounter() != 0 || flags != s.Mines))
    return fail("a won game has ", hidden, " hidden cells, ", flaggedSafe,
                " flags on safe cells and the counter at ", s.Game.mineCounter());
  // A loss shows at least one opened mine and no mine still hidden, and some cell without a mine
  // must be left, or the game would have been won.
  if (s.Game.lost() && (openedMines == 0 || hiddenMines != 0 || s.Game.safeCellsLeft() < 1))
    return fail("a lost game shows ", openedMines, " opened and ", hiddenMines,
                " hidden mines with SafeCellsLeft ", s.Game.safeCellsLeft());
  if (s.Game.firstOpening() && (opened != 0 || s.Timer.Count != 0 || s.Over()))
    return fail("before the first opening ", opened, " cells are open and the timer is at ",
                s.Timer.Count);
  // Cells count from 1, so column and row both 0 mean that no cell is remembered. One must be
  // remembered exactly while a preview is shown.
  const bool mark = s.Look.MarkColumn != 0 || s.Look.MarkRow != 0;
  if (mark != (s.Look.CellPreviewShown || s.Look.ChordPreviewShown))
    return fail("the remembered cell (", s.Look.MarkColumn, ", ", s.Look.MarkRow,
                ") and the look flags ", s.Look.CellPreviewShown, s.Look.ChordPreviewShown,
                " disagree");
  if (mark &&
      !field::InField(s.Look.MarkColumn, s.Look.MarkRow, s.Window.width(), s.Window.height()))
    return fail("the remembered cell (", s.Look.MarkColumn, ", ", s.Look.MarkRow,
                ") is off the field");

  // The buttons' places are worked out afresh from the window, so a move that left one behind
  // shows up. With the window at (250, 10) the Custom button must span x 255 to 305 and y 30 to
  // 40.
  const int right = s.Window.Right();
  const int mid = s.Window.left() + (s.Window.Right() - s.Window.left()) / 2;
  const auto at = [](const ui::PushButton& b, int x1, int y1, int x2, int y2) {
    return b.X1 == x1 && b.Y1 == y1 && b.X2 == x2 && b.Y2 == y2;
  };
  if (!at(s.CloseButton, right - 18, s.Window.top() + 3, right - 4, s.Window.top() + 15) ||
      !at(s.FaceButton, mid - 13, s.Window.top() + 41, mid + 13, s.Window.top() + 67) ||
      !at(s.CustomButton, s.Window.left() + 5, s.Window.top() + 20, s.Window.left() + 55,
          s.Window.top() + 30))
    return fail("the buttons do not stand where the window is");
  return "";
}

// A pass that opened another empty cell ran the cascade, which leaves no hidden unflagged
// cell next to an opened empty one (a cell unflagged since the last cascade may wait for the
// next, so only such a pass can be judged).
std::string Session::CheckCascade(const field::Minefield& before) const {
  const app::GameState& s = *state_;
  int emptyBefore = 0;
  int emptyNow = 0;
  field::ForEachCell(s.Window.width(), s.Window.height(), [&](int c, int r) {
    emptyBefore += before(c, r) == field::REVEALED;
    emptyNow += s.Game.Code(c, r) == field::REVEALED;
  });
  if (emptyNow <= emptyBefore) return "";
  std::string failure;
  field::ForEachCell(s.Window.width(), s.Window.height(), [&](int c, int r) {
    // The callback cannot end the walk over the cells, so after the first failure the remaining
    // calls return at once and that failure is kept.
    if (!failure.empty() || s.Game.Code(c, r) != field::REVEALED) return;
    field::ForEachAround(c, r, s.Window.width(), s.Window.height(), false, [&](int cc, int rr) {
      if (!failure.empty() || !field::IsHidden(s.Game.Code(cc, rr))) return;
      std::ostringstream os;
      os << "after a cascade the opened empty cell (" << c << ", " << r
         << ") still has the hidden cell (" << cc << ", " << rr << ") next to it";
      failure = os.str();
    });
  });
  return failure;
}

// One pass counts one second at most, and only while a game runs after its first opening;
// only a new game sets the count back, to 0.
std::string Session::CheckTimer(const app::GameState& was) const {
  const app::GameState& s = *state_;
  // Judged from the state before the pass, so the pass that makes the first opening may not count
  // a second yet.
  const bool counting = !was.Game.firstOpening() && !was.Over();
  // From a count of 12 a pass may leave 12, or 13 while counting, or 0 together with a game not
  // yet opened.
  if (s.Timer.Count == was.Timer.Count || (counting && s.Timer.Count == was.Timer.Count + 1) ||
      (s.Timer.Count == 0 && s.Game.firstOpening()))
    return "";
  std::ostringstream os;
  os << "the timer count went from " << was.Timer.Count << " to " << s.Timer.Count
     << " in one pass";
  return os.str();
}

std::string Session::CheckScreen() {
  ++screenChecks_;
  const app::GameState& s = *state_;
  const platform::Surface& screen = sm_.Screen();
  const auto& looks = CellLooks();
  const auto shows = [&](int x1, int y1, const CellLook& look) {
    for (int y = 0; y < 17; ++y) {
      // Reads the pixel buffer directly without a bounds check, so it may be called only for cells
      // wholly on the screen; the loop below skips the others first.
      const std::uint8_t* row = screen.pixels() + (y1 + y) * platform::kScreenWidth + x1;
      if (!std::equal(row, row + 17, look.begin() + y * 17)) return false;
    }
    return true;
  };
  for (int c = 1; c <= s.Window.width(); ++c) {
    for (int r = 1; r <= s.Window.height(); ++r) {
      const int x1 = s.Window.left() + 17 * c - 1;
      const int y1 = s.Window.top() + 17 * r + 62;
      if (x1 < 0 || y1 < 0 || x1 + 16 > kMaxX || y1 + 16 > kMaxY) continue;
      const std::uint8_t code = s.Game.Code(c, r);
      if (shows(x1, y1, looks[code])) continue;
      // A pressed look stands only while a button is down, at or around the remembered cell.
      const bool pressable =
          field::IsHidden(code) && s.Pass.Prev.buttons != 0 &&
          ((s.Look.CellPreviewShown && c == s.Look.MarkColumn && r == s.Look.MarkRow) ||
           (s.Look.ChordPreviewShown && std::abs(c - s.Look.MarkColumn) <= 1 &&
            std::abs(r - s.Look.MarkRow) <= 1));
      // A hidden cell under a held button may be drawn like an opened empty one, so that look is
      // accepted as well as its own.
      if (pressable && shows(x1, y1, looks[field::REVEALED])) continue;
      std::ostringstream os;
      os << "cell (" << c << ", " << r << ") with code " << int{code} << " at (" << x1 << ", " << y1
         << ") does not show its look";
      // Names the first pixel that differs, row by row; i % 17 is the column within the cell and i
      // / 17 the row.
      for (int i = 0; i < 17 * 17; ++i) {
        const int got = screen.getpixel(x1 + i % 17, y1 + i / 17);
        if (got == looks[code][i]) continue;
        os << ": pixel (" << x1 + i % 17 << ", " << y1 + i / 17 << ") is " << got << ", not "
           << int{looks[code][i]};
        break;
      }
      int other = 0;
      while (other < 30 && !shows(x1, y1, looks[other])) ++other;
      if (other < 30) {
        os << "; it shows the look of code " << other;
      } else {
        os << "; it shows no cell's look";
      }
      if (field::IsHidden(code)) {
        os << " (remembered cell (" << s.Look.MarkColumn << ", " << s.Look.MarkRow
           << "), looks shown " << s.Look.CellPreviewShown << s.Look.ChordPreviewShown
           << ", buttons " << s.Pass.Prev.buttons << ")";
      }
      return os.str();
    }
  }
  return "";
}

std::string Session::Run(std::uint64_t events) {
  std::string pollFailure;
  std::uint64_t pollsInPass = 0;
  // The hook holds references to locals of Run, so it has to be removed before Run returns.
  sm_.host.onPoll = [&](platform::Machine&, std::uint64_t) {
    // Far longer than any interaction takes: some loop of the game never ends.
    if (++pollsInPass > kStuckPolls) throw Stuck{};
    // The game's values stay in range inside a pass too, the Custom dialog's included.
    const app::GameState& s = *state_;
    // Only the first breach is kept, and it is reported once the pass has ended, even if the
    // values are back in range by then.
    if (pollFailure.empty() &&
        !field::IsWithinLimits({s.Window.width(), s.Window.height(), s.Mines})) {
      std::ostringstream os;
      os << "inside a pass the field became " << int{s.Window.width()} << "x"
         << int{s.Window.height()} << " with " << s.Mines << " mines";
      pollFailure = os.str();
    }
    // A new gesture is made only when the earlier steps are played out, so the generator decides
    // on the state those steps led to.
    if (!sm_.host.ScriptDone()) return;
    for (Step& step : generator_.NextGesture(*state_)) {
      if (step.close) closed_ = true;
      if (options_.trace != nullptr) {
        std::ostream& t = *options_.trace;
        t << "event " << events_ << " at poll " << sm_.host.polls() << ":";
        if (step.mouse)
          t << " mouse " << step.mouse->x << "," << step.mouse->y << " buttons "
            << step.mouse->buttons;
        for (const char c : step.keys) t << " key " << int{static_cast<unsigned char>(c)};
        if (step.rightShift) t << " right shift " << *step.rightShift;
        if (step.time) t << " time " << int{step.time->minutes} << ":" << int{step.time->seconds};
        if (step.close) t << " close";
        t << " for " << step.polls << " polls\n";
      }
      // The step is moved from here, so the trace above has to read it first.
      sm_.host.Then(std::move(step));
      ++events_;
    }
  };
  std::string failure;
  // Keeps the text along with its place and says whether there was any, so that checks can be
  // chained with || and stop at the first failure.
  const auto failed = [&](const std::string& text) {
    if (text.empty()) return false;
    failure = text + Where();
    return true;
  };
  field::Minefield before;
  std::uint64_t checkedAt = events_;
  std::uint64_t screenAt = events_;
  // Once the window is closed the loop runs on past the requested events until the game quits, so
  // a game that ignores the closing is not passed over.
  while (closed_ || events_ < events) {
    // CheckOutside and CheckCascade need the cells as they were before the pass; they read them
    // from this copy.
    before = field_;
    const std::uint8_t width = state_->Window.width();
    const std::uint8_t height = state_->Window.height();
    const bool lost = state_->Game.lost();
    const bool won = state_->Game.won();
    const platform::MouseReading prev = state_->Pass.Prev;
    const app::GameState was = *state_;
    try {
      app::RunPass(*state_);
    } catch (const Stuck&) {
      failed(std::string("no pass ended in ") + std::to_string(kStuckPolls) + " polls" +
             (closed_ ? " after the window was closed" : ""));
      break;
    } catch (const platform::ProgramExit& e) {
      failed("the program ended with status " + std::to_string(e.status));
      break;
    }
    pollsInPass = 0;
    ++passes_;
    if (options_.trace != nullptr && !(prev == state_->Pass.Prev)) {
      const app::GameState& s = *state_;
      *options_.trace << "  pass " << passes_ << ": " << prev.buttons << " -> "
                      << s.Pass.Prev.buttons << " at " << s.Pass.Prev.x << "," << s.Pass.Prev.y
                      << " cell " << s.Pass.CellColumn << "," << s.Pass.CellRow << " mark "
                      << s.Look.MarkColumn << "," << s.Look.MarkRow << " looks "
                      << s.Look.CellPreviewShown << s.Look.ChordPreviewShown << " window "
                      << s.Window.left() << "," << s.Window.top() << (s.Game.lost() ? " lost" : "")
                      << (s.Game.won() ? " won" : "") << "\n";
    }
    generator_.PassEnded();
    // Only the change into a state is counted, so a game that stays lost over many passes adds
    // one. In the same way games_ grows only when an opened game gives way to a new one.
    losses_ += !lost && state_->Game.lost();
    wins_ += !won && state_->Game.won();
    games_ += state_->Game.firstOpening() && !was.Game.firstOpening();
    largest_ = std::max(largest_, state_->Window.width() * state_->Window.height());
    leftmost_ = std::min<int>(leftmost_, state_->Window.left());
    topmost_ = std::min<int>(topmost_, state_->Window.top());
    rightmost_ = std::max<int>(rightmost_, state_->Window.left());
    bottommost_ = std::max<int>(bottommost_, state_->Window.top());
    if (failed(pollFailure) || failed(CheckTimer(was))) break;
    // The cascade is judged only if cells were opened without a loss and the size stayed the same;
    // otherwise before and the present field could not be compared cell by cell.
    if (state_->Game.safeCellsLeft() < was.Game.safeCellsLeft() && !state_->Game.lost() &&
        state_->Window.width() == was.Window.width() &&
        state_->Window.height() == was.Window.height() && failed(CheckCascade(before))) {
      break;
    }
    const bool sizeChanged = width != state_->Window.width() || height != state_->Window.height();
    // Passes without new input skip these scans of the whole grid, unless the size changed:
    // CheckOutside must then run in this very pass, while before still holds the old field.
    if (sizeChanged || events_ != checkedAt) {
      if (failed(CheckOutside(before, sizeChanged)) || failed(CheckState())) break;
      checkedAt = events_;
    }
    // A trace looks at the screen after every pass, to find the pass that broke it.
    if (options_.screenEvery != 0 &&
        (events_ - screenAt >= options_.screenEvery || options_.trace != nullptr)) {
      if (failed(CheckScreen())) break;
      screenAt = events_;
    }
    // Leaving the game without closing the window, as Escape does, starts another game loop in the
    // same session; after a closing it ends the run.
    if (state_->Quit) {
      if (closed_) break;
      StartLoop();
    }
  }
  // A last full check, whatever the intervals above left out. CheckState goes first because
  // CheckScreen uses the cell codes as indexes into the 30 looks; a failure already found is left
  // as it is.
  if (failure.empty() && !failed(CheckState())) failed(CheckScreen());
  sm_.host.onPoll = nullptr;
  return failure;
}

}  // namespace random_play
