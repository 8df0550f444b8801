#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <functional>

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

TEST(SkinBounds, HostileLayoutValuesReachTheWindowWithinItsBounds)
{
    struct Case
    {
        const char* what;
        QByteArray layout;
        std::function<void(const MainWindow&)> check;
    };
    const auto labelFont = [](const MainWindow& w) { return w.control(Control::TopLabel).font().pixelSize(); };
    const Case cases[] = {
        {"ordinary values are applied as they are",
         "TopLabel.Left=30\r\nTopLabel.Top=-5\r\nTopLabel.FontHeight=-13\r\nSBPlay.Left=290\r\nSBPlay.Top=70\r\n"
         "SBPlay.Width=31\r\nSBPlay.Height=25\r\nIMVolumeBg.Left=-20\r\nIMVolumeBg.Top=60\r\nIMVolume.Top=58",
         [&](const MainWindow& w) {
             EXPECT_EQ(w.control(Control::TopLabel).pos(), QPoint(30, -5));
             EXPECT_EQ(labelFont(w), 13);
             EXPECT_EQ(w.control(Control::PlayButton).geometry(), QRect(290, 70, 31, 25));
             EXPECT_EQ(w.control(Control::VolumeTrack).pos(), QPoint(-20, 60));
             EXPECT_EQ(w.control(Control::VolumeKnob).pos(), QPoint(-20 - 4 + 31, 58)); // volume 50 on a 62-pixel track
         }},
        {"a label's place at both ends of 32 bits", "TopLabel.Left=2147483647\r\nTopLabel.Top=-2147483648",
         [](const MainWindow& w) { EXPECT_EQ(w.control(Control::TopLabel).pos(), QPoint(32767, -32767)); }},
        {"a button's place and size at both ends of 32 bits",
         "SBPlay.Left=2147483647\r\nSBPlay.Width=2147483647\r\nSBPlay.Top=-2147483647\r\nSBPlay.Height=-2147483647",
         [](const MainWindow& w) {
             EXPECT_EQ(w.control(Control::PlayButton).geometry(), QRect(32767, -32767, 32767, 0));
         }},
        {"the track at the far left takes the knob with it", "IMVolumeBg.Left=-2147483648\r\nIMVolume.Top=2147483647",
         [](const MainWindow& w) {
             EXPECT_EQ(w.control(Control::VolumeTrack).x(), -32767);
             EXPECT_NEAR(w.control(Control::VolumeKnob).x(), -32767 - 4 + 31, 1);
             EXPECT_EQ(w.control(Control::VolumeKnob).y(), 32767);
         }},
        {"the smallest character height", "TopLabel.FontHeight=-2147483648",
         [&](const MainWindow& w) { EXPECT_EQ(labelFont(w), 1000); }},
        {"the largest cell height", "TopLabel.FontHeight=2147483647",
         [&](const MainWindow& w) { EXPECT_EQ(labelFont(w), 1000); }},
        {"a size whose height is beyond 32 bits", "TopLabel.FontSize=-1610612736",
         [&](const MainWindow& w) { EXPECT_EQ(labelFont(w), 1000); }},
        {"the largest size", "TopLabel.FontSize=2147483647",
         [&](const MainWindow& w) { EXPECT_EQ(labelFont(w), 1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkinnedProgram program(c.layout);
        c.check(program.window());
    }
}

TEST(SkinBounds, TheDefinitionFileKeepsTheValuesAsTheyWereRead)
{
    SkinnedProgram program("SBPlay.Left=2147483647\r\nIMVolumeBg.Left=-2147483648\r\nTopLabel.FontHeight=-2147483648");
    program.controller.closeProgram();
    const QByteArray definition = program.dir.read("skins/test/defskin.osw");
    for (const QByteArray line : {"SBPlay.Left=2147483647\r\n", "IMVolumeBg.Left=-2147483648\r\n",
                                  "TopLabel.FontHeight=-2147483648\r\n"})
        EXPECT_TRUE(definition.contains(line)) << line.constData();
}

} // namespace
