#include "ui/custom_dialog.h"

#include <new>

#include "draw/bevels.h"
#include "draw/number_text.h"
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

ScreenSaveAllocator g_allocator = &AllocateScreenSave;

constexpr std::uint8_t kMinFieldSide = 8;
constexpr std::uint8_t kMaxFieldSide = 40;
constexpr std::int16_t kMinMines = 1;
// The farthest the dialog's top-left corner may be moved, so it stays on the screen.
constexpr std::int16_t kMinCorner = 1;
constexpr std::int16_t kMaxCornerX = 438;
constexpr std::int16_t kMaxCornerY = 278;

// A point at an offset from a dialog edge; the dialog stays on the screen, so it fits.
std::int16_t At(std::int16_t edge, int offset) { return static_cast<std::int16_t>(edge + offset); }

enum class PressResult { Handled, Moved, Failed };

class CustomDialog {
 public:
  CustomDialog(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
               std::uint8_t& width, std::uint8_t& height, std::int16_t& mines)
      : x1_(x1), y1_(y1), x2_(x2), y2_(y2), width_(width), height_(height), mines_(mines) {}

  bool Run();

 private:
  void SaveScreen() { platform::getimage(x1_ - 1, y1_ - 1, x2_ + 1, y2_ + 1, save_.get()); }
  void RestoreScreen() { platform::putimage(x1_ - 1, y1_ - 1, save_.get(), platform::COPY_PUT); }
  void PutBackEntryValues() {
    mines_ = entryMines_;
    width_ = entryWidth_;
    height_ = entryHeight_;
  }

  void Draw();
  void DrawValue(std::int16_t y, std::int16_t value);
  void DrawValues();
  PressResult HandlePress();
  bool PointerOn(const PushButton& b) const { return input::PointerInRect(b.X1, b.Y1, b.X2, b.Y2); }
  std::int16_t MostMines() const { return static_cast<std::int16_t>(width_ * height_ - 2); }

  std::int16_t x1_, y1_, x2_, y2_;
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

  PushButton okButton_, cancelButton_, heightPlus_, heightMinus_, widthPlus_, widthMinus_,
      minesPlus_, minesMinus_, closeButton_;
};

void CustomDialog::Draw() {
  input::MouseShow();
  InitButton(okButton_, At(x1_, 10), At(y1_, 160), At(x1_, 85), At(y1_, 185), 1, "OK");
  InitButton(cancelButton_, At(x2_, -85), At(y1_, 160), At(x2_, -10), At(y1_, 185), 1, "Cancel");
  InitButton(heightPlus_, At(x1_, 120), At(y1_, 35), At(x1_, 137), At(y1_, 48), 1, "+");
  InitButton(heightMinus_, At(x1_, 145), At(y1_, 35), At(x1_, 162), At(y1_, 48), 1, "-");
  InitButton(widthPlus_, At(x1_, 120), At(y1_, 75), At(x1_, 137), At(y1_, 88), 1, "+");
  InitButton(widthMinus_, At(x1_, 145), At(y1_, 75), At(x1_, 162), At(y1_, 88), 1, "-");
  InitButton(minesPlus_, At(x1_, 120), At(y1_, 115), At(x1_, 137), At(y1_, 128), 1, "+");
  InitButton(minesMinus_, At(x1_, 145), At(y1_, 115), At(x1_, 162), At(y1_, 128), 1, "-");
  InitButton(closeButton_, At(x2_, -18), At(y1_, 3), At(x2_, -3), At(y1_, 15), 1, "x");
  input::MouseHide();
  ok_ = false;
  cancel_ = false;

  draw::DrawButtonFace(x1_, y1_, x2_, y2_, 1, "", false);
  platform::setfillstyle(platform::SOLID_FILL, kBlue);
  platform::bar(x1_ + 2, y1_ + 2, x2_ - 2, y1_ + 17);
  platform::setcolor(kWhite);
  platform::outtextxy(x1_ + 6, y1_ + 6, "Custom");
  platform::setcolor(kBlack);
  platform::outtextxy(x1_ + 10, y1_ + 40, "Height:");
  platform::outtextxy(x1_ + 10, y1_ + 80, "Width :");
  platform::outtextxy(x1_ + 10, y1_ + 120, "Mines :");
  for (const PushButton* b : {&okButton_, &cancelButton_, &heightPlus_, &heightMinus_, &widthPlus_,
                              &widthMinus_, &minesPlus_, &minesMinus_, &closeButton_}) {
    draw::DrawButtonFace(b->X1, b->Y1, b->X2, b->Y2, b->Depth, b->Caption, false);
  }
  DrawValues();
  input::MouseShow();
  prev_ = input::ReadMouse();
}

// Each value clears its whole field, which ends just left of its "+" button's outline: the
// mines reset by a size change leave no digit of the old count behind, and a four-digit
// count never paints over the button.
void CustomDialog::DrawValue(std::int16_t y, std::int16_t value) {
  const std::int16_t x = At(x1_, 80);
  platform::setfillstyle(platform::SOLID_FILL, kLightGrey);
  platform::bar(x, y, At(x1_, 118), At(y, platform::textheight("0")));
  platform::setcolor(kBlack);
  platform::outtextxy(x, y, draw::NumberText(value));
}

void CustomDialog::DrawValues() {
  DrawValue(At(y1_, 40), height_);
  DrawValue(At(y1_, 80), width_);
  DrawValue(At(y1_, 120), mines_);
}

