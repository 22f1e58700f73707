#pragma once
// The modal dialog for the field's height, width and mine count.

#include <cstdint>

#include "layout/dialog_layout.h"
#include "platform/mouse_driver.h"

namespace ui {

// Opens the dialog at place; reading is the one that confirmed the Custom button, and the
// dialog hands back the last reading it took. True when closed with OK; Cancel, the close
// button and Escape put the values back. From the keyboard, Tab and the arrows move a focus
// over the "+" and "-" buttons, OK and Cancel (Shift+Tab, Left and Up go back), and Enter
// or Space presses the button that has it, OK until it moved. The focus shows as a dotted
// outline from the first of those keys, or from the start when focusShown (the dialog was
// opened by a key).
bool RunCustomDialog(const layout::DialogLayout& place, std::uint8_t& width, std::uint8_t& height,
                     std::int16_t& mines, platform::MouseReading& reading, bool focusShown);
void DefaultMines(std::uint8_t width, std::uint8_t height, std::int16_t& mines);

}  // namespace ui
