// Keeps the shared libraries of the process mapped until it ends: an OpenGL
// driver unloaded at exit would leave the leak check stale code and storage.
#pragma once

namespace qwk {

// Every library loaded now stays mapped until the process ends, whoever
// closes it later.
void pinLoadedLibraries();

} // namespace qwk
