#pragma once
// Random play of the whole game on a scripted machine: a stream of input a person could
// give and some no person would, aimed at the game window's cells and controls and at the
// Custom dialog, played through app::RunPass with the game's invariants checked between
// passes. Used by the soak test (a seeded generator) and the play fuzzer (the fuzz bytes).
// No test framework in here: a broken rule comes back as a text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/clock_random.h"
#include "app/game_state.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "ui/screen_save.h"

namespace random_play {

// Where the choices come from.
class Entropy {
 public:
  virtual ~Entropy() = default;
  // A number in 0..n-1; n is at least 1.
  virtual std::uint32_t Below(std::uint32_t n) = 0;
  // A fuzz input that has been used up gives only zeros from then on.
  virtual bool Exhausted() const { return false; }

  bool OneIn(std::uint32_t n) { return Below(n) == 0; }
  int Between(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1)));
  }
};

// splitmix64: the same stream for a seed on every machine and library.
class SeededEntropy : public Entropy {
 public:
  explicit SeededEntropy(std::uint64_t seed) : state_(seed) {}
  std::uint32_t Below(std::uint32_t n) override;

 private:
  std::uint64_t state_;
};

// The bytes of a fuzz input, one or two per choice.
class ByteEntropy : public Entropy {
 public:
  ByteEntropy(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint32_t Below(std::uint32_t n) override;
  bool Exhausted() const override { return pos_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

using Step = platform::ScriptedHost::Step;

// Turns choices into gestures: a few scripted steps each, aimed with the game's state as it
// stands when the script runs dry.
class Generator {
 public:
  explicit Generator(Entropy& entropy) : e_(entropy) {}

  std::vector<Step> NextGesture(const app::GameState& s);
  // The Custom dialog took its screen block: it is open now.
  void DialogOpened();
  // A pass of the game loop ended: no dialog is open now.
  void PassEnded() {
    dialogOpen_ = false;
    gesturesInPass_ = 0;
  }

  // Closes the window after one gesture in n (0: only once the entropy ran out).
  void SetCloseOneIn(std::uint32_t n) { closeOneIn_ = n; }

 private:
  struct Point {
    int x;
    int y;
  };

  int Polls();
  Point Clamp(int x, int y) const;
  Point InRect(int x1, int y1, int x2, int y2);
  Point Anywhere();
  Point Edge();
  Step MouseAt(Point p, std::uint16_t buttons);
  Step KeyStep(char c);

  void CellGesture(const app::GameState& s, std::vector<Step>& out);
  void CleverGesture(const app::GameState& s, std::vector<Step>& out);
  void PressedWalk(const app::GameState& s, std::vector<Step>& out);
  void Burst(std::vector<Step>& out);
  void TitleDrag(const app::GameState& s, std::vector<Step>& out);
  void RightShiftAt(const app::GameState& s, std::vector<Step>& out, bool recover);
  void ButtonClick(int x1, int y1, int x2, int y2, std::vector<Step>& out);
  void TimeStep(std::vector<Step>& out);
  void DialogGesture(std::vector<Step>& out);
  Point CellPoint(const app::GameState& s, int column, int row);

  Entropy& e_;
  bool dialogOpen_ = false;
  int dialogX_ = 210;
  int dialogY_ = 140;
  int gesturesInPass_ = 0;
  std::uint32_t closeOneIn_ = 0;
  bool careful_ = false;
  bool sawFirstOpening_ = false;
  std::uint16_t buttons_ = 0;  // the buttons the script holds at its end
  Point at_{320, 240};         // where the script leaves the pointer
  platform::TimeOfDay now_{12, 0, 0, 0};
};

// The looks DrawCell gives the 30 cell codes, 17 x 17 pixels each.
using CellLook = std::array<std::uint8_t, 17 * 17>;
// Computed once on a machine of their own; empty text when a look does not depend on where
// the cell is drawn, otherwise what differed.
const std::array<CellLook, 30>& CellLooks();
std::string CheckLooksArePlaceIndependent();

// The state the program's entry starts its game loop with: an 8x8 field with 10 mines, the
// window's corner at (250, 10); NewGame has not run yet.
std::unique_ptr<app::GameState> FirstGameState(field::Minefield& field,
                                               field::RandomSource& random);

// A whole game session: the program's game loop, one state after another (a quit starts a
// new one as the program's entry would), fed by a generator.
class Session {
 public:
  struct Options {
    std::uint64_t screenEvery = 64;    // events between screen checks; 0 never
    std::uint32_t failBlockOneIn = 0;  // the dialog's screen block is refused one time in n
    std::uint32_t closeOneIn = 0;      // the window is closed after one gesture in n
    std::ostream* trace = nullptr;     // every step fed and every pass that acted, for a replay
  };

  Session(Entropy& entropy, Options options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  Session(Session&&) = delete;
  Session& operator=(Session&&) = delete;

  // Plays until at least `events` steps were fed, or the window was closed (at random, or
  // once the entropy ran out) and the game ended; the text of the first broken rule, or
  // empty. A pass that never ends is one too.
  std::string Run(std::uint64_t events);

  std::uint64_t events() const { return events_; }
  std::uint64_t passes() const { return passes_; }
  std::uint64_t loops() const { return loops_; }
  std::uint64_t games() const { return games_; }  // new games after one was opened
  int largest() const { return largest_; }        // the most cells a field had
  // How far the window's top-left corner went: the least and the greatest Left and Top.
  int leftmost() const { return leftmost_; }
  int topmost() const { return topmost_; }
  int rightmost() const { return rightmost_; }
  int bottommost() const { return bottommost_; }
  std::uint64_t dialogBlocks() const { return dialogBlocks_; }
  std::uint64_t wins() const { return wins_; }
  std::uint64_t losses() const { return losses_; }
  std::uint64_t screenChecks() const { return screenChecks_; }

  // The dialog asks for its screen block; false refuses it.
  bool DialogBlock();

 private:
  void StartLoop();
  void FillOutside();
  std::string CheckState();
  std::string CheckOutside(const field::Minefield& before, bool sizeChanged);
  std::string CheckScreen();
  std::string CheckTimer(const app::GameState& was) const;
  std::string CheckCascade(const field::Minefield& before) const;
  std::string Where() const;

  Entropy& entropy_;
  Options options_;
  platform::ScriptedMachine sm_;
  field::Minefield field_;
  app::ClockRandom random_;
  std::unique_ptr<app::GameState> state_;
  Generator generator_;
  std::uint64_t events_ = 0;
  std::uint64_t passes_ = 0;
  std::uint64_t loops_ = 0;
  std::uint64_t games_ = 0;
  int largest_ = 0;
  int leftmost_ = 250, topmost_ = 10, rightmost_ = 250, bottommost_ = 10;
  std::uint64_t dialogBlocks_ = 0;
  std::uint64_t wins_ = 0;
  std::uint64_t losses_ = 0;
  std::uint64_t screenChecks_ = 0;
  bool closed_ = false;
  Session* previousSession_ = nullptr;
  ui::ScreenSaveAllocator previousAllocator_ = nullptr;
};

// The value cells outside the field's block hold, which no cell of the game ever does.
inline constexpr std::uint8_t kSentinel = 0xA7;

}  // namespace random_play
