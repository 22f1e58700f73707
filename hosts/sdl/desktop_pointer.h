#pragma once
// Where the desktop's pointer is right now, asked of the window system itself.

#include <SDL.h>

namespace platform {

struct PointerPlace {
  int x = 0, y = 0;              // on the desktop
  int windowX = 0, windowY = 0;  // relative to the window
};

// The pointer's place, wherever it is on the desktop; false when the window system cannot
// be asked (not X11, or the pointer on another screen). SDL's own desktop position is read
// anew only after a device moved the pointer, so a jump made by another program (a warp)
// would go unseen there.
bool AskPointer(SDL_Window* window, PointerPlace& place);

}  // namespace platform
