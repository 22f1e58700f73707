#pragma once
// The game's version, as the build gives it: what --version prints and what a replay file
// names as the game that recorded it.

namespace app {

const char* Version();

}  // namespace app
