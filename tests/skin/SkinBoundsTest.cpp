// Skin values of any size become places, sizes and fonts that every window system holds.
#include "skin/SkinBounds.h"

#include "RestoredLayout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zelvio;
using zelvio::testing::restored;

namespace {

// The numbers go in as text through restored(), so reading and bounding are checked together. A
// place is clamped on both sides, a size below 0 becomes 0 and one above the limit becomes the
// limit: Left=2147483647, Top=-2147483648, Width=2147483647 and Height=-2147483647 give
// QRect(limit, -limit, limit, 0).
TEST(SkinBounds, PlacesAndSizesStayWithinTheBounds)
{
    const int limit = kPlaceLimit;
    const struct
    {
        const char* what;
        QByteArray left, top, width, height;
        QRect given;
    } cases[] = {
        {"ordinary values are given as they are", "290", "70", "31", "25", QRect(290, 70, 31, 25)},
        {"a place may lie left of and above the window", "-20", "-5", "31", "25", QRect(-20, -5, 31, 25)},
        {"a negative size is none", "0", "0", "-1", "-31", QRect(0, 0, 0, 0)},
        {"both ends of 32 bits", "2147483647", "-2147483648", "2147483647", "-2147483647",
         QRect(limit, -limit, limit, 0)},
        {"the other ends of 32 bits", "-2147483648", "2147483647", "-2147483648", "2147483647",
         QRect(-limit, limit, 0, limit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ControlLayout play = restored("SBPlay.Left=" + c.left + "\r\nSBPlay.Top=" + c.top
                                            + "\r\nSBPlay.Width=" + c.width + "\r\nSBPlay.Height=" + c.height)
                                       .control(Control::PlayButton);
        EXPECT_EQ(usableRect(play), c.given);
        EXPECT_EQ(usableTopLeft(play), c.given.topLeft());
    }
}

// Places worked out from others, like the volume knob's, may run beyond 32 bits and have fractions.
TEST(SkinBounds, AWorkedOutPlaceIsCutTowardZeroAndKeptWithinTheBounds)
{
    // -0.5 and -12.7 tell cutting toward zero from rounding down, which would give -1 and -13. The
    // smallest int less 27 fits a double exactly but no 32-bit int, so the bound has to come
    // before the conversion: converting such a value first is undefined in C++.
    const struct
    {
        double value;
        int place;
    } cases[] = {
        {12.7, 12},
        {-12.7, -12},
        {-0.5, 0},
        {double(std::numeric_limits<int>::min()) - 27, -kPlaceLimit},
        {1e300, kPlaceLimit},
        {-1e300, -kPlaceLimit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(usablePlace(c.value), c.place) << c.value;
}

TEST(SkinBounds, FontPixelSizesStayWithinTheBounds)
{
    // A negative FontHeight is a character height, so -13 gives 13 pixels. A FontSize is turned
    // into a height by 96/72: for -1610612736 that is 2147483648, one more than a 32-bit int
    // holds, so the result must be bounded before it is narrowed.
    const struct
    {
        const char* what;
        QByteArray layout;
        int pixels;
    } cases[] = {
        {"an ordinary character height", "TopLabel.FontHeight=-13", 13},
        {"the smallest character height", "TopLabel.FontHeight=-2147483648", kFontPixelLimit},
        {"the largest cell height", "TopLabel.FontHeight=2147483647", kFontPixelLimit},
        {"a size whose height is beyond 32 bits", "TopLabel.FontSize=-1610612736", kFontPixelLimit},
        {"the largest size", "TopLabel.FontSize=2147483647", kFontPixelLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qtFont(restored(c.layout).control(Control::TopLabel).font).pixelSize(), c.pixels);
    }
}

} // namespace
