#pragma once
// The four faces of the face button of a window.

#include "layout/window_layout.h"

namespace draw {

void DrawSmileFace(const layout::WindowLayout& window);
void DrawLostFace(const layout::WindowLayout& window);
void DrawSurprisedFace(const layout::WindowLayout& window);
void DrawWonFace(const layout::WindowLayout& window);

// The face that fits a game's state: lost, won, or the smile while it runs.
void DrawStateFace(const layout::WindowLayout& window, bool lost, bool won);

}  // namespace draw
