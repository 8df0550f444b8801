/*
 * Checks the volume knob at two levels: first the pure functions that convert between knob
 * position and volume and apply a pointer move, then a real widget fed with mouse events. The
 * widget tests reuse the numbers that the function tests establish, on the same 62-pixel track at
 * x = 120. Positions are the knob's left edge, while the volume is read at its centre, so volume 0
 * puts the knob at 116.
 */
#include "window/VolumeKnob.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

// A track `trackWidth` wide at x = 120 with an 8-pixel knob.
constexpr int kTrackLeft = 120;
constexpr int kKnobWidth = 8;

// The offset counts pixels from the position of volume 0, so it is also the distance of the knob's
// centre from the track's left end.
int volumeDraggedTo(int offset, int trackWidth = 62)
{
    return volumeAtKnobLeft(kTrackLeft - kKnobWidth / 2 + offset, kTrackLeft, kKnobWidth, volumeStep(trackWidth));
}

TEST(VolumeKnob, KnobPlaceFollowsTheVolume)
{
    const float step = volumeStep(62);
    // The position is 116 plus volume times step: 50 * 0.62 = 31 gives 147.
    const std::pair<int, int> cases[] = {{0, 116}, {50, 147}, {100, 178}, {150, 209} /* no clamping */};
    for (const auto& [volume, left] : cases)
        EXPECT_EQ(knobLeftFor(volume, kTrackLeft, kKnobWidth, step), left) << volume;
}

TEST(VolumeKnob, DraggedVolumeUsesTheSinglePrecisionStep)
{
    // The quotient is cut, not rounded: offset 3 gives 3 / 0.62 = 4.83, hence 4. This is why some
    // volumes are skipped.
    const int expected[] = {0, 1, 3, 4, 6, 8};
    for (int offset = 0; offset <= 5; ++offset)
        EXPECT_EQ(volumeDraggedTo(offset), expected[offset]) << offset;
    EXPECT_EQ(volumeDraggedTo(31), 49); // 31 / 0.62000000477 is just under 50

    // Steps of 0.5, 1 and 2 are exact in a float and reach 100. The float for 0.62 is slightly too
    // large, so 62 pixels end just under 100 and are cut to 99; rounding that quotient to float
    // would give 100.
    const std::pair<int, int> rightEnd[] = {{62, 99}, {120, 99}, {50, 100}, {100, 100}, {200, 100}};
    for (const auto& [width, volume] : rightEnd)
        EXPECT_EQ(volumeDraggedTo(width, width), volume) << width;
}

TEST(VolumeKnob, TheFirstMoveMirrorsTheGrabPointAndMovesPastEitherEndAreIgnored)
{
    struct Case
    {
        const char* what;
        int knobLeft;
        int grabX;
        int x;
        std::optional<int> left;
    };
    // The new left edge is knobLeft + x - (knob width - grabX): 147 + 3 - (8 - 2) = 144. The range
    // check is on the centre, with both ends allowed: 178 + 4 = 182 is still the track's end at
    // 120 + 62.
    const Case cases[] = {
        {"grabbed 2 px in, the pointer at 3: mirrored to 6 px in", 147, 2, 3, 144},
        {"the pointer now 6 px into the knob moves it by one more", 144, 2, 7, 145},
        {"grabbed at the right edge the knob follows the pointer", 116, 8, 10, 126},
        {"the centre at the track's left end", 116, 8, 0, 116},
        {"one pixel further left", 116, 8, -1, std::nullopt},
        {"the centre at the track's right end", 170, 8, 8, 178},
        {"one pixel further right", 170, 8, 9, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draggedKnobLeft(c.knobLeft, kKnobWidth, c.grabX, c.x, kTrackLeft, 62), c.left) << c.what;
}

// The knob widget on a 62-pixel track at x = 120.
struct Knob
{
    Knob()
    {
        track.setImage(QImage(62, 8, QImage::Format_RGB32));
        track.move(kTrackLeft, 50);
        knob.setImage(QImage(kKnobWidth, 12, QImage::Format_RGB32));
        parent.resize(300, 100);
        parent.show();
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    // Both positions are relative to the knob's left edge before the move. The press is made with
    // the left button whatever `held` says; `held` only sets the buttons reported by the move.
    void drag(int fromX, int toX, Qt::MouseButtons held = Qt::LeftButton)
    {
        QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(fromX, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(toX, 5), knob.mapToGlobal(QPointF(toX, 5)), Qt::NoButton, held, {});
        QCoreApplication::sendEvent(&knob, &move);
    }

    // The parent comes first so that it is destroyed last: the children detach themselves before
    // it would delete them. The knob needs the track already built.
    QWidget parent;
    SkinnedImage track{QStringLiteral("IMVolumeBg"), &parent};
    VolumeKnob knob{track, &parent};
};

TEST(VolumeKnob, ADragMovesTheKnobReportsTheVolumeAndTheReleaseEndsIt)
{
    Knob k;
    k.knob.setValue(0);
    EXPECT_EQ(k.knob.x(), 116);
    EXPECT_EQ(k.knob.toolTip(), "0");
    QSignalSpy dragged(&k.knob, &VolumeKnob::dragged);
    QSignalSpy released(&k.knob, &VolumeKnob::released);

    k.drag(8, 31); // grabbed at the right edge, the knob moves as far as the pointer is from its left edge
    EXPECT_EQ(k.knob.x(), 147);
    // Fatal, since the next line reads the first recorded signal.
    ASSERT_EQ(dragged.count(), 1);
    EXPECT_EQ(dragged[0][0].toInt(), 49);
    EXPECT_EQ(k.knob.toolTip(), "49");
    k.knob.setValue(100); // ignored while held
    EXPECT_EQ(k.knob.x(), 147);

    QTest::mouseRelease(&k.knob, Qt::LeftButton, {}, QPoint(8, 5));
    EXPECT_EQ(released.count(), 1);
    k.knob.setValue(100);
    EXPECT_EQ(k.knob.x(), 178);
    EXPECT_EQ(k.knob.toolTip(), "100");
}

TEST(VolumeKnob, WithoutTheLeftButtonNothingMoves)
{
    Knob k;
    k.knob.setValue(50);
    QSignalSpy dragged(&k.knob, &VolumeKnob::dragged);
    // Were this move accepted, the knob would go to 147 + 20 - (8 - 4) = 163.
    k.drag(4, 20, Qt::RightButton);
    EXPECT_EQ(k.knob.x(), 147);
    EXPECT_EQ(dragged.count(), 0);
}

} // namespace
