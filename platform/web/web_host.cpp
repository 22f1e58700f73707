#include "platform/web/web_host.h"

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
void sapper_web_wait_frame();
void sapper_web_wait_input(int ms);
void sapper_web_write(const char* text, int length, std::uint32_t rgb);
void sapper_web_wait_enter();
void sapper_web_ended(int status);
void sapper_web_stop();
}

namespace platform {

namespace {

// What an event from the page carries, as web_host.js writes it.
enum EventKind : int { kPointer = 1, kKey = 2, kRightShift = 3, kFocusLost = 4 };

// Polls after the driver handed out a change of the buttons before the input that came
// after it is taken, and the most polls such a wait may last.
constexpr int kButtonHoldPolls = 64;
constexpr int kButtonHoldLimit = 4096;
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
  heldPolls_ = 0;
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
        // The page gives surface pixels, a pointer beyond an edge already on that edge.
        m.mouse().NotifyMotion(static_cast<std::uint16_t>(e[1]), static_cast<std::uint16_t>(e[2]));
        const auto buttons = static_cast<std::uint16_t>(e[3]);
        if (buttons != buttons_) {
          buttons_ = buttons;
          m.mouse().NotifyButtons(buttons);
          // What came after a press or release waits (see Poll).
          heldPolls_ = kButtonHoldPolls;
          holdLimit_ = kButtonHoldLimit;
          return true;
        }
        break;
      }
      case kKey: m.keyboard().Push(static_cast<char>(e[1])); break;
      case kRightShift: m.keyboard().SetRightShift(e[1] != 0); break;
      case kFocusLost:
        buttons_ = 0;
        m.mouse().ReleaseAll();
        m.keyboard().SetRightShift(false);
        break;
      default: break;
    }
  }
  return news;
}

bool WebHost::NeedsPresent(Machine& m) const {
  return tracker_->Behind(m.screen().version(), m.mouse().pointerVisible());
}

// Only rows that differ from the picture on show go to the canvas, as one span from the
// first to the last; a redraw of what is already there costs no picture at all. True when
// the page has something new to show.
bool WebHost::Present(Machine& m) {
  bool shown = false;
  const Surface& screen = m.screen();
  const std::vector<RowRun>& changed = tracker_->TakeRows(screen.pixels(), screen.version());
  if (!changed.empty()) {
    const RowRun rows = Span(changed);
    sapper_web_put_rows(screen.pixels(), rows.first, rows.last - rows.first + 1);
    shown = true;
  }
  if (tracker_->TakePointer(m.mouse().pointerVisible())) {
    sapper_web_show_pointer(tracker_->pointerShown() ? 1 : 0);
    shown = true;
  }
  return shown;
}

void WebHost::Poll(Machine& machine) {
  if (!open_) return;
  // A page can hand over a release and the move away from it at once. The game must still
  // find the pointer where the button changed, so what came after a change of the buttons
  // is only taken a while after the driver has handed the change out (with a limit, for a
  // loop that reads no mouse).
  bool news = true;
  if (heldPolls_ > 0 && holdLimit_ > 0) {
    if (!machine.mouse().hasQueuedChanges()) --heldPolls_;
    --holdLimit_;
  } else {
    news = TakeEvents(machine);
  }

  // Every picture gets a frame of its own: the page shows it before the game draws the
  // next (a window gliding under Right Shift moves a step per frame). What the player did
  // while it was on its way is taken at the next poll, so the read that follows a picture
  // still sees the state the picture was drawn for.
  const auto now = Clock::now();
  if (NeedsPresent(machine)) {
    if (Present(machine)) {
      sapper_web_wait_frame();
      lastTurn_ = Clock::now();
    }
    news = true;
  }

  // Changes the mouse driver still holds are news too: the game has not seen them yet.
  const bool busy = news || machine.mouse().hasQueuedChanges();
  if (!tracker_->IdlePoll(busy)) {
    // A game that keeps redrawing what is already there never rests; the page still needs
    // its turn now and then, or no input could arrive.
    if (busy && now - lastTurn_ > kLongestWithoutTurn) {
      sapper_web_wait_frame();
      lastTurn_ = Clock::now();
    }
    return;
  }

  // Nothing happened for a while: the game is waiting for the player. The page has its
  // turn until something arrives or the clock's second changes; then the game's next
  // passes run without waiting, so the one that reads the clock comes first.
  sapper_web_wait_input(MsToNextSecond() + 1);
  lastTurn_ = Clock::now();
  tracker_->ResetIdle();
}

TimeOfDay WebHost::Now() { return SystemTimeOfDay(); }

void WebHost::Exit(int status) {
  CloseDisplay();
  sapper_web_ended(status);
  // Nothing is left to run; the page stays as it is until it is reloaded.
  for (;;) sapper_web_stop();
}

}  // namespace platform
