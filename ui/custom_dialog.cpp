#include "ui/custom_dialog.h"

#include <initializer_list>
#include <new>
#include <string>
#include <string_view>

#include "draw/bevels.h"
#include "draw/number_text.h"
#include "field/limits.h"
#include "input/mouse.h"
#include "input/window_drag.h"
#include "platform/colours.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "ui/push_button.h"
#include "ui/screen_save.h"

namespace ui {

using namespace platform::colours;

namespace {

// A value's digits as its field prints them (std::to_string would bring the page a
// formatter of its own).
std::string Words(int value) { return draw::NumberText(static_cast<std::int16_t>(value)); }

// A sentence's pieces appended in one loop, smaller code than a chain of operator+.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string s;
  for (const std::string_view p : pieces) s.append(p);
  return s;
}

ScreenSaveAllocator g_allocator = &AllocateScreenSave;

using field::kMaxSide;
using field::kMinMines;
using field::kMinSide;
constexpr int kHeightRow = 0;
constexpr int kWidthRow = 1;
constexpr int kMinesRow = 2;
constexpr int kRows = 3;

enum class PressResult { kHandled, kMoved, kFailed };

class CustomDialog {
 public:
  CustomDialog(const layout::DialogLayout& place, std::uint8_t& width, std::uint8_t& height,
               std::int16_t& mines, bool focusShown)
      : place_(place), width_(width), height_(height), mines_(mines), focusShown_(focusShown) {}

  bool Run(input::MouseReading& reading);

 private:
  void SaveScreen() {
    const layout::Rect r = place_.Saved();
    platform::getimage(r.x1, r.y1, r.x2, r.y2, save_.get());
  }
  void RestoreScreen() {
    platform::putimage(place_.Saved().x1, place_.Saved().y1, save_.get(), platform::COPY_PUT);
  }
  void PutBackEntryValues() {
    mines_ = entryMines_;
    width_ = entryWidth_;
    height_ = entryHeight_;
  }

  void Draw();
  void DrawValue(int row, std::int16_t value);
  void DrawValues();
  bool WaitForTurn(input::MouseReading& reading, bool& changed);
  PressResult HandlePress(input::MouseReading& reading);
  bool Step(int row, int delta);
  // The buttons the keyboard's focus visits, in its order: each row's "+" and "-", then OK
  // and Cancel.
  static constexpr int kFocusStops = 2 * kRows + 2;
  static constexpr int kOkStop = 2 * kRows;
  PushButton& FocusButton(int stop);
  void DrawFocus();
  void EraseFocus();
  void HandleKey(const platform::Keystroke& key);
  void PressFocused();
  std::string ValueWords() const;
  std::string FocusWords() const;
  std::int16_t MostMines() const { return field::MostMines(width_, height_); }

  layout::DialogLayout place_;
  std::uint8_t& width_;
  std::uint8_t& height_;
  std::int16_t& mines_;
  std::uint8_t entryWidth_ = 0;
  std::uint8_t entryHeight_ = 0;
  std::int16_t entryMines_ = 0;
  bool ok_ = false;
  bool cancel_ = false;
  input::MouseReading prev_{};
  std::size_t saveSize_ = 0;
  ScreenSave save_;

  bool focusShown_ = false;
  int focus_ = kOkStop;

