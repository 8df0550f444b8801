#pragma once

#include <QStringView>

namespace zelvio {

// How the desktop lets the skinned window show its outline, decided once at start: whether a window has
// translucency is fixed when it is made.
struct WindowSurface
{
    // Drawn with an alpha channel, the transparent colour fully transparent. Otherwise the window is shaped: the
    // X server cuts it to the outline, and where a compositor ignores that shape the corners would show black or in
    // the transparent colour.
    bool translucent = false;
    // The window may move itself to the stored place; a Wayland compositor places its windows on its own.
    bool placesItself = true;
};

// The surface for the display platform Qt runs on ("xcb", "wayland", "offscreen", ...) and whether a compositing
// manager runs on it.
[[nodiscard]] WindowSurface windowSurfaceFor(QStringView platformName, bool compositorRunning);

// The surface of the running application's display.
[[nodiscard]] WindowSurface currentWindowSurface();

} // namespace zelvio
