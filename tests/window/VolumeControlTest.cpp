#include "window/VolumeControl.h"

#include "support/FakeMediaPlayer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

class FakeKnob final : public KnobView
{
public:
    [[nodiscard]] int trackLeft() const override { return 120; }
    [[nodiscard]] int trackWidth() const override { return width; }
    [[nodiscard]] int knobLeft() const override { return left; }
    [[nodiscard]] int knobWidth() const override { return 8; }
    void setKnobLeft(int l) override { left = l; }
    void setKnobHint(const QString& h) override { hint = h; }

    int width = 62;
    int left = 152;
    QString hint;
};

// A volume control over a track `trackWidth` wide at x = 120 with an 8-pixel knob.
struct Volume
{
    explicit Volume(int trackWidth = 62)
    {
        knob.width = trackWidth;
        state.VolumeStep = static_cast<float>(trackWidth * 0.01);
        state.ProgramDir = dir.path();
    }
    // Puts the knob at the track's start and drags it so its left edge lands `offset` pixels further.
    int dragTo(int offset)
    {
        knob.left = 116;
        control.IMVolumeMouseDown(knob.knobWidth()); // grabbed at the right edge: moves follow the mouse exactly
        control.IMVolumeMouseMove(offset, true);
        return state.Volume;
    }

    TempDir dir;
    MainState state;
    FakeMediaPlayer player;
    FakeKnob knob;
    VolumeControl control{state, player, knob};
};

TEST(VolumeControl, KnobPlaceFollowsTheVolume)
{
    Volume v;
    EXPECT_EQ(v.control.KnobLeft(0), 116);
    EXPECT_EQ(v.control.KnobLeft(50), 147);
    EXPECT_EQ(v.control.KnobLeft(100), 178);
    EXPECT_EQ(v.control.KnobLeft(150), 209); // no clamping
}

TEST(VolumeControl, DraggedVolumeUsesTheSinglePrecisionStep)
{
    Volume v;
    const int expected[] = {0, 1, 3, 4, 6, 8};
    for (int offset = 0; offset <= 5; ++offset)
        EXPECT_EQ(v.dragTo(offset), expected[offset]) << offset;

    const std::pair<int, int> rightEnd[] = {{62, 99}, {120, 99}, {50, 100}, {100, 100}, {200, 100}};
    for (const auto& [width, volume] : rightEnd) {
        Volume track(width);
        EXPECT_EQ(track.dragTo(width), volume) << width;
        EXPECT_EQ(track.player.volume, volume);
        EXPECT_EQ(track.knob.hint, QString::number(volume));
    }
}

TEST(VolumeControl, TheFirstMoveMirrorsTheGrabPoint)
{
    Volume v;
    v.knob.left = 147;
    v.control.IMVolumeMouseDown(2);
    v.control.IMVolumeMouseMove(3, true);
    EXPECT_EQ(v.knob.left, 144);
    v.control.IMVolumeMouseMove(7, true); // the mouse is now 6 pixels into the knob: one pixel to the right
    EXPECT_EQ(v.knob.left, 145);
    v.control.IMVolumeMouseMove(20, false); // without the left button nothing moves
    EXPECT_EQ(v.knob.left, 145);
}

TEST(VolumeControl, MovesPastEitherEndAreIgnored)
{
    Volume v;
    v.dragTo(30);
    const int volume = v.state.Volume;
    v.control.IMVolumeMouseMove(-60, true);
    v.control.IMVolumeMouseMove(200, true);
    EXPECT_EQ(v.knob.left, 146);
    EXPECT_EQ(v.state.Volume, volume);
    EXPECT_EQ(v.dir.read("kantovar.ini"), ""); // nothing is written while dragging
}

TEST(VolumeControl, ReleasingTheKnobAndPickingALevelRememberTheVolume)
{
    Volume v;
    v.dragTo(31); // 31 / 0.62000000477 is just under 50
    v.control.IMVolumeMouseUp();
    EXPECT_EQ(v.dir.read("kantovar.ini"), "[SETTINGS]\r\nLastVolume=49\r\n");

    v.control.SetVolume(100);
    EXPECT_EQ(v.knob.left, 178);
    EXPECT_EQ(v.player.volume, 100);
    EXPECT_EQ(v.knob.hint, "100");
    EXPECT_EQ(v.dir.read("kantovar.ini"), "[SETTINGS]\r\nLastVolume=100\r\n");
}

TEST(VolumeControl, AnUnwritableSettingsFileFallsBackToFifty)
{
    Volume v;
    v.state.ProgramDir = unwritableDir(v.dir);
    v.control.SetVolume(80);
    EXPECT_EQ(v.player.volume, 80);
    EXPECT_EQ(v.state.Volume, 50);
    v.dragTo(10);
    v.control.IMVolumeMouseUp();
    EXPECT_EQ(v.player.volume, 16);
    EXPECT_EQ(v.state.Volume, 50);
}

} // namespace
