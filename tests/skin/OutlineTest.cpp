#include "skin/Outline.h"

#include <QRegion>

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

// A picture with an alpha channel of its own: the body half translucent, the corners in the transparent colour,
// beside them a colour one step off it.
QImage cornered(QRgb body, QRgb cut, QRgb nearCut)
{
    QImage picture(6, 4, QImage::Format_ARGB32);
    picture.fill(body);
    for (const QPoint corner : {QPoint(0, 0), QPoint(5, 0), QPoint(0, 3), QPoint(5, 3)})
        picture.setPixel(corner, cut);
    picture.setPixel(1, 0, nearCut);
    return picture;
}

TEST(Outline, TheDrawnPictureIsTransparentExactlyWhereTheOutlineIsCut)
{
    struct Case
    {
        const char* what;
        qint32 transparentColor; // as skin files write it: red in the lowest byte
        QRgb cut;
        QRgb nearCut;
    };
    const Case cases[] = {
        {"magenta", 16711935, 0xFFFF00FF, 0xFFFE00FF},
        {"white, the default", 16777215, 0xFFFFFFFF, 0xFFFFFFFE},
        {"blue, written with blue in the third byte", 16711680, 0xFF0000FF, 0xFF0001FF},
        {"the colour in a pixel that is itself transparent", 16711935, 0x00FF00FF, 0xFFFE00FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = cornered(0x80336699, c.cut, c.nearCut);
        const QImage drawn = withTransparentColorCut(picture, c.transparentColor);
        const auto outline = outlineOf(picture, c.transparentColor);
        ASSERT_TRUE(outline);
        const QRegion shape(*outline);
        ASSERT_EQ(drawn.size(), picture.size());
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                SCOPED_TRACE(testing::Message() << x << "," << y);
                const bool corner = (x == 0 || x == 5) && (y == 0 || y == 3);
                EXPECT_EQ(shape.contains(QPoint(x, y)), !corner);
                // Cut pixels keep no colour that scaling could blend back in; the rest is opaque, colour kept.
                EXPECT_EQ(drawn.pixel(x, y), corner ? 0u : (picture.pixel(x, y) | 0xFF000000u));
            }
        }
    }
}

} // namespace
