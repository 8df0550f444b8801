#include "window/WindowSurface.h"

#include <QString>

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(WindowSurface, TranslucentWhereACompositorDrawsAndPlacedByHandExceptUnderWayland)
{
    struct Case
    {
        const char16_t* platform;
        bool compositor;
        bool translucent;
        bool placesItself;
    };
    const Case cases[] = {
        {u"xcb", false, false, true},     // a bare X server cuts the window by its shape
        {u"xcb", true, true, true},       // a compositing manager, or an X server run by a Wayland compositor
        {u"wayland", false, true, false}, // every Wayland compositor composites and places its windows
        {u"wayland-egl", false, true, false}, {u"offscreen", false, false, true},
        {u"offscreen", true, false, true}, // only X11 has such a compositor to ask
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.platform).toStdString() + (c.compositor ? " composited" : ""));
        const WindowSurface surface = windowSurfaceFor(QStringView(c.platform), c.compositor);
        EXPECT_EQ(surface.translucent, c.translucent);
        EXPECT_EQ(surface.placesItself, c.placesItself);
    }
}

} // namespace
