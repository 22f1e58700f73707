// The screen's draw observer and the trace built on it: every call that changes the screen
// is told with its arguments, and two traces agree exactly when the same calls came in the
// same order and the same steps, wherever the pixels end up equal.

#include "tests/support/draw_trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draw/faces.h"
#include "draw/game_window.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "platform/graphics.h"
#include "tests/support/pixel_check.h"
#include "tests/support/random_play.h"
#include "tests/support/trace_play.h"

namespace {

using draw_trace::DrawTrace;

// A started machine whose screen tells a trace that keeps every call as text.
struct TracedMachine {
  TracedMachine() {
    sm.machine.InitGraph();
    input::MouseReset();
    sm.Screen().SetDrawObserver(&trace);
    trace.KeepText(-1, 1000);
  }
  DrawTrace trace;  // outlives the machine
  platform::ScriptedMachine sm;
};

TEST(DrawObserver, IsToldOfEveryCallThatChangesTheScreenWithItsArguments) {
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string told;
  };
  std::vector<std::uint8_t> block(4096);
  const std::vector<Case> cases = {
      {"setcolor", [] { platform::setcolor(17); }, "setcolor 17"},
      {"setfillstyle", [] { platform::setfillstyle(1, 4); }, "setfillstyle 1 4"},
      {"setlinestyle", [] { platform::setlinestyle(4, 0xAAAA, 3); }, "setlinestyle 4 43690 3"},
      {"settextstyle", [] { platform::settextstyle(0, 0, 2); }, "settextstyle 0 0 2"},
      {"setusercharsize", [] { platform::setusercharsize(1, 2, 3, 4); }, "setusercharsize 1 2 3 4"},
      {"putpixel", [] { platform::putpixel(5, 6, 7); }, "putpixel 5 6 7"},
      {"line", [] { platform::line(1, 2, 3, 4); }, "line 1 2 3 4"},
      {"rectangle", [] { platform::rectangle(4, 3, 2, 1); }, "rectangle 4 3 2 1"},
      {"bar", [] { platform::bar(-1, 0, 700, 9); }, "bar -1 0 700 9"},
      {"circle", [] { platform::circle(50, 60, 7); }, "circle 50 60 7"},
      {"ellipse", [] { platform::ellipse(50, 60, 0, 90, 7, 8); }, "ellipse 50 60 0 90 7 8"},
      {"fillellipse", [] { platform::fillellipse(50, 60, 7, 8); }, "fillellipse 50 60 7 8"},
      {"outtextxy", [] { platform::outtextxy(8, 9, "Mines :"); }, "outtextxy 8 9 \"Mines :\""},
      {"getimage", [&] { platform::getimage(0, 0, 9, 9, block.data()); }, "getimage 0 0 9 9"},
      {"Clear", [] { platform::CurrentMachine().screen().Clear(3); }, "Clear 3"},
      {"MouseShow", [] { input::MouseShow(); }, "MouseShow 0"},
      {"MouseHide", [] { input::MouseHide(); }, "MouseHide -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TracedMachine m;
    c.call();
    ASSERT_EQ(m.trace.text().size(), 1u);
    EXPECT_EQ(m.trace.text()[0].text, "-1.0: " + c.told);
  }
  // The block put back is told whole, so a block saved from another screen differs.
  std::string told[2];
  for (int colour : {0, 1}) {
    TracedMachine m;
    m.sm.Screen().Clear(colour);
    platform::getimage(0, 0, 9, 9, block.data());
    platform::putimage(20, 30, block.data(), platform::XOR_PUT);
    ASSERT_EQ(m.trace.text().size(), 3u);
    told[colour] = m.trace.text()[2].text;
    EXPECT_EQ(told[colour].rfind("-1.0: putimage 20 30 1 [", 0), 0u) << told[colour];
  }
  EXPECT_NE(told[0], told[1]);
}

// The face and the mine counter drawn in either order leave the same pixels; only the
// trace tells the orders apart, and it names the step and the call where they part. Notes
// on the input are no part of it.
TEST(DrawTrace, TheSameCallsInTheSameOrderAgreeAnyOtherOrderDoesNot) {
  const auto face = [] { draw::DrawSmileFace(layout::WindowLayout(250, 10, 8, 8)); };
  const auto counter = [] { draw::DrawMineCounter(layout::WindowLayout(250, 10, 8, 8), 10); };
  struct Run {
    test_support::Snapshot screen;
    DrawTrace trace;
  };
  // Step 0 draws the window, step 1 the two parts in the given order.
  const auto play = [](const std::function<void()>& first, const std::function<void()>& second,
                       Run& run, bool notes = false) {
    platform::ScriptedMachine sm;
    sm.machine.InitGraph();
    input::MouseReset();
    input::MouseShow();
    field::Minefield field;
    sm.Screen().SetDrawObserver(&run.trace);
    run.trace.KeepText(0, 1);
    run.trace.BeginStep(0);
    draw::DrawWindow(field, layout::WindowLayout(250, 10, 8, 8));
    run.trace.BeginStep(1);
    if (notes) run.trace.Note("the face and the counter");
    first();
    second();
    sm.Screen().SetDrawObserver(nullptr);
    run.screen = test_support::Snap(sm.Screen());
  };
  Run faceFirst, again, counterFirst;
  play(face, counter, faceFirst);
  play(face, counter, again, true);
  play(counter, face, counterFirst);

  EXPECT_EQ(faceFirst.trace.hash(), again.trace.hash());
  EXPECT_EQ(faceFirst.trace.steps(), again.trace.steps());
  EXPECT_FALSE(draw_trace::FirstDivergence(faceFirst.trace, again.trace).has_value());

  ASSERT_EQ(faceFirst.screen, counterFirst.screen) << "the two parts overlap";
  EXPECT_EQ(faceFirst.trace.calls(), counterFirst.trace.calls());
  EXPECT_NE(faceFirst.trace.hash(), counterFirst.trace.hash());
  const auto d = draw_trace::FirstDivergence(faceFirst.trace, counterFirst.trace);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->step, 1u);
  ASSERT_TRUE(d->call.has_value());
  // The calls of the step agree up to the one named, which differs.
  const auto callsOfStep1 = [](const DrawTrace& t) {
    std::vector<std::string> out;
    for (const draw_trace::TextLine& line : t.text())
      if (line.step == 1 && !line.note) out.push_back(line.text);
    return out;
  };
  const std::vector<std::string> a = callsOfStep1(faceFirst.trace);
  const std::vector<std::string> b = callsOfStep1(counterFirst.trace);
  ASSERT_LT(*d->call, std::min(a.size(), b.size()));
  EXPECT_NE(a[*d->call], b[*d->call]);
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(*d->call), b.begin()));
}

