/*
 * Starts the program on prepared settings files and checks what the main window makes of them: its
 * position, size, minimized state and skin. Closing is checked in the other direction, by reading
 * back what was written. The settings have to be in place before start(), so the fixture does both
 * in its constructor.
 */
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QScreen>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Taken from the screen in use, so that a stored placement counts as matching on any machine.
int screenPixelsPerInch()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

// The program with a settings file, started.
struct Program : TestProgram
{
    explicit Program(const QByteArray& settings)
    {
        dir.write("kantovar.ini", settings);
        start();
    }
};

// `keys` may hold several lines joined by \r\n, but must not end with one, as it is added here.
QByteArray placementSection(const QByteArray& keys, int pixelsPerInch)
{
    return "[KantovarForm]\r\n" + keys + "\r\nPixelsPerInch=" + QByteArray::number(pixelsPerInch) + "\r\n";
}

TEST(MainWindow, RestoresTheStoredPositionButNeverTheSize)
{
    Program program(placementSection("NormalPos=100,200", screenPixelsPerInch()));
    EXPECT_EQ(program.window().pos(), QPoint(100, 200));
    EXPECT_EQ(program.window().size(), QSize(400, 100));
    EXPECT_FALSE(program.window().isMinimized());
}

TEST(MainWindow, IgnoresAPlacementStoredAtAnotherResolution)
{
    // A start without settings shows where the window goes by default; the ignored placement has
    // to end up at the same point.
    Program reference({});
    const QPoint centred = reference.window().pos();
    Program program(placementSection("NormalPos=100,200", screenPixelsPerInch() + 24));
    EXPECT_EQ(program.window().pos(), centred);
}

TEST(MainWindow, StoredMinimizedStateMinimizesOnceAtStart)
{
    Program program(placementSection("ShowCmd=2\r\nNormalPos=10,20,410,120", screenPixelsPerInch()));
    EXPECT_TRUE(program.window().isMinimized());

    program.window().showNormal();
    program.window().activateWindow();
    // Waiting for the activation and handling the pending events gives a second minimizing the
    // chance to happen before the check.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(program.window().isMinimized());
}

TEST(MainWindow, ClosingStoresThePlacementAndStopsThePlayer)
{
    Program program({});
    program.window().move(150, 60);
    program.window().SBCloseClick();

    EXPECT_GE(program.player().closes, 1);
    EXPECT_FALSE(program.window().Timer.isActive());
    const QByteArray file = program.dir.read("kantovar.ini");
    // NormalPos holds two corners, not a size: 150 + 400 = 550 and 60 + 100 = 160. The pattern
    // stops before the resolution, which depends on the screen.
    EXPECT_TRUE(file.contains("[KantovarForm]\r\nFlags=0\r\nShowCmd=1\r\nNormalPos=150,60,550,160\r\nPixelsPerInch="))
        << file.constData();
}

TEST(MainWindow, ASkinNameFromTheSettingsNeverLeadsOutOfTheSkinsFolder)
{
    TestProgram program;
    // A complete skin lies where the name leads, so the error below cannot come from a file that
    // is simply absent.
    TestSkin outside;
    outside.name = "../outside_target";
    outside.writeTo(program.dir);
    program.dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=../outside_target\r\n");
    program.start();

    ASSERT_EQ(program.boxes.shown.size(), 1);
    EXPECT_EQ(program.boxes.shown[0].text, "Chyba při načítání skinu ../outside_target!\n CHYBA: Cannot open file "
                                               + program.dir.file("skins/../outside_target/MainSkin.bmp"));
    EXPECT_EQ(program.window().size(), QSize(400, 100)); // the built-in picture, not the 300 x 80 one outside

    // Closing is a second moment at which the skin's name could be turned into a path, this time
    // for writing.
    program.window().SBCloseClick();
    EXPECT_FALSE(QFile::exists(program.dir.file("outside_target/defskin.osw")));
}

} // namespace
