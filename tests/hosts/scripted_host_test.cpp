#include "hosts/scripted/scripted_host.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

std::string Keys(Machine& m) {
  std::string keys;
  while (m.keyboard().KeyWaiting()) keys += m.ReadKey();
  return keys;
}

// A step without a count stays until the game ends a turn idle, however many polls and
// worked turns come first.
TEST(ScriptedHost, AStepLastsUntilTheGameHasTakenItAndRested) {
  ScriptedMachine sm;
  sm.host.Key('a').Mouse(5, 6, kLeftButton).Key('b');
  Machine& m = sm.machine;
  m.host().Poll(m);
  EXPECT_EQ(Keys(m), "a");
  for (int i = 0; i < 100; ++i) m.host().Poll(m);
  m.EndTurn(Turn::kWorked);
  m.host().Poll(m);
  EXPECT_EQ(m.mouse().current(), (MouseReading{})) << "the first step is not taken yet";
  m.EndTurn(Turn::kIdle);
  m.host().Poll(m);
  EXPECT_EQ(m.ReadMouse(), (MouseReading{5, 6, kLeftButton}));
  m.host().Poll(m);
  EXPECT_EQ(Keys(m), "");
  EXPECT_FALSE(sm.host.ScriptDone());
  m.EndTurn(Turn::kIdleUntilNextSecond);
  EXPECT_FALSE(sm.host.ScriptDone()) << "the last step is still to come";
  m.host().Poll(m);
  EXPECT_EQ(Keys(m), "b");
  EXPECT_FALSE(sm.host.ScriptDone()) << "given but not taken";
  m.EndTurn(Turn::kIdle);
  EXPECT_TRUE(sm.host.ScriptDone());
  EXPECT_EQ(sm.host.idleTurns(), 3u);
}

// A step with a count lasts exactly that many polls, rests or none.
TEST(ScriptedHost, ACountedStepLastsItsPolls) {
  ScriptedMachine sm;
  sm.host.Key('a', 3).Key('b', 1).Key('c');
  Machine& m = sm.machine;
  std::string seen;
  for (int poll = 1; poll <= 5; ++poll) {
    m.host().Poll(m);
    seen += Keys(m) + ".";
    if (poll == 1) m.EndTurn(Turn::kIdle);
  }
  EXPECT_EQ(seen, "a...b.c.");
}

// ReadKey rests between its polls, so a script that gives the key after a step of the
// mouse reaches it.
TEST(ScriptedHost, ReadKeyRestsUntilAKeyComes) {
  ScriptedMachine sm;
  sm.host.Mouse(1, 1, 0).Mouse(2, 2, 0).Key('k');
  EXPECT_EQ(sm.machine.ReadKey(), 'k');
  EXPECT_EQ(sm.host.polls(), 3u);
  EXPECT_EQ(sm.host.idleTurns(), 2u);
  EXPECT_EQ(sm.host.lastTurn(), Turn::kIdle);
  EXPECT_FALSE(sm.host.ranAway());
}

}  // namespace
}  // namespace platform
