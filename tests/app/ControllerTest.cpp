/*
 * Starts the whole program in a test folder and drives it through its controller and its widgets,
 * then checks the window, the player and the settings file. SkinnedProgram adds a skin whose slim
 * picture and SlimHeigth can be varied, which the size tests rely on. Time and web answers come
 * from the program's own test clock and HTTP object, so a test decides when a second passes or a
 * reply arrives.
 */
#include "support/Modal.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The program started with the test skin: main picture 300 x 80, slim picture as given.
struct SkinnedProgram : TestProgram
{
    explicit SkinnedProgram(const QByteArray& skinSection = "SlimHeigth=20", QSize slim = {300, 20})
    {
        // The skin and the settings that name it must be on disk before start(), as the checks
        // expect the skin's sizes right after it.
        TestSkin skin;
        skin.slim = slim;
        skin.definition = "[SKIN]\r\n" + skinSection + "\r\n";
        skin.writeTo(dir);
        dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=test\r\n");
        start();
    }
    // The heights the window takes at each of three toggles.
    QList<int> toggleThreeTimes()
    {
        QList<int> heights;
        for (int i = 0; i < 3; ++i) {
            controller.toggleSize();
            heights << window().height();
        }
        return heights;
    }
};

// The elapsed time moves with the program's clock alone: nothing passes while the clock stands.
TEST(StatusTimers, TheTimeLabelCountsThePlayingTimeOnTheProgramsClock)
{
    TestProgram program;
    program.rememberStation("R", "AutoRunRadio=1\r\n");
    program.start();
    // Without a playing station the label would stay at zero and the counts below would mean
    // nothing, so the test ends here.
    ASSERT_FALSE(program.controller.playback().stopped());
    EXPECT_EQ(program.text(Control::TimeLabel), "0:00:00");
    // Each interval counts as one second: 65 of them make one minute and five seconds.
    program.clock.advance(65 * StatusCycle::kElapsedInterval);
    EXPECT_EQ(program.text(Control::TimeLabel), "0:01:05");
    program.controller.stop();
    // Moving the clock on after the stop shows that the label is not only reset but also no longer
    // counts.
    program.clock.advance(10 * StatusCycle::kElapsedInterval);
    EXPECT_EQ(program.text(Control::TimeLabel), "0:00:00");
}

TEST(SizeToggle, ASkinPictureSizesTheWindowAtItsTopLeftCorner)
{
    SkinnedProgram program;
    EXPECT_TRUE(program.boxes.shown.isEmpty());
    EXPECT_EQ(program.window().size(), QSize(300, 80));
    // A place away from the origin, so that a toggle that moved the window would show in the
    // geometry.
    program.window().move(40, 30);
    program.controller.toggleSize();
    EXPECT_EQ(program.window().geometry(), QRect(40, 30, 300, 20));
}

