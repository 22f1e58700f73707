// Push buttons: the record's set-up and the two press-tracking loops, watched through the
// screen as each scripted mouse step leaves it.

#include "ui/push_button.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/bevels.h"
#include "draw/faces.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "platform/graphics.h"
#include "tests/support/step_probe.h"

namespace {

using platform::MouseReading;
using Screen = test_support::Snapshot;

Screen Snapshot(platform::ScriptedMachine& sm) { return test_support::Snap(sm.Screen()); }

// Both corners are included, so the copy holds (x2 - x1 + 1) * (y2 - y1 + 1) pixels, row by row.
// Nothing checks the range: the corners must lie on the screen.
Screen Region(const Screen& s, int x1, int y1, int x2, int y2) {
  Screen r;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) r.push_back(s[y * platform::kScreenWidth + x]);
  }
  return r;
}

using test_support::StepProbe;

// The game reads the press and hands that reading to the tracking, which hands back the
// reading that ended it.
MouseReading g_ended;
bool Track(const ui::PushButton& b) {
  // This takes the first scripted step as the press, so a case's first entry is the reading that
  // tracking starts from. The same variable goes in as the starting reading and comes out as the
  // one that ended the loop.
  g_ended = input::ReadMouse();
  return ui::TrackButton(b, g_ended);
}
bool TrackFace(const ui::PushButton& b, bool lost, bool won) {
  g_ended = input::ReadMouse();
  // The window here must stay the same as kLeft, kTop and kWidth below, because the reference
  // faces are drawn from those and compared with what this call draws.
  return ui::TrackFaceButton(b, layout::WindowLayout(250, 10, 8, 8), lost, won, g_ended);
}

// The captions sit on both sides of the limit: 40 characters are stored whole, while 41 and 45 are
// both cut back to the first 40. The coordinates include a negative one and one far off the
// screen, to show that they are stored without clamping.
TEST(InitButton, CopiesTheRectangleAndCutsTheCaptionTo40) {
  struct Case {
    std::string caption, stored;
  };
  const std::string forty(40, 'a');
  for (const Case& c : {Case{"", ""}, Case{"OK", "OK"}, Case{forty, forty},
                        Case{forty + "b", forty}, Case{forty + "bcdef", forty}}) {
    ui::PushButton b;
    ui::InitButton(b, -5, 7, 300, 32000, 2, c.caption);
    EXPECT_EQ(b.Caption, c.stored);
    EXPECT_EQ(b.X1, -5);
    EXPECT_EQ(b.Y1, 7);
    EXPECT_EQ(b.X2, 300);
    EXPECT_EQ(b.Y2, 32000);
    EXPECT_EQ(b.Depth, 2);
  }
}

// A depth-1 button at (100, 100)-(160, 120) on a cyan screen.
constexpr MouseReading kOn{130, 110, 0};
// Outside both the plain button and the face button, so both sets of cases can use it.
constexpr MouseReading kOff{300, 300, 0};

MouseReading With(MouseReading m, std::uint16_t buttons) {
  m.buttons = buttons;
  return m;
}

struct TrackCase {
  const char* name;
  std::vector<MouseReading> steps;
  // One letter fewer than there are steps: four steps ending in a release give three letters, such
  // as "PRP". The screen after the last step is checked separately.
  std::string looks;  // P pressed, R raised, after each step but the last
  bool result;
};
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

