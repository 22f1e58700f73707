#include "hosts/web/web_host.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/palette.h"
#include "platform/surface.h"

// The page's side, in web_host.js. The waits suspend the program and give the browser its
// turn; they come back when their event arrives.
extern "C" {
void sapper_web_start(const std::uint32_t* palette);
void sapper_web_show_screen(int shown);
int sapper_web_next_event(int* event);
void sapper_web_put_rows(const std::uint8_t* pixels, int first, int count);
void sapper_web_show_pointer(int visible);
void sapper_web_show_area(int x1, int y1, int x2, int y2);
void sapper_web_show_cursor(int shown, int x1, int y1, int x2, int y2);
void sapper_web_wait_frame();
void sapper_web_wait_input(int ms);  // ms < 0: no deadline
void sapper_web_write(const char* text, int length, std::uint32_t rgb);
void sapper_web_wait_enter();
void sapper_web_ended(int status);
void sapper_web_stop();
void sapper_web_announce(const char* text, int length);
void sapper_web_describe(const char* text, int length);
}

namespace platform {

namespace {

// What an event from the page carries, as web_host.js writes it.
enum EventKind : int { kPointer = 1, kKeyDown = 2, kKeyUp = 3, kFocusLost = 4, kText = 5 };

// A key code from the page, which numbers the keys in the order of Key.
Key PageKey(int code) {
  return code > 0 && code < static_cast<int>(Key::kCount) ? static_cast<Key>(code) : Key::kNone;
}

// The longest the program runs without giving the page a turn.
constexpr auto kLongestWithoutTurn = std::chrono::milliseconds(50);

void StartPage() {
  static bool started = false;
  if (started) return;
  started = true;
  sapper_web_start(kPalette.data());
}

}  // namespace

void WebConsole::Write(std::string_view text) {
  StartPage();
  sapper_web_write(text.data(), static_cast<int>(text.size()), PaletteArgb(colour_) & 0xFFFFFFu);
}

void WebConsole::SetTextColour(int colour) { colour_ = colour & 15; }

void WebConsole::WaitEnter() {
  StartPage();
  sapper_web_wait_enter();
}

WebHost::WebHost(Console& console) : console_(console) {}

WebHost::~WebHost() { WebHost::CloseDisplay(); }

bool WebHost::OpenDisplay(std::string& /*reason*/) {
  if (open_) return true;
  StartPage();
  tracker_ = std::make_unique<ScreenTracker>();
  buttons_ = 0;
  areaShown_ = ScreenArea{};
  lastTurn_ = Clock::now();
  sapper_web_show_screen(1);
  open_ = true;
  return true;
}

void WebHost::CloseDisplay() {
  if (!open_) return;
  open_ = false;
  sapper_web_show_screen(0);
  tracker_.reset();
}

bool WebHost::TakeEvents(Machine& m) {
  bool news = false;
  int e[4] = {};
  while (sapper_web_next_event(e)) {
    news = true;
    switch (e[0]) {
      case kPointer: {
        // The page gives surface pixels, a pointer beyond an edge already on that edge. The
        // driver keeps each change of the buttons at the place it happened.
        m.Feed(InputEvent::Pointer(static_cast<std::uint16_t>(e[1]),
                                   static_cast<std::uint16_t>(e[2])));
        const auto buttons = static_cast<std::uint16_t>(e[3]);
        if (buttons != buttons_) {
          buttons_ = buttons;
          m.Feed(InputEvent::Buttons(buttons));
        }
        break;
      }
      case kKeyDown: {
        const auto c = static_cast<char>(e[2] >= 0 && e[2] < 32 ? e[2] : 0);
        m.Feed(InputEvent::KeyDown(PageKey(e[1]), c));
        break;
      }
      case kKeyUp: m.Feed(InputEvent::KeyUp(PageKey(e[1]))); break;
      case kText:
        if (e[1] >= 32 && e[1] < 127) m.Feed(InputEvent::Text(static_cast<char>(e[1])));
        break;
      case kFocusLost:
        buttons_ = 0;
        m.Feed(InputEvent::FocusLost());
        break;
      default: break;
    }
  }
  return news;
}

bool WebHost::NeedsPresent(Machine& m) const {
  return tracker_->Behind(m.screen().version(), m.mouse().PointerVisible()) ||
         m.playArea() != areaShown_ || m.cursorArea() != cursorShown_;
}

// Only rows that differ from the picture on show go to the canvas, as one span from the
// first to the last; a redraw of what is already there costs no picture at all. True when
// the page has something new to show.
bool WebHost::Present(Machine& m) {
  bool shown = false;
  // The area goes first, so the picture that follows is shown around it.
  if (m.playArea() != areaShown_) {
    areaShown_ = m.playArea();
    sapper_web_show_area(areaShown_.x1, areaShown_.y1, areaShown_.x2, areaShown_.y2);
    shown = true;
  }
  if (m.cursorArea() != cursorShown_) {
    cursorShown_ = m.cursorArea();
    const ScreenArea c = cursorShown_.value_or(ScreenArea{});
    sapper_web_show_cursor(cursorShown_ ? 1 : 0, c.x1, c.y1, c.x2, c.y2);
    shown = true;
  }
  const Surface& screen = m.screen();
  const std::vector<RowRun>& changed = tracker_->TakeRows(screen.pixels(), screen.version());
  if (!changed.empty()) {
    const RowRun rows = Span(changed);
    sapper_web_put_rows(screen.pixels(), rows.first, rows.last - rows.first + 1);
    shown = true;
  }
  if (tracker_->TakePointer(m.mouse().PointerVisible())) {
    sapper_web_show_pointer(tracker_->pointerShown() ? 1 : 0);
    shown = true;
  }
  return shown;
}

void WebHost::Poll(Machine& machine) {
  if (!open_) return;
  TakeEvents(machine);
  PresentInFrame(machine);
}

// Every picture gets a frame of its own: the page shows it before the game draws the next
// (a window gliding under Right Shift moves a step per frame). What the player did while
// it was on its way is taken at the next poll, so the read that follows a picture still
// sees the state the picture was drawn for.
void WebHost::PresentInFrame(Machine& machine) {
  if (!NeedsPresent(machine) || !Present(machine)) return;
  sapper_web_wait_frame();
  lastTurn_ = Clock::now();
}

void WebHost::EndTurn(Machine& machine, Turn turn) {
  if (!open_) return;
  if (turn == Turn::kWorked) {
    // A game that keeps redrawing what is already there shows nothing new; the page still
    // needs its turn now and then, or no input could arrive.
    if (Clock::now() - lastTurn_ > kLongestWithoutTurn) {
      sapper_web_wait_frame();
      lastTurn_ = Clock::now();
    }
    return;
  }
  PresentInFrame(machine);
  // Input already in the machine is the game's next turn: no waiting for more.
  if (machine.mouse().HasQueuedChanges() || machine.keyboard().KeyWaiting()) return;
  // The page has its turn until something arrives or, with a deadline, the second changes.
  sapper_web_wait_input(turn == Turn::kIdleUntilNextSecond ? MsToNextSecond() + 1 : -1);
  lastTurn_ = Clock::now();
}

void WebHost::Pause(Machine& machine, int ms) {
  if (!open_) return;
  PresentInFrame(machine);
  sapper_web_wait_input(ms < 1 ? 1 : ms);
  lastTurn_ = Clock::now();
}

TimeOfDay WebHost::Now() { return SystemTimeOfDay(); }

void WebHost::Announce(std::string_view text) {
  sapper_web_announce(text.data(), static_cast<int>(text.size()));
}

void WebHost::DescribeCursor(std::string_view text) {
  sapper_web_describe(text.data(), static_cast<int>(text.size()));
}

void WebHost::Exit(int status) {
  CloseDisplay();
  sapper_web_ended(status);
  // Nothing is left to run; the page stays as it is until it is reloaded.
  for (;;) sapper_web_stop();
}

}  // namespace platform

// Where the page's test finds the pictures in memory: the program's screen and the host's
// copy of what the canvas shows, each width x height colour numbers, row after row. The
// page reads it as four 32-bit words.
struct SapperWebScreens {
  const std::uint8_t* screen;
  const std::uint8_t* shown;
  std::int32_t width;
  std::int32_t height;
};
static_assert(sizeof(SapperWebScreens) == 16, "the page reads four 32-bit words");

extern "C" EMSCRIPTEN_KEEPALIVE const SapperWebScreens* sapper_web_screens() {
  static SapperWebScreens where{};
  platform::Machine& m = platform::CurrentMachine();
  const auto* host = dynamic_cast<const platform::WebHost*>(&m.host());
  where = {m.screen().pixels(), host ? host->ShownPixels() : nullptr, platform::kScreenWidth,
           platform::kScreenHeight};
  return &where;
}
