// Records the games the replay tests keep, each a whole run from the greeting to the
// farewell on a scripted machine: a win, a loss by a chord, a Custom 40x40 game whose view
// is moved, a game that loses the focus with a button held, and a win by the keys alone. The cells
// to open are worked out from the field the first opening lays out, which the clock's reading
// seeds. usage: sapper_record_games DIR   (writes DIR/NAME.replay for each game)

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "app/clock_random.h"
#include "app/program.h"
#include "app/version.h"
#include "field/generate.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "platform/recorder.h"

namespace {

using platform::ScriptedHost;

constexpr platform::TimeOfDay kStart{9, 30, 0, 0};
// The default window's corner, and a cell's middle on it.
constexpr int kLeft = 250;
constexpr int kTop = 10;
std::uint16_t CellX(int column) { return static_cast<std::uint16_t>(kLeft + 17 * column + 7); }
std::uint16_t CellY(int row) { return static_cast<std::uint16_t>(kTop + 17 * row + 70); }

// The field the first opening of an 8x8 game with 10 mines lays out around a cell, as the
// game draws it with the clock at kStart.
field::Minefield FirstLayout(int column, int row) {
  platform::ScriptedMachine scratch;
  scratch.host.SetTime(kStart);
  field::Minefield f;
  app::ClockRandom random;
  field::GenerateField(f, 8, 8, 10, static_cast<std::uint8_t>(column),
                       static_cast<std::uint8_t>(row), random);
  return f;
}

// The pointer comes to rest first: a press is a reading with the button after one without.
void Click(ScriptedHost& h, std::uint16_t x, std::uint16_t y, std::uint16_t button) {
  h.Mouse(x, y, platform::kNoButton).Mouse(x, y, button).Mouse(x, y, platform::kNoButton);
}

// The clock moves on a second, so the timer counts.
void Tick(ScriptedHost& h, int& seconds) {
  ++seconds;
  h.Time({kStart.hours, kStart.minutes, static_cast<std::uint8_t>(seconds), 0});
}

void Win(ScriptedHost& h) {
  const field::Minefield f = FirstLayout(4, 4);
  int seconds = 0;
  Click(h, CellX(4), CellY(4), platform::kLeftButton);
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c <= 8; ++c) {
      if (f(c, r) == field::CELL_MINE) continue;
      Click(h, CellX(c), CellY(r), platform::kLeftButton);
    }
    Tick(h, seconds);
  }
  h.Mouse(CellX(1), CellY(1), platform::kNoButton).Key(platform::kEscape);
}

// The first opening on a lone 1; a safe neighbour of it flagged; the chord then opens the
// mine.
void ChordLoss(ScriptedHost& h) {
  for (int r = 2; r <= 7; ++r) {
    for (int c = 2; c <= 7; ++c) {
      const field::Minefield f = FirstLayout(c, r);
      if (f(c, r) != 1) continue;
      int safeC = 0, safeR = 0;
      for (int dr = -1; dr <= 1 && !safeC; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          if ((dc || dr) && f(c + dc, r + dr) != field::CELL_MINE) {
            safeC = c + dc;
            safeR = r + dr;
            break;
          }
        }
      }
      int seconds = 0;
      Click(h, CellX(c), CellY(r), platform::kLeftButton);
      Tick(h, seconds);
      Click(h, CellX(safeC), CellY(safeR), platform::kRightButton);
      Tick(h, seconds);
      h.Mouse(CellX(c), CellY(r), platform::kLeftButton)
          .Mouse(CellX(c), CellY(r), platform::kBothButtons)
          .Mouse(CellX(c), CellY(r), platform::kNoButton);
      h.Key(platform::kEscape);
      return;
    }
  }
}