class TrackButtonTest : public ::testing::TestWithParam<TrackCase> {
 protected:
  // Builds the reference pictures with the drawing code itself, each on a freshly filled
  // background so that nothing of the previous one shows through.
  void SetUp() override {
    sm.machine.InitGraph();
    input::MouseReset();
    input::MouseShow();
    ui::InitButton(button, 100, 100, 160, 120, 1, "Press");
    Background();
    draw::DrawButtonFace(100, 100, 160, 120, 1, "Press", true);
    pressed = Look(Snapshot(sm));
    Background();
    draw::DrawButtonFace(100, 100, 160, 120, 1, "Press", false);
    // The whole screen is kept, not just the button's region, so that the test can also notice
    // drawing outside the button.
    raisedScreen = Snapshot(sm);
    raised = Look(raisedScreen);
    // If the two looks were equal, Name would call every screen 'P' and the cases would prove
    // nothing. A fatal failure in SetUp keeps the test body from running.
    ASSERT_NE(pressed, raised);
    // Wipes the button away again, so a pressed look seen during tracking must have been drawn by
    // the tracking.
    Background();
  }
  static void Background() {
    platform::setfillstyle(platform::SOLID_FILL, 3);
    platform::bar(0, 0, 639, 479);
  }
  // The face with its black outline.
  static Screen Look(const Screen& s) { return Region(s, 99, 99, 161, 121); }
  // A '?' means the region matches neither reference, for instance a half-drawn button or a wrong
  // outline, and it shows up in the compared string.
  char Name(const Screen& s) const {
    const Screen look = Look(s);
    return look == pressed ? 'P' : look == raised ? 'R' : '?';
  }

  platform::ScriptedMachine sm;
  ui::PushButton button;
  Screen pressed, raised, raisedScreen;
};

TEST_P(TrackButtonTest, ShowsPressedExactlyWhileThePointerIsOnIt) {
  const TrackCase& c = GetParam();
  // The whole script is queued first, because the tracking call returns only once the press has
  // ended.
  for (const MouseReading& m : c.steps) sm.host.Mouse(m.x, m.y, m.buttons);
  StepProbe probe(sm);

  const bool result = Track(button);

  std::string looks;
  for (const Screen& s : probe.after) looks += Name(s);
  EXPECT_EQ(looks, c.looks);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(g_ended, c.steps.back()) << "handed back the reading of the last step";
  EXPECT_TRUE(Snapshot(sm) == raisedScreen) << "ends raised, nothing else drawn";
  EXPECT_TRUE(sm.machine.mouse().PointerVisible());
}

const MouseReading kEdge{160, 120, 0};  // the bottom-right pixel is part of the button
const MouseReading kPastEdge{161, 120, 0};

