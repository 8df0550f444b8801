/*
 * Starts the whole program, with its real controller and main window, over a temporary folder and
 * fake surroundings, and checks what a user would find after the start and in the files after the
 * close. The settings and skin files have to be in place before start(), which reads them. Window
 * positions are checked both ways: a stored placement has to move the window, and the window's
 * last place has to be stored when the program closes.
 */
#include "common/Scramble.h"

#include "support/Bytes.h"
#include "support/Modal.h"
#include "support/SmallDisk.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QScreen>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The program over a folder that holds a skin named "default" and the given settings file (none when empty).
struct Program : TestProgram
{
    // Empty settings leave the file out altogether, which is a first start and not the same as an
    // empty file.
    explicit Program(const QByteArray& settings = {})
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        if (!settings.isEmpty())
            dir.write("kantovar.ini", settings);
        start();
    }
};

// A stored placement counts only if it was saved at the screen's present resolution, so the tests
// write this number into the file.
int screenPixelsPerInch()
{
    return qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

QByteArray placementSection(const QByteArray& keys, int pixelsPerInch)
{
    // The keys are given without a line end after the last one; it is added here, in front of the
    // resolution.
    return "[KantovarForm]\r\n" + keys + "\r\nPixelsPerInch=" + QByteArray::number(pixelsPerInch) + "\r\n";
}

TEST(Startup, FirstStartWithoutSettingsFile)
{
    Program program;
    EXPECT_EQ(program.dir.read("kantovar.ini"), "[SETTINGS]\r\nLastLogin=12.3.2026 20:15:07\r\nSkin=default\r\n");
    EXPECT_EQ(program.window().windowTitle(), "Zelvio");
    EXPECT_EQ(program.text(Control::TopLabel), "Zastaveno: ");
    EXPECT_EQ(program.text(Control::InfoLabel), "Info: ");
    EXPECT_EQ(program.text(Control::StatusLabel), "Připraven ...");
    EXPECT_EQ(program.text(Control::TimeLabel), "0:00:00");
    EXPECT_EQ(program.text(Control::DragSurface), "");
    EXPECT_TRUE(program.controller.playback().stopped());
    EXPECT_EQ(program.controller.options(), (StartupOptions{false, true}));
    EXPECT_FALSE(program.controller.slim());
    EXPECT_EQ(program.window().size(), QSize(300, 80)); // the skin's picture
    // Placed for the picture it shows, not for the one it had before the skin came.
    const QPoint offCentre =
        program.window().frameGeometry().center() - program.window().screen()->availableGeometry().center();
    // The two distances are added up, and 2 pixels are allowed because halving odd sizes rounds.
    EXPECT_LE(offCentre.manhattanLength(), 2) << offCentre.x() << ", " << offCentre.y();
    EXPECT_EQ(program.player.volume, 50);
    EXPECT_EQ(program.window().control(Control::VolumeKnob).toolTip(), "50");
    EXPECT_TRUE(program.player.urls.isEmpty());
    EXPECT_TRUE(program.boxes.shown.isEmpty());
}

TEST(Startup, ResumesTheLastStationOnlyWhenAskedAndKnown)
{
    const QByteArray url = "http://127.0.0.1:8000/radio.mp3";
    const QByteArray stored = "LastRUrl=" + scrambleText(url, kScrambleKey)
        + "\r\nLastRQuality=128 kbps\r\nLastRName=R\xE1"
          "dio\r\nLastRMType=Pop\r\n";
    struct Case
    {
        const char* what;
        QByteArray settings;
        bool plays;
    };
    const Case cases[] = {
        {"asked and known", "AutoRunRadio=1\r\n" + stored, true},
        {"asked but no station stored", "AutoRunRadio=1\r\nLastRUrl=\r\n", false},
        {"known but not asked", "AutoRunRadio=0\r\n" + stored, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program program("[SETTINGS]\r\n" + c.settings);
        const Playback& playback = program.controller.playback();
        // Comparing the whole list also shows that the address was opened once and not repeated.
        EXPECT_EQ(program.player.urls, c.plays ? QStringList{QString::fromLatin1(url)} : QStringList{});
        EXPECT_EQ(playback.stopped(), !c.plays);
        EXPECT_EQ(playback.stateWord(), c.plays ? "Přehrávám" : "Zastaveno");
        if (c.plays) {
            EXPECT_EQ(playback.startedAt(), program.clock.steady);
            EXPECT_EQ(playback.station(),
                      (Station{"R\xE1"
                               "dio",
                               "128 kbps", "Pop", url}));
        }
        EXPECT_EQ(program.player.volume, 50);
    }
}

TEST(Startup, UnwritableProgramFolderWarnsOnceAndFallsBack)
{
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    FakeClock clock;
    FakeHttpClient http;
    // The controller takes ownership of the player below, and this pointer is kept to look into
    // it. It is valid as long as the controller lives. The fakes are declared before the
    // controller so that they outlive it.
    auto* player = new FakeMediaPlayer;
    Controller controller({unwritableDir(dir), boxes, urlOpener, clock, http}, std::unique_ptr<MediaPlayer>(player));
    controller.window().show();

    // Other messages may follow the first, so their number is left open; the assertion guards the
    // indexing below.
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_EQ(boxes.shown[0], errorMessage("Nemohu otevřít soubor kantovar.ini (hlavní nastavení rádia)!"));
    EXPECT_EQ(boxes.shown[0].caption, "Chyba");
    EXPECT_EQ(controller.skin(), "default");
    EXPECT_FALSE(controller.slim());
    // The options are all at their empty values, unlike a first start, where the second one is on.
    EXPECT_EQ(controller.options(), StartupOptions{});
    EXPECT_EQ(player->volume, 0);
}

// A write-protected program folder that holds the skins: the one settings message, then the skin named "default" in
// the main size, although its name cannot be remembered.
TEST(Startup, WriteProtectedProgramFolderShowsOneMessageAndTheDefaultSkin)
{
    const SmallDisk disk(512);
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    // Each value differs from its fallback: another skin, the slim size and volume 70 against
    // "default", the main size and 0. A value taken from the file would therefore show.
    const QByteArray settings = "[SETTINGS]\r\nSkin=other\r\nIsSlim=1\r\nLastVolume=70\r\n";
    disk.dir().write("kantovar.ini", settings);
    for (const char* name : {"default", "other"}) {
        TestSkin skin;
        skin.name = name;
        // The sizes differ so that the window's size tells which skin was loaded.
        skin.main = name == QLatin1String("default") ? QSize(300, 80) : QSize(200, 60);
        skin.writeTo(disk.dir());
    }
    // Protected only now, because the settings and both skins had to be written first.
    ASSERT_TRUE(disk.makeReadOnly());

    TestProgram program(disk.dir().path());
    program.start();
    EXPECT_EQ(program.boxes.shown,
              QList<Message>{errorMessage("Nemohu otevřít soubor kantovar.ini (hlavní nastavení rádia)!")});
    EXPECT_EQ(program.controller.skin(), "default");
    EXPECT_FALSE(program.controller.slim());
    EXPECT_EQ(program.window().size(), QSize(300, 80)); // the skin's main picture, not the built-in one
    EXPECT_EQ(program.player.volume, 0);
    EXPECT_EQ(disk.dir().read("kantovar.ini"), settings);
}

TEST(Startup, ReadsAMessyFileAndKeepsWhatItDidNotWrite)
{
    const QByteArray before = raw("\xEF\xBB\xBF; hand-edited\n[settings]\nSKIN = default \nisslim=1\n\x00\xFF garbage\n"
                                  "LastVolume=0x20\nLastLogin=old\n")
        + QByteArray(100000, 'z') + "\n[Other]\nk=v";
    Program program(before);

    EXPECT_EQ(program.controller.skin(), "default");
    EXPECT_TRUE(program.controller.slim());
    EXPECT_EQ(program.player.volume, 32);
    QByteArray expected = before;
    // Two lines may change. The login time is replaced, and the skin's name is stored again: the
    // key keeps its spelling "SKIN", while the spaces around the equals sign and after the value
    // go.
    expected.replace("LastLogin=old", "LastLogin=12.3.2026 20:15:07");
    expected.replace("SKIN = default ", "SKIN=default");
    EXPECT_EQ(program.dir.read("kantovar.ini"), expected);
}

TEST(Startup, RestoresTheStoredPositionButNeverTheSize)
{
    // The four numbers are left, top, right and bottom, so this rectangle is 50 x 30. The window
    // takes its corner, but its size still comes from the skin.
    Program program(placementSection("NormalPos=100,200,150,230", screenPixelsPerInch()));
    EXPECT_EQ(program.window().pos(), QPoint(100, 200));
    EXPECT_EQ(program.window().size(), QSize(300, 80));
    EXPECT_FALSE(program.window().isMinimized());
}

// Moved by the user, the window stays there when it becomes active again, coming back from another program or from
// one of the program's own dialogs; the place it was moved to is the one stored at the close.
TEST(Startup, AMovedWindowStaysWhereTheUserPutIt)
{
    Program program(placementSection("NormalPos=100,200,400,280", screenPixelsPerInch()));
    MainWindow& window = program.window();
    ASSERT_EQ(window.pos(), QPoint(100, 200));
    window.move(150, 60);
    // An assertion that fails in here leaves just the lambda, and the position checks after it
    // still run.
    const auto activateAgain = [&window] {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QCoreApplication::processEvents(); // what the activation queued
    };

    // A second top-level window takes the activation away, as switching to another program would.
    QWidget otherProgram;
    otherProgram.show();
    otherProgram.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
    activateAgain();
    EXPECT_EQ(window.pos(), QPoint(150, 60)) << "back from another program";

    // Shows that the dialog really opened; without it the position check below would prove nothing
    // about coming back from one.
    bool aboutShown = false;
    whileModal([&program] { program.controller.openAbout(); }, [&aboutShown](QWidget&) { aboutShown = true; });
    EXPECT_TRUE(aboutShown);
    activateAgain();
    EXPECT_EQ(window.pos(), QPoint(150, 60)) << "back from the about dialog";

    program.controller.closeProgram();
    // The moved corner plus the 300 x 80 window: 150 + 300 = 450 and 60 + 80 = 140.
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("\r\nNormalPos=150,60,450,140\r\n"));
}

TEST(Startup, IgnoresAPlacementStoredAtAnotherResolution)
{
    // Started without a stored placement, this program shows where the window goes by itself. The
    // second one must land there too, as its placement is marked with a resolution 24 higher than
    // the screen's.
    Program reference;
    const QPoint centred = reference.window().pos();
    Program program(placementSection("NormalPos=100,200", screenPixelsPerInch() + 24));
    EXPECT_EQ(program.window().pos(), centred);
}

TEST(Startup, StoredMinimizedStateMinimizesOnceAtStart)
{
    Program program(placementSection("ShowCmd=2\r\nNormalPos=10,20,410,120", screenPixelsPerInch()));
    EXPECT_TRUE(program.window().isMinimized());

    // Once the user has brought the window back, activating it must not apply the stored minimized
    // state again.
    program.window().showNormal();
    program.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window()));
    QCoreApplication::processEvents();
    EXPECT_FALSE(program.window().isMinimized());
}

