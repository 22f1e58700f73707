#pragma once
// Push buttons: a bevelled rectangle with a caption that acts when a press that began on it
// ends with every button up and the pointer still on it.

#include <cstdint>
#include <string>
#include <string_view>

#include "layout/window_layout.h"
#include "platform/mouse_driver.h"

namespace ui {

struct PushButton {
  std::int16_t X1 = 0;
  std::int16_t Y1 = 0;
  std::int16_t X2 = 0;
  std::int16_t Y2 = 0;
  std::uint8_t Depth = 0;
  std::string Caption;  // at most 40 characters
};

void InitButton(PushButton& button, std::int16_t x1, std::int16_t y1, std::int16_t x2,
                std::int16_t y2, std::uint8_t depth, std::string_view caption);
// The same for a rectangle of a layout, which lies on the screen's 16-bit coordinates.
void InitButton(PushButton& button, const layout::Rect& r, std::uint8_t depth,
                std::string_view caption);
// Whether the pointer of reading is on the button.
bool PointerOn(const PushButton& button, const platform::MouseReading& reading);

// Follows the press in reading until every mouse button is up; true when it ended over the
// button, and not by a lost focus. Hands back in reading the reading that ended it.
bool TrackButton(const PushButton& button, platform::MouseReading& reading);
// The same for the face button of window, which shows faces instead of a caption.
bool TrackFaceButton(const PushButton& button, const layout::WindowLayout& window, bool lost,
                     bool won, platform::MouseReading& reading);

}  // namespace ui
