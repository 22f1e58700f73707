#pragma once
// Where the desktop's pointer is right now, asked of the window system itself.

#include <SDL.h>

namespace platform {

// The pointer's place relative to the window, wherever it is on the desktop; false when
// the window system cannot be asked (not X11, or the pointer on another screen). SDL's own
// desktop position is read anew only after a device moved the pointer, so a jump made by
// another program (a warp) would go unseen there.
bool AskPointerInWindow(SDL_Window* window, int& x, int& y);

}  // namespace platform
