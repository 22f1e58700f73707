// Plays a short scripted game without a window and writes the screen as a PNG: the picture
// in the README comes from here.
//   sapper_screenshot [output.png]

#include <cstdio>
#include <string>

#include "app/clock_random.h"
#include "app/game_loop.h"
#include "app/game_state.h"
#include "draw/game_window.h"
#include "field/minefield.h"
#include "hosts/scripted/scripted_host.h"
#include "input/mouse.h"
#include "layout/window_layout.h"
#include "platform/png_image.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : "docs/screenshot.png";
  platform::ScriptedMachine sm;
  sm.host.SetTime({14, 7, 31, 42});  // the field follows from the time of day
  sm.machine.InitGraph();
  input::MouseReset();
  input::MouseShow();

  field::Minefield field;
  app::ClockRandom random;
  app::GameState state(field, random);
  state.Window = layout::WindowLayout(250, 10, 12, 12);
  state.Mines = 20;
  app::NewGame(state, input::ReadMouse());

  // A click in the middle of cell (i, j).
  const auto click = [&](int i, int j, std::uint16_t buttons) {
    const layout::Rect cell = state.Window.Cell(i, j);
    const auto x = static_cast<std::uint16_t>(cell.x1 + 8);
    const auto y = static_cast<std::uint16_t>(cell.y1 + 8);
    sm.host.Mouse(x, y, buttons).Mouse(x, y, 0);
  };
  for (std::uint8_t s = 32; s < 36; ++s) sm.host.Time({14, 7, s, 0});
  click(6, 6, 1);
  for (std::uint8_t s = 36; s < 50; ++s) sm.host.Time({14, 7, s, 0});
  for (int passes = 0; !sm.host.ScriptDone() && passes < 100000; ++passes) app::RunPass(state);

  // Flag the hidden cells around the opened region that must be mines: a few of them, for
  // the picture.
  int flags = 0;
  for (int i = 1; i <= state.Window.width() && flags < 4; ++i) {
    for (int j = 1; j <= state.Window.height() && flags < 4; ++j) {
      if (field(i, j) != field::CELL_MINE) continue;
      bool nextToOpened = false;
      field::ForEachAround(
          i, j, state.Window.width(), state.Window.height(), false,
          [&](int c, int r) { nextToOpened = nextToOpened || field::IsOpened(field(c, r)); });
      if (!nextToOpened) continue;
      click(i, j, 2);
      ++flags;
    }
  }
  for (int passes = 0; !sm.host.ScriptDone() && passes < 100000; ++passes) app::RunPass(state);
  app::RunPass(state);

  if (!platform::WritePng(sm.Screen(), path)) {
    std::fprintf(stderr, "sapper_screenshot: cannot write %s\n", path.c_str());
    return 1;
  }
  std::printf("%s\n", path.c_str());
  return 0;
}