// The same calls with one moved into the next step: the whole run hashes the same, the
// steps do not.
TEST(DrawTrace, ACallInAnotherStepIsADifference) {
  DrawTrace early, late;
  const int args[] = {1, 2, 3, 4};
  early.BeginStep(0);
  early.Drew(platform::DrawCall::kBar, args, {});
  early.BeginStep(1);
  late.BeginStep(0);
  late.BeginStep(1);
  late.Drew(platform::DrawCall::kBar, args, {});
  EXPECT_EQ(early.hash(), late.hash());
  const auto d = draw_trace::FirstDivergence(early, late);
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->step, 0u);
}

// The before-and-after comparison means nothing unless a seed always plays and draws the
// same; another seed draws otherwise.
TEST(TracePlay, ASeedDrawsTheSameEveryTimeAndAnotherSeedOtherwise) {
  const auto record = [](std::uint64_t seed, bool natural) {
    random_play::SeededEntropy entropy(seed);
    random_play::TracePlay::Options options;
    options.natural = natural;
    random_play::TracePlay play(entropy, options);
    EXPECT_EQ(play.Run(1500), "");
    EXPECT_GE(play.events(), 1500u);
    return play.trace().steps();
  };
  for (const bool natural : {false, true}) {
    SCOPED_TRACE(natural ? "natural" : "with the floor");
    const auto first = record(7, natural);
    EXPECT_EQ(record(7, natural), first);
    EXPECT_NE(record(8, natural), first);
  }
}

}  // namespace
