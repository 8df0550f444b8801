/*
 * Checks labelRoom(), which gives the width a label may take before it meets a control on its row,
 * a border in the picture or the window's edge. One table gives a label, a picture and other
 * controls for a window 200 pixels wide.
 */
#include "window/LabelRoom.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

// A 200 x 40 picture: dark, with a lighter panel from x 20 to 149 that is shaded by one step every 8 pixels.
QImage panelPicture()
{
    QImage picture(200, 40, QImage::Format_RGB32);
    picture.fill(qRgb(0x10, 0x10, 0x10));
    // The green part runs from 0x60 + 2 to 0x60 + 18, so neighbouring columns of the panel differ
    // by 1 at most, while its border is a jump from 0x10 to 0x60.
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 150; ++x)
            picture.setPixel(x, y, qRgb(0x60, 0x60 + x / 8, 0x60));
    return picture;
}

TEST(LabelRoom, ALabelReachesToWhatStopsItFirstOnItsRow)
{
    // It covers the rows 10 to 23, so controls ending at row 9 or starting at row 24 just miss it.
    const QRect label(30, 10, 500, 14); // as wide as its long text
    struct Case
    {
        const char* what;
        QRect label;
        QImage picture;
        QList<QRect> others;
        // The stopping column less kLabelGap and the label's left edge, or 0 where nothing is
        // left.
        int room;
    };
    const Case cases[] = {
        {"the window's edge", label, {}, {}, 200 - kLabelGap - 30},
        {"the panel's border in the picture", label, panelPicture(), {}, 150 - kLabelGap - 30},
        {"a control on its row before the border",
         label,
         panelPicture(),
         {QRect(100, 20, 10, 10)},
         100 - kLabelGap - 30},
        {"a control above or below its row is no stop",
         label,
         panelPicture(),
         {QRect(60, 24, 10, 10), QRect(60, 0, 9, 10)},
         150 - kLabelGap - 30},
        {"a control to its left is no stop", label, {}, {QRect(0, 10, 25, 14), QRect()}, 200 - kLabelGap - 30},
        {"the border it stands on is not its end", QRect(17, 10, 500, 14), panelPicture(), {}, 150 - kLabelGap - 17},
        {"a label standing right of the panel on the body",
         QRect(160, 10, 90, 14),
         panelPicture(),
         {},
         200 - kLabelGap - 160},
        {"a label past its stop gets no room", QRect(198, 10, 90, 14), {}, {}, 0},
        {"a label below the picture's rows", QRect(30, 45, 500, 14), panelPicture(), {}, 200 - kLabelGap - 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(labelRoom(c.label, c.picture, c.others, 200), c.room);
    }
}

} // namespace