TEST(Startup, ASkinNameFromTheSettingsNeverLeadsOutOfTheSkinsFolder)
{
    TestProgram program;
    TestSkin outside;
    // The name leads one level up, so a complete skin really exists beside the skins folder. Had
    // it been loaded, the window would have that skin's size and no message would appear.
    outside.name = "../outside_target";
    outside.writeTo(program.dir);
    program.dir.write("kantovar.ini", "[SETTINGS]\r\nSkin=../outside_target\r\n");
    program.start();

    ASSERT_EQ(program.boxes.shown.size(), 1);
    EXPECT_EQ(program.boxes.shown[0].text,
              "Chyba při načítání skinu ../outside_target!\n CHYBA: Cannot open file "
                  + program.dir.file("skins/../outside_target/MainSkin.bmp"));
    EXPECT_EQ(program.window().size(), QSize(400, 100)); // the built-in picture, not the 300 x 80 one outside

    program.controller.closeProgram();
    // Closing stores the layout in the skin's folder, so the refused name must not lead the
    // writing outside either.
    EXPECT_FALSE(QFile::exists(program.dir.file("outside_target/defskin.osw")));
}

TEST(Close, StopsThePlayerAndStoresThePlacementAndTheLayout)
{
    Program program;
    program.window().move(150, 60);
    program.controller.closeProgram();

    // The player may be closed more than once on the way out; what counts is that it was closed.
    EXPECT_GE(program.player.closes, 1);
    EXPECT_FALSE(program.window().isVisible());
    const QByteArray file = program.dir.read("kantovar.ini");
    // The text ends before the resolution's value because that depends on the screen the test runs
    // on.
    EXPECT_TRUE(file.contains("[KantovarForm]\r\nFlags=0\r\nShowCmd=1\r\nNormalPos=150,60,450,140\r\nPixelsPerInch="))
        << file.constData();
    EXPECT_TRUE(program.dir.read("skins/default/defskin.osw").contains("[KantovarMainForm]"));
}

} // namespace
