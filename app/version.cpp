/*
 * Returns the version text the build compiles in through SAPPER_VERSION.
 */
#include "app/version.h"

#ifndef SAPPER_VERSION
#error "SAPPER_VERSION, the project's version, is set by the build"
#endif

namespace app {

const char* Version() { return SAPPER_VERSION; }

}  // namespace app