// Custom: height and width up to 40, OK; the view moved with Right Shift at the right and
// the bottom edges, cells opened and flagged where the window then stands.
void Custom40(ScriptedHost& h) {
  Click(h, 280, 35, platform::kLeftButton);                                // "Custom"
  for (int i = 0; i < 32; ++i) Click(h, 338, 181, platform::kLeftButton);  // height +
  for (int i = 0; i < 32; ++i) Click(h, 338, 221, platform::kLeftButton);  // width +
  Click(h, 257, 312, platform::kLeftButton);                               // OK
  h.Mouse(639, 240, platform::kNoButton).RightShift(true, 400).RightShift(false);
  h.Mouse(320, 479, platform::kNoButton).RightShift(true, 400).RightShift(false);
  Click(h, 300, 300, platform::kLeftButton);
  Click(h, 200, 400, platform::kRightButton);
  Click(h, 500, 420, platform::kLeftButton);
  h.Mouse(0, 0, platform::kNoButton).RightShift(true, 400).RightShift(false);
  h.Key(platform::kEscape);
}

// The keys alone: the cursor walked to each cell, Space on every safe one and F on every
// mine, row by row with the timer counting, to a win; then N, the Custom dialog by C made a
// row higher by its keys, and Escape.
void KeysWin(ScriptedHost& h) {
  using platform::InputEvent;
  using platform::Key;
  const auto tap = [&h](Key k) { h.Events({InputEvent::KeyDown(k), InputEvent::KeyUp(k)}); };
  const auto space = [&h] {
    h.Events({InputEvent::KeyDown(Key::kSpace), InputEvent::Text(' ')});
    h.Events({InputEvent::KeyUp(Key::kSpace)});
  };
  const field::Minefield f = FirstLayout(4, 4);
  int seconds = 0;
  tap(Key::kRight);  // the cursor shows at (1, 1)
  for (int i = 1; i < 4; ++i) tap(Key::kRight);
  for (int i = 1; i < 4; ++i) tap(Key::kDown);
  space();
  for (int i = 1; i < 4; ++i) tap(Key::kUp);
  for (int i = 1; i < 4; ++i) tap(Key::kLeft);
  for (int r = 1; r <= 8; ++r) {
    for (int i = 1; i <= 8; ++i) {
      const int c = r % 2 == 1 ? i : 9 - i;
      if (f(c, r) == field::CELL_MINE) {
        h.Key('f');
      } else {
        space();
      }
      if (i < 8) tap(r % 2 == 1 ? Key::kRight : Key::kLeft);
    }
    if (r < 8) tap(Key::kDown);
    Tick(h, seconds);
  }
  h.Key('n').Key('c');
  tap(Key::kRight);
  tap(Key::kRight);
  h.Key(13);  // the height's "+"
  tap(Key::kLeft);
  tap(Key::kLeft);
  h.Key(13);  // OK
  h.Key(platform::kEscape);
}

// A press held as the focus goes, its release after; then the game goes on and ends.
void FocusLost(ScriptedHost& h) {
  Click(h, CellX(4), CellY(4), platform::kLeftButton);
  h.Mouse(CellX(1), CellY(8), platform::kLeftButton).LoseFocus();
  h.Mouse(CellX(1), CellY(8), platform::kNoButton);
  h.Mouse(CellX(8), CellY(1), platform::kRightButton).LoseFocus();
  h.Mouse(CellX(8), CellY(1), platform::kBothButtons).Mouse(CellX(8), CellY(1), 0);
  Click(h, CellX(8), CellY(8), platform::kRightButton);
  h.Key(platform::kEscape);
}

int Record(const std::string& path, const std::function<void(ScriptedHost&)>& script) {
  platform::ScriptedMachine sm;
  sm.host.SetTime(kStart);
  platform::Recorder recorder;
  std::string error;
  if (!recorder.Open(path, app::Version(), true, error)) {
    std::fprintf(stderr, "sapper_record_games: %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  sm.machine.Record(&recorder);
  script(sm.host);
  try {
    app::RunProgram();
  } catch (const platform::ProgramExit& e) {
    std::printf("%s: status %d\n", path.c_str(), e.status);
    return e.status;
  }
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: sapper_record_games DIR\n", stderr);
    return 2;
  }
  const std::string dir = argv[1];
  const std::pair<const char*, std::function<void(ScriptedHost&)>> games[] = {
      {"win", Win},
      {"chord_loss", ChordLoss},
      {"custom_40x40", Custom40},
      {"focus_lost", FocusLost},
      {"keys_win", KeysWin}};
  int status = 0;
  for (const auto& [name, script] : games) {
    if (Record(dir + "/" + name + ".replay", script) != 0) status = 1;
  }
  return status;
}
