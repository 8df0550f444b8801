#pragma once

namespace zelvio {

// Tells Qt how screen readers see what its widgets do not describe: the frameless window as a window, the volume
// knob as a slider whose value can be read and set, the elapsed time as a label that is read but not announced at
// every tick, and the window's body as nothing to read. Safe to call more than once.
void installWindowAccessibility();

} // namespace zelvio
