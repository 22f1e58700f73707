// Clicks in quick succession on one spot, as a desktop hands them over: each is a step of its
// own however soon the next press follows the last release, on the Custom dialog's buttons,
// the title bars (a drag each), the game window's buttons and the cells alike.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "game_fixture.h"

namespace apptest {
namespace {

struct Point {
  std::uint16_t x, y;
};

// How the clicks reach the machine: press and release in polls `gap` apart, and the next
// press as far after; both in one poll, the next click `gap` polls on; or every click queued
// in the driver before the game reads any of them.
enum class Feed { kApart, kTogether, kQueued };

enum class Target {
  kMinesPlus,
  kMinesMinus,
  kHeightPlus,
  kWidthPlus,
  kDialogTitleBar,
  kFace,
  kTitleBar,
  kCell
};

const char* Name(Target t) {
  switch (t) {
    case Target::kMinesPlus: return "mines +";
    case Target::kMinesMinus: return "mines -";
    case Target::kHeightPlus: return "height +";
    case Target::kWidthPlus: return "width +";
    case Target::kDialogTitleBar: return "dialog's title bar";
    case Target::kFace: return "face, then x";
    case Target::kTitleBar: return "title bar";
    case Target::kCell: return "right on a cell";
  }
  return "?";
}

const char* Name(Feed f) {
  switch (f) {
    case Feed::kApart: return "apart";
    case Feed::kTogether: return "in one poll";
    case Feed::kQueued: return "all queued";
  }
  return "?";
}

constexpr int kClicks = 30;  // the field sides stay within 40

// The default window at (250, 10), 8 by 8, and the dialog at its home place (210, 140).
constexpr Point kCustom{280, 35};
constexpr Point kFaceButton{333, 64};
constexpr Point kClose{406, 19};
constexpr Point kTitleBar{300, 20};
constexpr Point kOk{257, 312};
constexpr Point kHeightPlus{338, 181};
constexpr Point kWidthPlus{338, 221};
constexpr Point kMinesPlus{338, 261};
constexpr Point kMinesMinus{363, 261};
constexpr Point kDialogTitleBar{300, 150};
constexpr Point kBackgroundMark{0, 0};  // bare background, which a new game paints anew

class ClickRate : public GameTest {
 protected:
  // Plays the clicks, left or right, at the rate of feed and gap, each after a move to its
  // place, in one step of the script; calls watch at every poll.
  void PlayChain(const std::vector<Point>& clicks, std::uint16_t button, Feed feed, int gap,
                 const std::function<void()>& watch) {
    struct Action {
      std::uint64_t at;
      Point p;
      std::uint16_t buttons;
    };
    std::vector<Action> actions;
    for (std::size_t i = 0; i < clicks.size(); ++i) {
      const auto n = static_cast<std::uint64_t>(i);
      const auto g = static_cast<std::uint64_t>(gap);
      std::uint64_t press = 1;
      std::uint64_t release = 1;
      if (feed == Feed::kApart) {
        press = 1 + 2 * g * n;
        release = press + g;
      } else if (feed == Feed::kTogether) {
        press = release = 1 + g * n;
      }
      actions.push_back({press, clicks[i], button});
      actions.push_back({release, clicks[i], platform::kNoButton});
    }
    const std::uint64_t base = sm.host.polls() + 1;  // the poll that starts the step
    std::size_t next = 0;
    sm.host.onPoll = [&, base](platform::Machine& m, std::uint64_t poll) {
      if (poll - base > 200'000) throw std::runtime_error("still polling long after the clicks");
      while (next < actions.size() && actions[next].at == poll - base) {
        const Action& a = actions[next++];
        m.Feed(platform::InputEvent::Pointer(a.p.x, a.p.y));
        m.Feed(platform::InputEvent::Buttons(a.buttons));
      }
      watch();
    };
    sm.host.Mouse(clicks[0].x, clicks[0].y, 0, static_cast<int>(actions.back().at) + 64);
    Play();
    // Clicks that came faster than the loop takes them are still queued when the step ends.
    for (int guard = 0; sm.machine.mouse().HasQueuedChanges() && guard < 10'000; ++guard) {
      app::RunPass(state);
    }
    app::RunPass(state);
    sm.host.onPoll = nullptr;
    watch();
  }
};

// The count of steps each target took is the count of clicks on it, at every rate.
TEST_F(ClickRate, EveryClickInAQuickChainIsAStep) {
  const struct {
    Feed feed;
    int gap;
  } rates[] = {{Feed::kApart, 32},   {Feed::kApart, 8},    {Feed::kApart, 3},
               {Feed::kApart, 2},    {Feed::kApart, 1},    {Feed::kTogether, 32},
               {Feed::kTogether, 8}, {Feed::kTogether, 2}, {Feed::kTogether, 1},
               {Feed::kQueued, 0}};
  for (const Target target :
       {Target::kMinesPlus, Target::kMinesMinus, Target::kHeightPlus, Target::kWidthPlus,
        Target::kDialogTitleBar, Target::kFace, Target::kTitleBar, Target::kCell}) {
    for (const auto& rate : rates) {
      SCOPED_TRACE(::testing::Message()
                   << Name(target) << ", " << Name(rate.feed) << ", gap " << rate.gap);
      SetUp();
      if (target == Target::kMinesMinus) state.Mines = 40;
      const std::int16_t mines = state.Mines;
      std::vector<Point> clicks;
      const auto repeat = [&](Point p) { clicks.insert(clicks.end(), kClicks, p); };
      int steps = 0;
      std::function<void()> watch = [] {};
      switch (target) {
        case Target::kMinesPlus:
        case Target::kMinesMinus:
        case Target::kHeightPlus:
        case Target::kWidthPlus: {
          const Point at = target == Target::kMinesPlus    ? kMinesPlus
                           : target == Target::kMinesMinus ? kMinesMinus
                           : target == Target::kHeightPlus ? kHeightPlus
                                                           : kWidthPlus;
          clicks.push_back(kCustom);
          repeat(at);
          clicks.push_back(kOk);
          break;
        }
        case Target::kFace: {
          repeat(kFaceButton);
          clicks.push_back(kClose);
          ASSERT_EQ(sm.Screen().getpixel(kBackgroundMark.x, kBackgroundMark.y), 3);
          sm.Screen().putpixel(kBackgroundMark.x, kBackgroundMark.y, 14);
          watch = [&] {
            if (sm.Screen().getpixel(kBackgroundMark.x, kBackgroundMark.y) == 14) return;
            ++steps;
            sm.Screen().putpixel(kBackgroundMark.x, kBackgroundMark.y, 14);
          };
          break;
        }
        case Target::kDialogTitleBar:
        case Target::kTitleBar: {
          // A drag hides the pointer while it polls, and no other loop does.
          if (target == Target::kDialogTitleBar) clicks.push_back(kCustom);
          repeat(target == Target::kTitleBar ? kTitleBar : kDialogTitleBar);
          if (target == Target::kDialogTitleBar) clicks.push_back(kOk);
          watch = [&, hidden = false]() mutable {
            const bool now = sm.machine.mouse().hideCounter() < 0;
            if (now && !hidden) ++steps;
            hidden = now;
          };
          break;
        }
        case Target::kCell: {
          repeat(Point{CellX(5), CellY(5)});
          watch = [&, flagged = false]() mutable {
            if (field::IsFlagged(field(5, 5)) == flagged) return;
            flagged = !flagged;
            ++steps;
          };
          break;
        }
      }
      PlayChain(clicks, target == Target::kCell ? platform::kRightButton : platform::kLeftButton,
                rate.feed, rate.gap, watch);
      switch (target) {
        case Target::kMinesPlus: steps = state.Mines - mines; break;
        case Target::kMinesMinus: steps = mines - state.Mines; break;
        case Target::kHeightPlus: steps = state.Window.height() - 8; break;
        case Target::kWidthPlus: steps = state.Window.width() - 8; break;
        case Target::kFace: EXPECT_TRUE(state.Quit) << "the x after the faces"; break;
        case Target::kDialogTitleBar: break;
        case Target::kTitleBar:
          EXPECT_EQ(state.Window.left(), 250) << "clicks move nothing";
          EXPECT_TRUE(FaceShows(&draw::DrawSmileFace));
          break;
        case Target::kCell: break;
      }
      EXPECT_EQ(steps, kClicks);
      EXPECT_EQ(sm.machine.mouse().hideCounter(), 0);
    }
  }
}

}  // namespace
}  // namespace apptest