TEST(SizeToggle, ComparesTheWindowHeightWithTheSlimHeight)
{
    struct Case
    {
        const char* what;
        QByteArray skinSection;
        QSize slimPicture;
        QList<int> heights;
    };
    // A toggle goes to main size when the window is as high as SlimHeigth, and to slim size
    // otherwise. With 25 and a slim picture of 20, the window goes from 80 to 20; 20 is not 25, so
    // the next toggle picks slim again. With 80, the main window already matches and stays at 80.
    const Case cases[] = {
        {"a consistent skin goes back and forth", "SlimHeigth=20", {300, 20}, {20, 80, 20}},
        {"without SlimHeigth every toggle goes to slim size", "", {300, 20}, {20, 20, 20}},
        {"a main picture as high as SlimHeigth never leaves main size", "SlimHeigth=80", {300, 20}, {80, 80, 80}},
        {"a slim picture of another height stays in slim size", "SlimHeigth=25", {300, 20}, {20, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SkinnedProgram program(c.skinSection, c.slimPicture);
        EXPECT_EQ(program.toggleThreeTimes(), c.heights);
        // The height after the third toggle tells which size the controller and the settings file
        // must agree on.
        const bool slim = c.heights.back() == 20;
        EXPECT_EQ(program.controller.slim(), slim);
        EXPECT_TRUE(program.dir.read("kantovar.ini").contains(slim ? "IsSlim=1" : "IsSlim=0"));
    }
}

TEST(SizeToggle, SlimSizeHidesTheFiveMainOnlyControls)
{
    SkinnedProgram program;
    program.controller.toggleSize();
    for (const Control c : {Control::SettingsButton, Control::AboutButton, Control::InfoLabel,
                            Control::ProgramNameLabel, Control::StatusLabel})
        EXPECT_FALSE(program.window().control(c).isVisible()) << controlName(c).toStdString();
    // A child of a hidden window is never visible, so this also proves that the checks above did
    // not pass merely because the window was not shown.
    EXPECT_TRUE(program.window().control(Control::PlayButton).isVisible());
}

TEST(SizeToggle, TheButtonAndADoubleClickOnTheTimeLabelToggle)
{
    SkinnedProgram program;
    QTest::mouseClick(&program.window().control(Control::SizeButton), Qt::LeftButton);
    EXPECT_EQ(program.window().height(), 20);
    // Sent in slim size, so the double click has to bring the main height back.
    QTest::mouseDClick(&program.window().control(Control::TimeLabel), Qt::LeftButton);
    EXPECT_EQ(program.window().height(), 80);
}

// Drags the knob from the track's start so that its left edge lands `offset` pixels further.
void dragKnob(MainWindow& window, int offset)
{
    QWidget& knob = window.control(Control::VolumeKnob);
    // Half a knob left of the track is the place of volume 0.
    const int start = window.control(Control::VolumeTrack).x() - knob.width() / 2;
    knob.move(start, knob.y());
    // Grabbing at x = width makes width less grab 0 in draggedKnobLeft(), so a pointer at x =
    // offset moves the knob by exactly that offset.
    QTest::mousePress(&knob, Qt::LeftButton, {}, QPoint(knob.width(), 2));
    // The knob looks at the buttons held during the move, so the left one is given there; a move
    // event itself has no button that caused it.
    QMouseEvent move(QEvent::MouseMove, QPointF(offset, 2), knob.mapToGlobal(QPointF(offset, 2)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(&knob, &move);
}

TEST(Volume, TheKnobPlaysAtOnceAndIsRememberedWhenLetGo)
{
    SkinnedProgram program; // a 62-pixel track
    dragKnob(program.window(), 31);
    // 31 / 0.62 would be 50, but the step in single precision is slightly more than 0.62, so the
    // quotient falls just short of 50 and is cut to 49.
    EXPECT_EQ(program.player.volume, 49);
    EXPECT_FALSE(program.dir.read("kantovar.ini").contains("LastVolume")); // nothing is written while dragging
    QTest::mouseRelease(&program.window().control(Control::VolumeKnob), Qt::LeftButton);
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("LastVolume=49\r\n"));

    program.controller.setVolume(100); // a level from the tray menu
    EXPECT_EQ(program.player.volume, 100);
    EXPECT_EQ(program.window().control(Control::VolumeKnob).toolTip(), "100");
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("LastVolume=100\r\n"));
}

TEST(Volume, AnUnwritableSettingsFileFallsBackToFifty)
{
    SkinnedProgram program;
    // A folder in the settings file's place cannot be written, not even by root.
    ASSERT_TRUE(QFile::remove(program.dir.file("kantovar.ini")));
    ASSERT_TRUE(QDir().mkdir(program.dir.file("kantovar.ini")));
    program.controller.setVolume(80);
    EXPECT_EQ(program.player.volume, 80);
    // The player keeps playing at 80; only the volume the controller holds falls back when the
    // write fails.
    EXPECT_EQ(program.controller.volume(), 50);
    dragKnob(program.window(), 10);
    QTest::mouseRelease(&program.window().control(Control::VolumeKnob), Qt::LeftButton);
    // 10 / 0.62 is 16.1, cut to 16. Letting go tries the write again, which fails again and puts
    // the controller back at 50.
    EXPECT_EQ(program.player.volume, 16);
    EXPECT_EQ(program.controller.volume(), 50);
}

TEST(CatalogueUpdate, TheSettingsDialogsButtonMergesTheServicesAnswerIntoTheCatalogue)
{
    SkinnedProgram program;
    // The sections come wrapped in an HTML page, and the catalogue must end up with the station's
    // lines out of it.
    program.http.nextBody = "<html><BODY>[Nova]\r\nType=Pop\r\nCount=1\r\nQuality_1=128\r\nURL_1=x\r\n</BODY></html>";
    whileModal([&program] { program.controller.openSettings(); },
               [&program](QWidget& dialog) {
                   child<QTabWidget>(dialog, "TN")->setCurrentIndex(1);
                   child<QPushButton>(dialog, "UpdateButton")->click();
                   // The click has to come first, as it makes the request that is answered here.
                   program.http.answerPending();
                   const auto* status = child<QLabel>(dialog, "UpdateLabel");
                   // Keeps events running until the label reports success, so the catalogue is
                   // read only after the update has ended.
                   EXPECT_TRUE(QTest::qWaitFor([status] { return status->text() == "Aktualizace ukončena OK"; }));
               });
    // Stops the test when there is no request, as the lines below index the first one.
    ASSERT_EQ(program.http.requests.size(), 1);
    EXPECT_EQ(program.http.requests[0].target, "/service/zelvio_list_web_update.asp?");
    EXPECT_EQ(program.http.requests[0].host, program.controller.serviceHost());
    const QByteArray catalogue = program.dir.read("kantovar.def");
    EXPECT_TRUE(catalogue.contains("[Nova]\r\n")) << catalogue.constData();
    EXPECT_TRUE(catalogue.contains("Type=Pop\r\n"));
    // No rwebupdate.ini may be left in the folder once the update is done.
    EXPECT_FALSE(QFile::exists(program.dir.file("rwebupdate.ini")));
}

} // namespace
