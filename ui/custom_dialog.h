#pragma once
// The modal dialog for the field's height, width and mine count.

#include <cstdint>

#include "layout/dialog_layout.h"
#include "platform/mouse_driver.h"

namespace ui {

// Opens the dialog at place; reading is the one that confirmed the Custom button, and the
// dialog hands back the last reading it took. True when closed with OK; Cancel, the close
// button and Escape put the values back.
bool RunCustomDialog(const layout::DialogLayout& place, std::uint8_t& width, std::uint8_t& height,
                     std::int16_t& mines, platform::MouseReading& reading);
void DefaultMines(std::uint8_t width, std::uint8_t height, std::int16_t& mines);

}  // namespace ui
