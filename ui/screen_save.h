#pragma once
// The heap block that holds the screen under the Custom dialog. The dialog gets it through
// a replaceable allocator, so the case of a block that cannot be had can be exercised.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ui {

using ScreenSave = std::unique_ptr<std::uint8_t[]>;
// Gives an empty pointer when the block cannot be had; never throws.
using ScreenSaveAllocator = ScreenSave (*)(std::size_t size);

ScreenSave AllocateScreenSave(std::size_t size);
// Installs an allocator for the dialog (nullptr: the default); gives back the one before.
ScreenSaveAllocator SetScreenSaveAllocator(ScreenSaveAllocator allocator);

}  // namespace ui