// The button values are bit masks: 1 left, 2 right, 4 middle. A press ends when no button is held,
// not when the first is let go: 1, 3, 2, 0 stays pressed through three steps and ends on the
// fourth. The result depends only on where the pointer is in that last reading, so moving off in
// the same step as the release gives false. In ShortClickThenLeave, moving to another point on the
// button does not end the press.
INSTANTIATE_TEST_SUITE_P(
    Presses, TrackButtonTest,
    ::testing::Values(
        TrackCase{"OffAndBackThenRelease",
                  {With(kOn, 1), With(kOff, 1), With(kOn, 1), With(kOn, 0)},
                  "PRP",
                  true},
        TrackCase{"ReleasedOutside", {With(kOn, 1), With(kOff, 1), With(kOff, 0)}, "PR", false},
        TrackCase{"ReleasedWhileMovingOff", {With(kOn, 1), With(kOff, 0)}, "P", false},
        TrackCase{"RightAddedThenLeftReleased",
                  {With(kOn, 1), With(kOn, 3), With(kOn, 2), With(kOn, 0)},
                  "PPP",
                  true},
        TrackCase{"RightStillHeldOffTheButton",
                  {With(kOn, 1), With(kOn, 3), With(kOff, 2), With(kOff, 0)},
                  "PPR",
                  false},
        TrackCase{"ButtonChangeOffTheButton",
                  {With(kOn, 1), With(kOff, 1), With(kOff, 3), With(kOn, 2), With(kOn, 0)},
                  "PRRP",
                  true},
        TrackCase{
            "MiddleButtonKeepsItGoing", {With(kOn, 1), With(kOn, 5), With(kOn, 0)}, "PP", true},
        TrackCase{"OnTheEdge", {With(kEdge, 1), With(kPastEdge, 1), With(kEdge, 0)}, "PR", true},
        TrackCase{"OffByOnePixel", {With(kEdge, 1), With(kPastEdge, 0)}, "P", false},
        // Every button already up at the first reading: pressed until something changes.
        TrackCase{"ShortClickThenLeave", {kOn, MouseReading{140, 115, 0}, kOff}, "PP", false},
        TrackCase{"ShortClickThenClickAgain", {kOn, With(kOn, 1), kOn}, "PP", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The face button of an 8x8 window at (250, 10): (320, 51)-(346, 77), depth 2.
constexpr std::int16_t kLeft = 250, kTop = 10;
constexpr std::uint8_t kWidth = 8;
// The middle of the face: (320 + 346) / 2 = 333 and (51 + 77) / 2 = 64.
constexpr MouseReading kOnFace{333, 64, 0};

TEST(TrackButton, ClosedWindowEndsAPressThatWasAlreadyOver) {
  struct Case {
    MouseReading at;
    bool result = false;
  };
  for (const Case& c : {Case{kOn, true}, Case{kOff, false}}) {
    platform::ScriptedMachine sm;
    sm.machine.InitGraph();
    ui::PushButton b;
    ui::InitButton(b, 100, 100, 160, 120, 1, "x");
    // A very short click, then the player closes the window.
    sm.host.Mouse(kOn.x, kOn.y, 0).Mouse(c.at.x, c.at.y, 0, 1).Close();
    StepProbe probe(sm);
    EXPECT_EQ(Track(b), c.result);
    // The record still describes the button at (100, 100), not the face, yet the same result is
    // expected. So the hit test goes by the record, and the window layout does not decide it. This
    // second call starts with the script already used up.
    EXPECT_EQ(TrackFace(b, true, false), c.result);
  }
}

// Depth 0 is checked for its result and its ending reading only; the screens are not compared.
TEST(TrackButton, FlatButtonTracksTheSameWay) {
  struct Case {
    std::vector<MouseReading> steps;
    bool result;
  };
  for (const Case& c : {Case{{With(kOn, 1), With(kOff, 1), kOn}, true},
                        Case{{With(kOn, 1), With(kOff, 1), kOff}, false}}) {
    platform::ScriptedMachine sm;
    sm.machine.InitGraph();
    ui::PushButton b;
    ui::InitButton(b, 100, 100, 160, 120, 0, "Custom");
    for (const MouseReading& m : c.steps) sm.host.Mouse(m.x, m.y, m.buttons);
    StepProbe probe(sm);
    EXPECT_EQ(Track(b), c.result);
    EXPECT_EQ(g_ended, c.steps.back());
  }
}

struct FaceCase {
  const char* name;
  bool lost, won;
  std::vector<MouseReading> steps;
  std::string looks;  // S smile pressed, and raised: s smile, L lost, W won
  // The face left once tracking has returned, which looks does not cover. Releasing on the button
  // still brings back the state's face: LostReleasedOn sees "S" and ends on 'L'.
  char last;
  bool result;
};
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class TrackFaceButtonTest : public ::testing::TestWithParam<FaceCase> {
 protected:
  void SetUp() override {
    sm.machine.InitGraph();
    input::MouseReset();
    input::MouseShow();
    // The rectangle must match where the faces are drawn for the window at (kLeft, kTop), since
    // Look and Name cut out exactly these pixels.
    ui::InitButton(button, 320, 51, 346, 77, 2, "");
    // The faces leave the button's corners outside the head as they were: red here.
    looks['S'] = Reference([this] {
      draw::DrawSmileFace(layout::WindowLayout(kLeft, kTop, kWidth, 8));
      // Drawn after the face, so the sunken edge wins wherever the two overlap.
      Bevel(true);
    });
    looks['s'] =
        Reference([] { draw::DrawSmileFace(layout::WindowLayout(kLeft, kTop, kWidth, 8)); });
    looks['L'] =
        Reference([] { draw::DrawLostFace(layout::WindowLayout(kLeft, kTop, kWidth, 8)); });
    looks['W'] = Reference([] { draw::DrawWonFace(layout::WindowLayout(kLeft, kTop, kWidth, 8)); });
    // A pressed smile that looked like a raised one, or a state face that looked like the smile,
    // would make the letters ambiguous, since Name returns the first match in the map.
    ASSERT_NE(looks['S'], looks['s']);
    ASSERT_NE(looks['s'], looks['L']);
    ASSERT_NE(looks['s'], looks['W']);
    // Removes the last reference face, so tracking starts from a button area that shows no face.
    Red();
  }
  static void Red() {
    platform::setfillstyle(platform::SOLID_FILL, 4);
    platform::bar(320, 51, 346, 77);
  }
  template <typename Draw>
  Screen Reference(Draw draw) {
    // The fill has to come first: pixels that a face leaves alone would otherwise still hold the
    // previous reference.
    Red();
    draw();
    return Look();
  }
  // The pointer is hidden around the direct drawing and shown again afterwards, which leaves it
  // visible as SetUp made it.
  void Bevel(bool sunken) {
    input::MouseHide();
    draw::DrawBevel(320, 51, 346, 77, 2, sunken);
    input::MouseShow();
  }
  Screen Look() { return Region(Snapshot(sm), 320, 51, 346, 77); }
  char Name(const Screen& s) const {
    const Screen look = Region(s, 320, 51, 346, 77);
    for (const auto& [name, l] : looks) {
      if (l == look) return name;
    }
    return '?';
  }

  platform::ScriptedMachine sm;
  ui::PushButton button;
  std::map<char, Screen> looks;
};

// The same scheme as for the plain button, but only the face's rectangle is compared, both during
// the press and at the end.
TEST_P(TrackFaceButtonTest, SmilesWhilePressedAndShowsTheStateOtherwise) {
  const FaceCase& c = GetParam();
  for (const MouseReading& m : c.steps) sm.host.Mouse(m.x, m.y, m.buttons);
  StepProbe probe(sm);

  const bool result = TrackFace(button, c.lost, c.won);

  std::string seen;
  for (const Screen& s : probe.after) seen += Name(s);
  EXPECT_EQ(seen, c.looks);
  EXPECT_EQ(Name(Snapshot(sm)), c.last);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(g_ended, c.steps.back());
  EXPECT_TRUE(sm.machine.mouse().PointerVisible());
}

// The raised face depends on the two flags, and lost comes before won: with both set, moving off
// shows 'L'. With neither set it is the plain smile 's', so RunningOffAndBack reads "SsS" and ends
// on 's'. Coming back with a second button held (3) presses the face again just as 1 does.
INSTANTIATE_TEST_SUITE_P(
    States, TrackFaceButtonTest,
    ::testing::Values(
        FaceCase{"LostOffAndBack",
                 true,
                 false,
                 {With(kOnFace, 1), With(kOff, 1), With(kOnFace, 1), With(kOff, 0)},
                 "SLS",
                 'L',
                 false},
        FaceCase{"LostReleasedOn", true, false, {With(kOnFace, 1), kOnFace}, "S", 'L', true},
        FaceCase{"WonReleasedOff",
                 false,
                 true,
                 {With(kOnFace, 1), With(kOff, 1), kOff},
                 "SW",
                 'W',
                 false},
        FaceCase{"LostAndWonShowsLost",
                 true,
                 true,
                 {With(kOnFace, 1), With(kOff, 1), kOff},
                 "SL",
                 'L',
                 false},
        FaceCase{"RunningOffAndBack",
                 false,
                 false,
                 {With(kOnFace, 1), With(kOff, 1), With(kOnFace, 3), kOnFace},
                 "SsS",
                 's',
                 true},
        FaceCase{"ShortClickLost", true, false, {kOnFace, kOff}, "S", 'L', false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
