#include "app/window_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"
#include "tests/draw/paint_checks.h"

namespace apptest {
namespace {

struct Rect {
  int x1, y1, x2, y2;
};

enum class Control { kClose, kFace, kCustom, kDrag };

const char* Name(Control c) {
  switch (c) {
    case Control::kClose: return "close";
    case Control::kFace: return "face";
    case Control::kCustom: return "Custom";
    case Control::kDrag: return "drag zone";
  }
  return "?";
}

// A window of the given place and width, one mine in its top-left corner and a flag on
// (2, 1); the game runs.
class WindowControls : public GameTest {
 protected:
  void Start(std::int16_t left, std::int16_t top, int width) {
    SetUp();
    state.Window = state.Window.MovedTo(left, top);
    std::vector<std::string> rows(8, std::string(static_cast<std::size_t>(width), '.'));
    rows[0][0] = '*';
    Layout(rows);
    Click(2, 1, 2);
    Play();
  }

  // A fresh left press at (x, y), released there (a drag moves on by (7, 3) first); true when
  // the control acted.
  bool Acts(Control control, int x, int y) {
    const auto ux = static_cast<std::uint16_t>(x);
    const auto uy = static_cast<std::uint16_t>(y);
    const std::int16_t left = state.Window.left();
    sm.host.Mouse(ux, uy, 1);
    if (control == Control::kDrag) {
      sm.host.Mouse(static_cast<std::uint16_t>(x + 7), static_cast<std::uint16_t>(y + 3), 1);
      sm.host.Mouse(static_cast<std::uint16_t>(x + 7), static_cast<std::uint16_t>(y + 3), 0);
    } else {
      sm.host.Mouse(ux, uy, 0);
    }
    // The dialog, when it opened, is left with Escape; otherwise Escape quits the loop.
    if (control == Control::kCustom) sm.host.Key(27);
    Play();
    switch (control) {
      case Control::kClose: return state.Quit;
      case Control::kFace: return !field::IsFlagged(field(2, 1));
      case Control::kCustom: return !state.Quit;
      case Control::kDrag: return state.Window.left() != left;
    }
    return false;
  }
};

// The rectangles as the window's layout gives them, worked out for two windows: the default
// one (X 250, Y 10, W 8: R = 417, face centre 250 + 167 div 2 = 333) and one at X 100, Y 50,
// W 10 (R = 301, face centre 100 + 201 div 2 = 200).
TEST_F(WindowControls, EachControlActsExactlyInsideItsRectangle) {
  const struct {
    std::int16_t left, top;
    int width;
    Control control;
    Rect r;
  } cases[] = {
      {250, 10, 8, Control::kClose, {399, 13, 413, 25}},
      {250, 10, 8, Control::kFace, {320, 51, 346, 77}},
      {250, 10, 8, Control::kCustom, {255, 30, 305, 40}},
      {250, 10, 8, Control::kDrag, {253, 11, 396, 27}},
      {100, 50, 10, Control::kClose, {283, 53, 297, 65}},
      {100, 50, 10, Control::kFace, {187, 91, 213, 117}},
      {100, 50, 10, Control::kCustom, {105, 70, 155, 80}},
      {100, 50, 10, Control::kDrag, {103, 51, 280, 67}},
  };
  for (const auto& c : cases) {
    const Rect r = c.r;
    const int mx = (r.x1 + r.x2) / 2;
    const int my = (r.y1 + r.y2) / 2;
    const struct {
      int x, y;
      bool inside;
    } points[] = {
        {r.x1, r.y1, true},    {r.x2, r.y2, true},    {r.x1, r.y2, true},    {r.x2, r.y1, true},
        {r.x1 - 1, my, false}, {r.x2 + 1, my, false}, {mx, r.y1 - 1, false}, {mx, r.y2 + 1, false},
    };
    for (const auto& p : points) {
      SCOPED_TRACE(::testing::Message() << Name(c.control) << " of the window at " << c.left << ", "
                                        << c.top << ": press at " << p.x << ", " << p.y);
      Start(c.left, c.top, c.width);
      EXPECT_EQ(Acts(c.control, p.x, p.y), p.inside);
    }
  }
}

// A point inside each control of the default window.
const struct {
  Control control;
  int x, y;
} kControlPoints[] = {{Control::kClose, 406, 19},
                      {Control::kFace, 333, 64},
                      {Control::kCustom, 280, 35},
                      {Control::kDrag, 300, 15}};

// A desktop may hand over a press and its release in one batch (synthetic input, some
// touchpads): the pass that reads the press and the control that tracks it see one change
// each, so the click works the control as a slow one would, and a click on the title bar
// moves nothing and leaves no drag behind.
TEST_F(WindowControls, AClickWhosePressAndReleaseArriveTogetherWorksTheControl) {
  for (const auto& c : kControlPoints) {
    SCOPED_TRACE(Name(c.control));
    Start(250, 10, 8);
    platform::Machine& mouse = sm.machine;
    mouse.Feed(platform::InputEvent::Pointer(static_cast<std::uint16_t>(c.x),
                                             static_cast<std::uint16_t>(c.y)));
    mouse.Feed(platform::InputEvent::Buttons(platform::kLeftButton));
    mouse.Feed(platform::InputEvent::Buttons(platform::kNoButton));
    // The pointer rests where it is for a while; then Escape leaves the dialog, if it opened.
    sm.host.Mouse(static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y), 0);
    if (c.control == Control::kCustom) sm.host.Key(27);
    Play();
    EXPECT_EQ(state.Quit, c.control == Control::kClose);
    EXPECT_EQ(field::IsFlagged(field(2, 1)), c.control != Control::kFace) << "a new game";
    EXPECT_EQ(sm.machine.keyboard().KeyWaiting(), false) << "the Escape was taken";
    EXPECT_EQ(state.Window.left(), 250) << "not moved";
    EXPECT_TRUE(sm.machine.mouse().PointerVisible());
    if (c.control != Control::kClose) {
      sm.host.Key(27);
      Play();
      EXPECT_TRUE(state.Quit) << "nothing is left waiting for the release";
    }
  }
}

// Escape quits at once but for a press held or the Custom dialog open. Typed while a
// control or the title bar is held, it waits for the release and then quits, unless the
// release opens the dialog, which takes it and closes again. In the open dialog Escape
// closes the dialog alone, and a click on the game window's "x" does nothing.
TEST_F(WindowControls, EscapeWaitsForAHeldPressAndOnlyClosesTheDialog) {
  const struct {
    const char* what;
    int x, y, releaseX;  // the press and where it is let go
    bool newGame, moved, quits;
  } held[] = {
      {"the close button, let go off it", 406, 19, 300, false, false, true},
      {"the face, let go on it", 333, 64, 333, true, false, true},
      {"the title bar, dragged", 300, 15, 330, false, true, true},
      {"Custom, let go off it", 280, 35, 330, false, false, true},
      {"Custom, let go on it: the dialog takes it", 280, 35, 280, false, false, false},
  };
  for (const auto& h : held) {
    SCOPED_TRACE(h.what);
    Start(250, 10, 8);
    const auto y = static_cast<std::uint16_t>(h.y);
    const auto releaseX = static_cast<std::uint16_t>(h.releaseX);
    sm.host.Mouse(static_cast<std::uint16_t>(h.x), y, 1).Key(27);
    sm.host.Mouse(releaseX, y, 1).Mouse(releaseX, y, 0);
    Play();
    // The release did its work before the Escape was read.
    EXPECT_EQ(!field::IsFlagged(field(2, 1)), h.newGame) << "a new game";
    EXPECT_EQ(state.Window.left() != 250, h.moved) << "the window moved";
    EXPECT_EQ(state.Quit, h.quits);
    EXPECT_FALSE(sm.machine.keyboard().KeyWaiting()) << "the Escape was taken";
  }

  Start(250, 10, 8);
  sm.host.Mouse(280, 35, 1).Mouse(280, 35, 0);  // Custom: the dialog opens
  sm.host.Mouse(406, 19, 1).Mouse(406, 19, 0);  // the game window's "x", under the dialog's open
  sm.host.Key(27);
  Play();
  EXPECT_FALSE(state.Quit) << "the \"x\" and the Escape with the dialog open";
  EXPECT_TRUE(field::IsFlagged(field(2, 1))) << "the dialog was cancelled: the game goes on";
  sm.host.Key(27);
  Play();
  EXPECT_TRUE(state.Quit) << "the next Escape, the dialog closed";
}

// Another window takes the focus while a control is held down: the press ends as one let go
// away from it. The window stays open, no new game starts, no dialog opens, and a drag puts
// the window back where it was. The control comes up again, and Escape reaches the game.
TEST_F(WindowControls, APressEndedByALostFocusWorksNoControl) {
  std::uint8_t second = 0;
  for (const auto& c : kControlPoints) {
    SCOPED_TRACE(Name(c.control));
    Start(250, 10, 8);
    sm.host.Time({11, 0, ++second, 0});  // a tick shows the timer, as a redraw does
    const auto x = static_cast<std::uint16_t>(c.x);
    const auto y = static_cast<std::uint16_t>(c.y);
    sm.host.Mouse(x, y, 1);
    if (c.control == Control::kDrag) sm.host.Mouse(static_cast<std::uint16_t>(x + 30), y, 1);
    sm.host.LoseFocus();
    sm.host.Mouse(x, y, 0);  // the real release comes later, from a button no longer down
    Play();
    EXPECT_FALSE(state.Quit) << "not closed";
    EXPECT_TRUE(field::IsFlagged(field(2, 1))) << "no new game";
    EXPECT_EQ(state.Window.left(), 250) << "not moved";
    EXPECT_EQ(state.Window.top(), 10);
    EXPECT_TRUE(Shows(0, 0, 639, 479, [&] { app::MoveRedraw(state); }))
        << "the window as it stands, every control up";
    sm.host.Key(27);
    Play();
    EXPECT_TRUE(state.Quit) << "no dialog took the Escape";
  }
}

// A key typed in the moment the face button goes down takes that pass, and the pointer is
// on a cell by the next one; the press still reaches the face button. Let go on the cell,
// it is the face button's press let go off it: no new game, and the cell does not open.
TEST_F(WindowControls, AKeyTypedAsTheFaceButtonGoesDownLeavesThePressToIt) {
  Start(250, 10, 8);
  platform::Machine& mouse = sm.machine;
  mouse.Feed(platform::InputEvent::Pointer(333, 64));
  mouse.Feed(platform::InputEvent::Buttons(platform::kLeftButton));
  sm.machine.Feed(platform::KeyEvent('x'));
  mouse.Feed(platform::InputEvent::Pointer(CellX(5), CellY(5)));
  Over(5, 5, platform::kLeftButton);  // held there a while
  Over(5, 5, platform::kNoButton);
  Play();
  EXPECT_FALSE(sm.machine.keyboard().KeyWaiting()) << "the key was taken";
  EXPECT_EQ(field(5, 5), 0) << "the cell the press was carried to";
  EXPECT_TRUE(field::IsFlagged(field(2, 1))) << "no new game";
  EXPECT_TRUE(BoardShowsField());
  EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
}

// A left press begun on the field and carried onto a control is no press there: released on
// the control, it neither closes the window, starts a new game, opens the dialog, nor moves
// the window. Escape after it then reaches the game and quits.
TEST_F(WindowControls, APressCarriedOntoAControlDoesNotWorkIt) {
  for (const auto& c : kControlPoints) {
    SCOPED_TRACE(Name(c.control));
    Start(250, 10, 8);
    Over(5, 5, 1);
    sm.host.Mouse(static_cast<std::uint16_t>(c.x), static_cast<std::uint16_t>(c.y), 1);
    sm.host.Mouse(static_cast<std::uint16_t>(c.x + 7), static_cast<std::uint16_t>(c.y + 3), 1);
    sm.host.Mouse(static_cast<std::uint16_t>(c.x + 7), static_cast<std::uint16_t>(c.y + 3), 0);
    Play();
    EXPECT_FALSE(state.Quit) << "not closed";
    EXPECT_TRUE(field::IsFlagged(field(2, 1))) << "no new game";
    EXPECT_EQ(state.Window.left(), 250) << "not moved";
    EXPECT_EQ(state.Window.top(), 10);
    EXPECT_EQ(field(5, 5), 0) << "the cell where the press began did not open";
    EXPECT_TRUE(BoardShowsField());
    sm.host.Key(27);
    Play();
    EXPECT_TRUE(state.Quit) << "no dialog took the Escape";
  }
}

// A press on a button that slides off onto the field and is released there does nothing: the
// button does not act, the cell under the release does not open (the release ended the
// press), no cell looks pressed, and the face shows the game's state. The next click on the
// field plays as usual.
TEST_F(WindowControls, APressSlidOffAButtonIsCancelledAndItsReleaseOpensNothing) {
  const struct {
    const char* name;
    int x, y;
  } buttons[] = {{"close", 406, 19}, {"face", 333, 64}, {"Custom", 280, 35}};
  for (const bool lost : {false, true}) {
    for (const auto& b : buttons) {
      SCOPED_TRACE(::testing::Message() << b.name << (lost ? " after a loss" : ""));
      Start(250, 10, 8);
      if (lost) {
        Click(1, 1);
        Play();
        ASSERT_TRUE(state.Game.lost());
      }
      sm.host.Mouse(static_cast<std::uint16_t>(b.x), static_cast<std::uint16_t>(b.y), 1);
      Over(5, 5, 1);
      Over(5, 5, 0);
      Play();
      EXPECT_FALSE(state.Quit);
      EXPECT_TRUE(field::IsFlagged(field(2, 1))) << "no new game";
      EXPECT_EQ(field(5, 5), 0) << "the release over the field opened nothing";
      EXPECT_TRUE(BoardShowsField());
      EXPECT_TRUE(FaceShows(lost ? &draw::DrawLostFace : &draw::DrawSmileFace));
      EXPECT_EQ(state.Pass.Prev.buttons, 0);
      Click(5, 5);
      Play();
      EXPECT_EQ(field::IsOpened(field(5, 5)), !lost);
    }
  }
}

// After a drag by (20, 30) the window stands whole at its new place: frame and title bar at
// the layout's offsets, every cell in its own look, the face of the game's state, the
// counter and the timer; where it stood, the background shows again.
TEST_F(WindowControls, AMoveRedrawsTheWholeWindowAtItsNewPlace) {
  Start(250, 10, 8);
  Click(8, 8);  // opens most of the field
  Click(1, 1);  // and the mine: lost
  Play();
  ASSERT_TRUE(state.Game.lost());
  sm.host.Mouse(300, 15, 1);
  sm.host.Mouse(320, 45, 1);
  sm.host.Mouse(320, 45, 0);
  Play();
  ASSERT_EQ(state.Window.left(), 270);
  ASSERT_EQ(state.Window.top(), 40);
  const platform::Surface& s = sm.Screen();
  // X 270, Y 40: R = 437, B = 267.
  EXPECT_EQ(s.getpixel(270, 40), 15) << "the window's raised edge";
  EXPECT_EQ(s.getpixel(438, 100), 0) << "the black outline right of the body";
  EXPECT_EQ(s.getpixel(300, 268), 0) << "and below it";
  EXPECT_EQ(s.getpixel(273, 41), 1) << "title bar";
  EXPECT_EQ(s.getpixel(435, 57), 1);
  EXPECT_EQ(s.getpixel(419, 43), 15) << "close button's top-left";
  EXPECT_EQ(s.getpixel(252, 20), 3) << "background where the window stood";
  EXPECT_EQ(s.getpixel(400, 30), 3);
  EXPECT_TRUE(BoardShowsField());
  EXPECT_TRUE(FaceShows(&draw::DrawLostFace));
  // The counter, 0 after one flag on the one mine, at (X + 20, Y + 47).
  EXPECT_EQ(drawtest::InkBox(s, 4, 286, 80, 339, 108),
            drawtest::Shifted(drawtest::TextInk(sm.Screen(), "0", 2), 290, 87));
}

// Right Shift held as another window takes the focus: the loss lets the key go, as it lets
// the buttons go, so the pointer coming to rest on an edge afterwards moves nothing; held
// again with the focus back, it moves the view. The window, 40 cells wide at -20, hangs off
// both sides (right edge 691).
TEST_F(WindowControls, ALostFocusLetsRightShiftGo) {
  Start(-20, 10, 40);
  sm.host.Mouse(320, 300, 0);
  sm.host.RightShift(true);
  sm.host.LoseFocus();
  sm.host.Mouse(639, 300, 0);
  Play();
  EXPECT_EQ(state.Window.left(), -20) << "the key counted held after the focus went";
  sm.host.RightShift(true);
  Play();
  EXPECT_EQ(state.Window.left(), -80) << "held again, the view moves until its right edge shows";
}

}  // namespace
}  // namespace apptest