// The button rectangles do not overlap, so a press acts on one item at most; each item
// tests the pointer afresh. A press on the bare panel only redraws the values.
PressResult CustomDialog::HandlePress() {
  if (input::PointerInRect(At(x1_, 2), At(y1_, 2), At(x2_, -20), At(y1_, 17))) {
    input::MouseHide();
    std::int16_t newX1 = x1_;
    std::int16_t newY1 = y1_;
    input::DragWindow(x1_, y1_, x2_, y2_, newX1, newY1);
    if (newX1 == x1_ && newY1 == y1_) {
      input::MouseShow();
    } else {
      if (newX1 < kMinCorner) newX1 = kMinCorner;
      if (newY1 < kMinCorner) newY1 = kMinCorner;
      if (newX1 > kMaxCornerX) newX1 = kMaxCornerX;
      if (newY1 > kMaxCornerY) newY1 = kMaxCornerY;
      RestoreScreen();
      x2_ = static_cast<std::int16_t>(x2_ + (newX1 - x1_));
      y2_ = static_cast<std::int16_t>(y2_ + (newY1 - y1_));
      x1_ = newX1;
      y1_ = newY1;
      save_.reset();
      save_ = g_allocator(saveSize_);
      // The old place is already restored; without a block the new place cannot be, so
      // the dialog is not drawn again.
      if (!save_) return PressResult::Failed;
      SaveScreen();
      input::MouseShow();
      Draw();
      return PressResult::Moved;
    }
  }
  if (PointerOn(okButton_)) {
    if (!TrackButton(okButton_)) return PressResult::Handled;
    ok_ = true;
  }
  if (PointerOn(cancelButton_)) {
    if (!TrackButton(cancelButton_)) return PressResult::Handled;
    cancel_ = true;
  }
  // A new size replaces any mine count set before.
  if (PointerOn(heightPlus_)) {
    if (!TrackButton(heightPlus_) || !(height_ < kMaxFieldSide)) return PressResult::Handled;
    ++height_;
    DefaultMines(width_, height_, mines_);
  }
  if (PointerOn(heightMinus_)) {
    if (!TrackButton(heightMinus_) || !(height_ > kMinFieldSide)) return PressResult::Handled;
    --height_;
    DefaultMines(width_, height_, mines_);
  }
  if (PointerOn(widthPlus_)) {
    if (!TrackButton(widthPlus_) || !(width_ < kMaxFieldSide)) return PressResult::Handled;
    ++width_;
    DefaultMines(width_, height_, mines_);
  }
  if (PointerOn(widthMinus_)) {
    if (!TrackButton(widthMinus_) || !(width_ > kMinFieldSide)) return PressResult::Handled;
    --width_;
    DefaultMines(width_, height_, mines_);
  }
  if (PointerOn(minesPlus_)) {
    if (!TrackButton(minesPlus_) || !(mines_ < MostMines())) return PressResult::Handled;
    ++mines_;
  }
  if (PointerOn(minesMinus_)) {
    if (!TrackButton(minesMinus_) || !(mines_ > kMinMines)) return PressResult::Handled;
    --mines_;
  }
  if (PointerOn(closeButton_)) {
    if (!TrackButton(closeButton_)) return PressResult::Handled;
    cancel_ = true;
  }
  input::MouseHide();
  DrawValues();
  input::MouseShow();
  return PressResult::Handled;
}

bool CustomDialog::Run() {
  entryHeight_ = height_;
  entryWidth_ = width_;
  entryMines_ = mines_;
  saveSize_ = platform::imagesize(x1_ - 1, y1_ - 1, x2_ + 1, y2_ + 1);
  platform::setlinestyle(platform::SOLID_LINE, 0, 0);
  input::MouseHide();
  save_ = g_allocator(saveSize_);
  // Never draw over a screen that could not be put back: the caller goes on unchanged.
  if (!save_) {
    input::MouseShow();
    return false;
  }
  SaveScreen();
  Draw();

  platform::Machine& m = platform::machine();
  while (!ok_ && !cancel_) {
    // Readings are compared and kept only while the pointer is inside, so a press carried
    // in from outside counts as fresh when the last reading inside had no button down.
    input::MouseReading now{};
    bool changed = false;
    for (;;) {
      if (input::PointerInRect(x1_, y1_, x2_, y2_) && input::MouseChanged(prev_, now)) {
        changed = true;
        break;
      }
      if (m.KeyPressed()) break;
    }
    if (m.KeyPressed()) {
      if (m.ReadKey() == platform::kEscape) cancel_ = true;
    } else if (now.buttons == platform::kLeftButton && prev_.buttons == platform::kNoButton) {
      switch (HandlePress()) {
        case PressResult::Handled: break;
        case PressResult::Moved: continue;  // the redraw took a new previous reading
        case PressResult::Failed:
          input::MouseShow();
          PutBackEntryValues();
          return false;
      }
    }
    if (changed) prev_ = now;
  }

  input::MouseHide();
  RestoreScreen();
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
  mines = static_cast<std::int16_t>(width * height / 6);
}

bool RunCustomDialog(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                     std::uint8_t& width, std::uint8_t& height, std::int16_t& mines) {
  CustomDialog dialog(x1, y1, x2, y2, width, height, mines);
  return dialog.Run();
}

}  // namespace ui