  PushButton okButton_, cancelButton_, closeButton_;
  PushButton plus_[kRows], minus_[kRows];  // the rows' "+" and "-", by row
};

void CustomDialog::Draw() {
  const layout::Rect saved = place_.Saved();
  platform::CurrentMachine().SetPlayArea({saved.x1, saved.y1, saved.x2, saved.y2});
  input::MouseShow();
  InitButton(okButton_, place_.Ok(), 1, "OK");
  InitButton(cancelButton_, place_.Cancel(), 1, "Cancel");
  for (int row = 0; row < kRows; ++row) {
    InitButton(plus_[row], place_.Plus(row), 1, "+");
    InitButton(minus_[row], place_.Minus(row), 1, "-");
  }
  InitButton(closeButton_, place_.Close(), 1, "x");
  input::MouseHide();
  ok_ = false;
  cancel_ = false;

  draw::DrawButtonFace(place_.x1(), place_.y1(), place_.x2(), place_.y2(), 1, "", false);
  platform::setfillstyle(platform::SOLID_FILL, kBlue);
  const layout::Rect title = place_.TitleBar();
  platform::bar(title.x1, title.y1, title.x2, title.y2);
  platform::setcolor(kWhite);
  platform::outtextxy(place_.Caption().x, place_.Caption().y, "Custom");
  platform::setcolor(kBlack);
  platform::outtextxy(place_.Label(kHeightRow).x, place_.Label(kHeightRow).y, "Height:");
  platform::outtextxy(place_.Label(kWidthRow).x, place_.Label(kWidthRow).y, "Width :");
  platform::outtextxy(place_.Label(kMinesRow).x, place_.Label(kMinesRow).y, "Mines :");
  const auto face = [](const PushButton& b) {
    draw::DrawButtonFace(b.X1, b.Y1, b.X2, b.Y2, b.Depth, b.Caption, false);
  };
  face(okButton_);
  face(cancelButton_);
  for (int row = 0; row < kRows; ++row) {
    face(plus_[row]);
    face(minus_[row]);
  }
  face(closeButton_);
  DrawValues();
  if (focusShown_) DrawFocus();
  input::MouseShow();
}

PushButton& CustomDialog::FocusButton(int stop) {
  if (stop == kOkStop) return okButton_;
  if (stop > kOkStop) return cancelButton_;
  return stop % 2 == 0 ? plus_[stop / 2] : minus_[stop / 2];
}

// A dotted outline just inside the button's bevel, every other pixel shifted in colour.
void CustomDialog::DrawFocus() {
  const PushButton& b = FocusButton(focus_);
  input::MouseHide();
  input::DottedOutline(static_cast<std::int16_t>(b.X1 + 2), static_cast<std::int16_t>(b.Y1 + 2),
                       static_cast<std::int16_t>(b.X2 - 2), static_cast<std::int16_t>(b.Y2 - 2),
                       false);
  input::MouseShow();
}

// The button's face painted again, which the outline lies within.
void CustomDialog::EraseFocus() {
  const PushButton& b = FocusButton(focus_);
  draw::DrawButtonFace(b.X1, b.Y1, b.X2, b.Y2, b.Depth, b.Caption, false);
}

std::string CustomDialog::ValueWords() const {
  return Join({"height ", Words(height_), ", width ", Words(width_), ", mines ", Words(mines_)});
}

std::string CustomDialog::FocusWords() const {
  if (focus_ == kOkStop) return "OK";
  if (focus_ > kOkStop) return "Cancel";
  static constexpr const char* kRowNames[kRows] = {"Height", "Width", "Mines"};
  return Join({kRowNames[focus_ / 2], focus_ % 2 == 0 ? " plus" : " minus"});
}

void CustomDialog::PressFocused() {
  if (focus_ == kOkStop) {
    ok_ = true;
  } else if (focus_ > kOkStop) {
    cancel_ = true;
  } else if (Step(focus_ / 2, focus_ % 2 == 0 ? 1 : -1)) {
    input::MouseHide();
    DrawValues();
    input::MouseShow();
    platform::CurrentMachine().Announce(ValueWords());
  } else {
    platform::CurrentMachine().Announce(Join({ValueWords(), ": at the limit"}));
  }
}

void CustomDialog::HandleKey(const platform::Keystroke& key) {
  using platform::Key;
  if (key.character == platform::kEscape) {
    cancel_ = true;
    platform::CurrentMachine().Announce("Cancelled");
    return;
  }
  if (key.character == '\r' || key.character == ' ') {
    PressFocused();
    return;
  }
  const platform::Keyboard& keyboard = platform::CurrentMachine().keyboard();
  const bool shift = keyboard.Held(Key::kLeftShift) || keyboard.Held(Key::kRightShift);
  int step = 0;
  if (key.key == Key::kTab) step = shift ? -1 : 1;
  if (key.key == Key::kRight || key.key == Key::kDown) step = 1;
  if (key.key == Key::kLeft || key.key == Key::kUp) step = -1;
  if (step == 0) return;
  // The first of these keys only shows where the focus is.
  if (focusShown_) {
    EraseFocus();
    focus_ = (focus_ + step + kFocusStops) % kFocusStops;
  }
  focusShown_ = true;
  DrawFocus();
  platform::CurrentMachine().Announce(FocusWords());
}

// Each value clears its whole field, which ends just left of its "+" button's outline: the
// mines reset by a size change leave no digit of the old count behind, and a four-digit
// count never paints over the button.
void CustomDialog::DrawValue(int row, std::int16_t value) {
  const layout::Rect field = place_.Value(row, platform::textheight("0"));
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(field.x1, field.y1, field.x2, field.y2);
  platform::setcolor(kBlack);
  platform::outtextxy(field.x1, field.y1, draw::NumberText(value));
}

void CustomDialog::DrawValues() {
  DrawValue(kHeightRow, height_);
  DrawValue(kWidthRow, width_);
  DrawValue(kMinesRow, mines_);
}

// The button rectangles do not overlap, so a press acts on one item at most; every item
// tests the reading of the press, and a tracked button hands back the reading that ended
// it. A press on the bare panel only redraws the values.
PressResult CustomDialog::HandlePress(input::MouseReading& reading) {
  if (input::PointerInRect(place_.DragZone(), reading)) {
    input::MouseHide();
    std::int16_t newX1 = place_.x1();
    std::int16_t newY1 = place_.y1();
    input::DragWindow(place_.x1(), place_.y1(), place_.x2(), place_.y2(), reading, newX1, newY1);
    if (newX1 == place_.x1() && newY1 == place_.y1()) {
      input::MouseShow();
    } else {
      RestoreScreen();
      place_ = place_.MovedTo(newX1, newY1);
      save_.reset();
      save_ = g_allocator(saveSize_);
      // The old place is already restored; without a block the new place cannot be, so
      // the dialog is not drawn again.
      if (!save_) return PressResult::kFailed;
      SaveScreen();
      input::MouseShow();
      Draw();
      return PressResult::kMoved;
    }
  }
  if (PointerOn(okButton_, reading)) {
    if (!TrackButton(okButton_, reading)) return PressResult::kHandled;
    ok_ = true;
  }
  if (PointerOn(cancelButton_, reading)) {
    if (!TrackButton(cancelButton_, reading)) return PressResult::kHandled;
    cancel_ = true;
  }
  for (int row = 0; row < kRows; ++row) {
    for (const int delta : {1, -1}) {
      PushButton& button = delta > 0 ? plus_[row] : minus_[row];
      if (!PointerOn(button, reading)) continue;
      if (!TrackButton(button, reading) || !Step(row, delta)) return PressResult::kHandled;
    }
  }
  if (PointerOn(closeButton_, reading)) {
    if (!TrackButton(closeButton_, reading)) return PressResult::kHandled;
    cancel_ = true;
  }
  input::MouseHide();
  DrawValues();
  input::MouseShow();
  return PressResult::kHandled;
}

// Moves the row's value one up (delta 1) or down (-1) unless it stands at the limit that
// way; false when it does. Only the limit ahead counts, so a count above its bound still
// comes down. A new size replaces any mine count set before.
bool CustomDialog::Step(int row, int delta) {
  if (row == kMinesRow) {
    if (delta > 0 ? mines_ >= MostMines() : mines_ <= kMinMines) return false;
    mines_ = static_cast<std::int16_t>(mines_ + delta);
    return true;
  }
  std::uint8_t& side = row == kHeightRow ? height_ : width_;
  if (delta > 0 ? side >= kMaxSide : side <= kMinSide) return false;
  side = static_cast<std::uint8_t>(side + delta);
  DefaultMines(width_, height_, mines_);
  return true;
}

// Reads the mouse once a turn until it changed inside the dialog or a key waits; true when
// a key takes the turn. Readings are compared and kept only while the pointer is inside, so
// a press carried in from outside counts as fresh when the last reading inside had no
// button down.
bool CustomDialog::WaitForTurn(input::MouseReading& reading, bool& changed) {
  platform::Machine& m = platform::CurrentMachine();
  for (;;) {
    reading = input::ReadMouse();
    if (input::PointerInRect(place_.Body(), reading) && reading != prev_) {
      changed = true;
      // A key waiting with the change takes the turn.
      return m.KeyPressed();
    }
    if (m.KeyPressed()) return true;
    m.EndTurn(platform::Turn::kIdle);
  }
}

bool CustomDialog::Run(input::MouseReading& reading) {
  entryHeight_ = height_;
  entryWidth_ = width_;
  entryMines_ = mines_;
  const layout::Rect saved = place_.Saved();
  saveSize_ = platform::imagesize(saved.x1, saved.y1, saved.x2, saved.y2);
  platform::setlinestyle(platform::SOLID_LINE, 0, 0);
  input::MouseHide();
  save_ = g_allocator(saveSize_);
  // Never draw over a screen that could not be put back: the caller goes on unchanged.
  if (!save_) {
    input::MouseShow();
    return false;
  }
  platform::Machine& m = platform::CurrentMachine();
  // The dialog is where play happens while it is open; the window again once it closes.
  const platform::ScreenArea windowArea = m.playArea();
  SaveScreen();
  Draw();
  prev_ = reading;
  m.Announce(Join({"Custom dialog: ", ValueWords(), ". Focus on ", FocusWords(),
                   "; Tab or the arrows move it, Enter presses, Escape cancels."}));

  while (!ok_ && !cancel_) {
    bool changed = false;
    const bool key = WaitForTurn(reading, changed);
    m.EndTurn(platform::Turn::kWorked);
    if (key) {
      HandleKey(m.ReadKeystroke());
    } else if (reading.buttons == platform::kLeftButton && prev_.buttons == platform::kNoButton) {
      const input::MouseReading press = reading;
      switch (HandlePress(reading)) {
        case PressResult::kHandled: break;
        case PressResult::kMoved:
          // Drawn anew where the drag ended: that reading is the one to compare with.
          prev_ = reading;
          continue;
        case PressResult::kFailed:
          m.SetPlayArea(windowArea);
          input::MouseShow();
          PutBackEntryValues();
          return false;
      }
      // A tracked press hands back the reading that ended it. That one is kept when it lies
      // inside, so a press already queued behind it is fresh; only readings inside are kept,
      // so after a release outside it stays the press.
      prev_ = input::PointerInRect(place_.Body(), reading) ? reading : press;
      continue;
    }
    if (changed) prev_ = reading;
  }

  input::MouseHide();
  RestoreScreen();
  m.SetPlayArea(windowArea);
  save_.reset();
  input::MouseShow();
  if (cancel_) PutBackEntryValues();
  return ok_;
}

}  // namespace

ScreenSave AllocateScreenSave(std::size_t size) {
  return ScreenSave(new (std::nothrow) std::uint8_t[size]);
}

ScreenSaveAllocator SetScreenSaveAllocator(ScreenSaveAllocator allocator) {
  const ScreenSaveAllocator before = g_allocator;
  g_allocator = allocator != nullptr ? allocator : &AllocateScreenSave;
  return before;
}

void DefaultMines(std::uint8_t width, std::uint8_t height, std::int16_t& mines) {
  mines = field::DefaultMines(width, height);
}

bool RunCustomDialog(const layout::DialogLayout& place, std::uint8_t& width, std::uint8_t& height,
                     std::int16_t& mines, platform::MouseReading& reading, bool focusShown) {
  CustomDialog dialog(place, width, height, mines, focusShown);
  return dialog.Run(reading);
}

}  // namespace ui
