#include "skin/SkinBounds.h"
#include "window/VolumeKnob.h"

#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The program started with the test skin, whose main layout section holds `layout`.
struct SkinnedProgram : TestProgram
{
    explicit SkinnedProgram(const QByteArray& layout)
    {
        TestSkin skin;
        skin.definition = "[SKIN]\r\nMainWidth=300\r\nMainHeigth=80\r\n[KantovarMainForm]\r\n" + layout + "\r\n";
        skin.writeTo(dir);
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=test\r\n");
        start();
    }
};

// The bounds themselves are the skin module's; here, that the window is given what they make of every control kind.
TEST(SkinBounds, HostileLayoutValuesReachTheWindowWithinItsBounds)
{
    SkinnedProgram program("TopLabel.Left=2147483647\r\nTopLabel.Top=-2147483648\r\nTopLabel.FontHeight=-2147483648\r\n"
                           "SBPlay.Left=2147483647\r\nSBPlay.Width=2147483647\r\nSBPlay.Top=-2147483647\r\n"
                           "SBPlay.Height=-2147483647\r\nIMVolumeBg.Left=-2147483648\r\nIMVolume.Top=2147483647");
    const MainWindow& window = program.window();
    const QWidget& label = window.control(Control::TopLabel);
    EXPECT_EQ(label.pos(), QPoint(kPlaceLimit, -kPlaceLimit));
    EXPECT_EQ(label.font().pixelSize(), kFontPixelLimit);
    EXPECT_EQ(window.control(Control::PlayButton).geometry(), QRect(kPlaceLimit, -kPlaceLimit, kPlaceLimit, 0));
    // The track at the far left takes the knob with it.
    const QWidget& track = window.control(Control::VolumeTrack);
    const QWidget& knob = window.control(Control::VolumeKnob);
    EXPECT_EQ(track.x(), -kPlaceLimit);
    EXPECT_EQ(knob.pos(),
              QPoint(knobLeftFor(program.controller.volume(), track.x(), knob.width(), volumeStep(track.width())),
                     kPlaceLimit));
}

TEST(SkinBounds, TheDefinitionFileKeepsTheValuesAsTheyWereRead)
{
    SkinnedProgram program("SBPlay.Left=2147483647\r\nIMVolumeBg.Left=-2147483648\r\nTopLabel.FontHeight=-2147483648");
    program.controller.closeProgram();
    const QByteArray definition = program.dir.read("skins/test/defskin.osw");
    for (const QByteArray line :
         {"SBPlay.Left=2147483647\r\n", "IMVolumeBg.Left=-2147483648\r\n", "TopLabel.FontHeight=-2147483648\r\n"})
        EXPECT_TRUE(definition.contains(line)) << line.constData();
}

} // namespace
