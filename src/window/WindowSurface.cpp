/*
 * Works out whether the window can be translucent and may place itself. currentWindowSurface()
 * asks Qt for the platform and, on xcb alone, the X server for a compositor; windowSurfaceFor()
 * then decides from those two values without touching the display.
 */
#include "window/WindowSurface.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace zelvio {
namespace {

bool isWayland(QStringView platformName)
{
    // A prefix match, so that "wayland-egl" counts too.
    return platformName.startsWith(u"wayland");
}

// On X11 a compositing manager owns the selection _NET_WM_CM_S<screen>; an X server run by a Wayland compositor
// (XWayland) has one too.
bool x11CompositorRunning()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // The call returns 0 on failure, and then screen stays 0 and there is no host to free.
    if (xcb_parse_display(nullptr, &host, &display, &screen) != 0)
        std::free(host); // Qt opened the display that DISPLAY names
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    // The 1 asks for an existing atom only: a name nobody has registered gives XCB_ATOM_NONE
    // instead of being created.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.c_str()), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

WindowSurface windowSurfaceFor(QStringView platformName, bool compositorRunning)
{
    const bool wayland = isWayland(platformName);
    // So "xcb" without a compositor and "offscreen" both give {false, true}.
    return {wayland || (platformName == u"xcb" && compositorRunning), !wayland};
}

WindowSurface currentWindowSurface()
{
    const QString platform = QGuiApplication::platformName();
    return windowSurfaceFor(platform, platform == u"xcb" && x11CompositorRunning());
}

} // namespace zelvio
