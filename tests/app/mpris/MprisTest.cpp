// What desktop media controls see of the program and what their requests do, without a bus.
#include "app/mpris/MprisControl.h"
#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "common/Scramble.h"
#include "settings/SettingsFile.h"

#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDBusObjectPath>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// These lines go under the [SETTINGS] heading that ProgramFolder writes. The name is in
// Windows-1250 bytes, \xE1 for á and \xC8 for Č. The literal is cut after each escape because the
// next letters, d and a, are hex digits and would be read as part of it.
const QByteArray kLastStation = "LastRUrl=" + scrambleText("http://127.0.0.1:8000/cas", kScrambleKey)
    + "\r\nLastRQuality=128 kbps\r\nLastRName=R\xE1"
      "dio \xC8"
      "as\r\n";
// The name in kLastStation once decoded, as the metadata must give it.
const QString kStationName = QStringLiteral("Rádio Čas");

// A catalogue section whose qualities are given as bit rate and address.
QByteArray catalogueStation(const QByteArray& name, const QList<std::pair<QByteArray, QByteArray>>& qualities)
{
    // Count has to equal the number of Quality_ and URL_ pairs that follow.
    QByteArray text = "[" + name + "]\r\nType=Pop\r\nCount=" + QByteArray::number(qualities.size()) + "\r\n";
    for (qsizetype i = 0; i < qualities.size(); ++i) {
        // The keys count from 1 and the list from 0, so qualities[0] becomes Quality_1 and URL_1.
        const QByteArray n = QByteArray::number(i + 1);
        text += "Quality_" + n + "=" + qualities[i].first + "\r\nURL_" + n + "="
            + scrambleText(qualities[i].second, kScrambleKey) + "\r\n";
    }
    return text;
}

// The program's folder with the test skin, the volume at 40, the given settings and catalogue.
struct ProgramFolder : TestProgram
{
    // The files are written in a base class because bases are built before a derived struct's
    // members: by the time Program makes its MprisControl, the settings and the skin are already
    // on disk.
    ProgramFolder(const QByteArray& settings, const QByteArray& catalogue)
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        // The given settings continue the [SETTINGS] section, so they must be whole key lines
        // ending in CR LF. The volume of 40 is what the volume test later reads as 0.4.
        dir.write("kantovar.ini", "[SETTINGS]\r\nLastVolume=40\r\n" + settings);
        // An empty catalogue means no file at all, not an empty one.
        if (!catalogue.isEmpty())
            dir.write("kantovar.def", catalogue);
    }
};

// The program seen through the media controls from before its start-up, which find its files in place.
struct Program : ProgramFolder
{
    explicit Program(const QByteArray& settings = kLastStation, const QByteArray& catalogue = {})
        : ProgramFolder(settings, catalogue)
    {
        // The controls and the spy exist by now, so they also see what start-up announces. Those
        // changes are dropped so that a test counts only what it caused itself.
        start();
        changes.clear();
    }
    [[nodiscard]] QString title() { return mpris.metadata().value(QStringLiteral("xesam:title")).toString(); }
    [[nodiscard]] QString trackId()
    {
        // D-Bus has a type of its own for object paths, so the value is unpacked as one before its
        // text is taken. Without a station the key is missing and the result is an empty string.
        return mpris.metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path();
    }
    // The names of the properties in each change announced since the last call.
    [[nodiscard]] QList<QStringList> announced()
    {
        QList<QStringList> names;
        // A QVariantMap keeps its keys sorted, so a change of both properties reads as Metadata,
        // PlaybackStatus whatever order they were set in.
        for (const QList<QVariant>& change : changes)
            names << change.at(0).toMap().keys();
        // Reading uses the changes up: a second call straight after gives an empty list.
        changes.clear();
        return names;
    }

    // Must stay above the spy, which connects to it while being built.
    MprisControl mpris{controller};
    QSignalSpy changes{&mpris, &MprisControl::propertiesChanged};
};

// Runs a fresh program for each row, sends one request and compares the player, the start reports,
// the controller and the published status, which must all agree.
TEST(Mpris, TransportRequestsActAsTheProgramsOwnButtons)
{
    const auto play = &MprisControl::play;
    const auto stop = &MprisControl::stop;
    const auto playPause = &MprisControl::playPause;
    // With AutoRunRadio=1 the station already plays when the request arrives, so the rows using
    // this count one start before any request.
    const QByteArray playing = "AutoRunRadio=1\r\n" + kLastStation;
    struct Case
    {
        const char* what;
        QByteArray settings;
        void (MprisControl::*act)();
        qsizetype starts; // stations given to the player, start-up included
        // Whether something plays after the request, not before it.
        bool plays;
    };
    const Case cases[] = {
        {"play when stopped resumes the last station", kLastStation, play, 1, true},
        {"play without a last station does nothing", "", play, 0, false},
        {"play while playing does nothing", playing, play, 1, true},
        {"stop stops as the stop button", playing, stop, 1, false},
        {"play-pause starts when stopped", kLastStation, playPause, 1, true},
        {"play-pause stops when playing", playing, playPause, 1, false},
        {"play-pause without a last station does nothing", "", playPause, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program program(c.settings);
        (program.mpris.*c.act)();
        // The "play while playing" row expects 1, the start from start-up; a request that started
        // the station again would give 2.
        EXPECT_EQ(program.player.urls.size(), c.starts);
        // Every start is reported first, as at start-up.
        EXPECT_EQ(program.http.requests.size(), c.starts);
        EXPECT_EQ(program.controller.playback().stopped(), !c.plays);
        // Any state but Closed counts as playing here, so the check does not depend on how far the
        // player has got with opening the stream.
        EXPECT_EQ(program.player.state != PlayState::Closed, c.plays);
        EXPECT_EQ(program.mpris.playbackStatus(), c.plays ? "Playing" : "Stopped");
        if (!c.plays) {
            // Nothing follows the colon, whether a station was stopped or none was ever started.
            EXPECT_EQ(program.text(Control::TopLabel), "Zastaveno: ");
        }
    }
}

// A stop from the desktop reaches the player even when the program holds that nothing plays.
TEST(Mpris, StopClosesThePlayerWhatever)
{
    Program program(kLastStation);
    ASSERT_TRUE(program.controller.playback().stopped());
    // Set directly on the fake player, so the controller still believes that all is stopped. A
    // stop that returned early on that belief would leave the player running.
    program.player.state = PlayState::Playing;
    program.mpris.stop();
    EXPECT_EQ(program.player.state, PlayState::Closed);
    EXPECT_EQ(program.mpris.playbackStatus(), "Stopped");
}

// Play has to resume the station picked in the dialog, not the one the settings named at start-up.
TEST(Mpris, PlayResumesTheStationChosenLastInThisRun)
{
    Program program("AutoRunRadio=1\r\n" + kLastStation);
    // Written after start-up and before the dialog opens, which still has to list this station.
    program.dir.write("kantovar.def",
                      "[Jin\xE9]\r\nType=Pop\r\nCount=1\r\nQuality_1=64\r\nURL_1="
                          + scrambleText("http://127.0.0.1:8000/jine", kScrambleKey) + "\r\n");
    // chooseAndPlay does not return while its dialog is open, so the click is handed over as a
    // second function that runs against the open dialog. The catalogue has a single station, and
    // Play is pressed without selecting a row.
    whileModal([&program] { program.controller.chooseAndPlay(); },
               [](QWidget& dialog) { child<QAbstractButton>(dialog, "PlayButton")->click(); });
    program.mpris.stop();
    program.mpris.play();
    // Three starts: the one at start-up, the choice in the dialog, and play after the stop, which
    // repeats the second address.
    EXPECT_EQ(program.player.urls,
              (QStringList{"http://127.0.0.1:8000/cas", "http://127.0.0.1:8000/jine", "http://127.0.0.1:8000/jine"}));
    EXPECT_EQ(program.mpris.metadata().value("xesam:artist").toStringList(), QStringList{"Jiné"});
    EXPECT_EQ(program.mpris.metadata().value("xesam:comment").toStringList(), QStringList{"64 kbps"});
}

// Follows one station from stopped to playing, to a stream title and back to stopped, checking at
// each stage the metadata, the track id and which properties are announced.
TEST(Mpris, MetadataNamesTheStationAndTheStreamsTitle)
{
    Program program;
    QVariantMap metadata = program.mpris.metadata();
    // With no stream title the station's name stands in as the title.
    EXPECT_EQ(metadata.value("xesam:title"), kStationName);
    // The type is checked apart from the value because a plain QString also converts with
    // toStringList and would pass the next line, while MPRIS asks for a list of strings on the
    // bus.
    EXPECT_EQ(metadata.value("xesam:artist").metaType(), QMetaType::fromType<QStringList>());
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{kStationName});
    EXPECT_EQ(metadata.value("xesam:comment").toStringList(), QStringList{"128 kbps"});
    EXPECT_EQ(metadata.value("mpris:trackid").metaType(), QMetaType::fromType<QDBusObjectPath>());
    EXPECT_FALSE(metadata.contains("mpris:length")); // a live stream has no length
    const QString stoppedId = program.trackId();
    // MPRIS reserves the paths under /org/mpris for itself, so a player's track ids must lie
    // elsewhere.
    EXPECT_FALSE(stoppedId.startsWith("/org/mpris"));

    program.mpris.play();
    EXPECT_EQ(program.trackId(), stoppedId); // the same station, no title yet
    // Starting changes the status alone. Title, artist, quality and id are as before, so Metadata
    // must not be announced with it.
    EXPECT_EQ(program.announced(), QList<QStringList>{{"PlaybackStatus"}});

    // The fake player now reports a stream title; the program finds it only by polling, which is
    // why the clock is advanced until it shows.
    program.player.media = QStringLiteral("Píseň – Ťuk");
    ASSERT_TRUE(program.advanceUntil([&program] { return program.title() == "Píseň – Ťuk"; }));
    EXPECT_EQ(program.mpris.metadata().value("xesam:artist").toStringList(), QStringList{kStationName});
    const QString titleId = program.trackId();
    // A new title counts as a new track and needs its own id, though the station and the stream
    // are the same.
    EXPECT_NE(titleId, stoppedId);
    EXPECT_EQ(program.announced(), QList<QStringList>{{"Metadata"}});
    program.clock.advance(3 * StatusCycle::kTickInterval); // polls that find the same title announce nothing
    EXPECT_EQ(program.announced(), QList<QStringList>{});

    program.mpris.stop();
    EXPECT_EQ(program.title(), kStationName);
    EXPECT_NE(program.trackId(), titleId);
    // One change carrying both properties, not two changes in a row.
    EXPECT_EQ(program.announced(), (QList<QStringList>{{"Metadata", "PlaybackStatus"}}));
}

// The last station's catalogue entry has a second quality; the chosen one cannot be reached.
TEST(Mpris, AQualityStandingInIsWhatTheWindowTrayAndMediaControlsShow)
{
    Program program;
    // The entry has to carry the name and first address of the last station, since that is how its
    // other quality can be found. It is written after start-up, so the program must read it when
    // the stream fails.
    program.dir.write("kantovar.def",
                      "[R\xE1"
                      "dio \xC8"
                      "as]\r\nType=Zpr\xE1vy\r\nCount=2\r\nQuality_1=128\r\nURL_1="
                          + scrambleText("http://127.0.0.1:8000/cas", kScrambleKey) + "\r\nQuality_2=64\r\nURL_2="
                          + scrambleText("http://127.0.0.1:8000/cas64", kScrambleKey) + "\r\n");
    // Only the 128 kbps address fails; the 64 kbps one opens.
    program.player.failingUrls = {"http://127.0.0.1:8000/cas"};
    // Kept for comparison at the end: playing another quality must not rewrite the settings file.
    const QByteArray settings = program.dir.read("kantovar.ini");
    program.mpris.play();
    // Taken before the switch of quality, to show later that the switch counts as a new track.
    const QString firstId = program.trackId();
    ASSERT_TRUE(program.advanceUntil([&program] {
        return program.text(Control::StatusLabel) == "Kvalita 128 kbps nedostupná, hraje 64 kbps";
    })) << program.text(Control::StatusLabel).toStdString();
    // The chosen address is tried three times before the other quality gets its turn.
    EXPECT_EQ(program.player.urls,
              (QStringList{"http://127.0.0.1:8000/cas", "http://127.0.0.1:8000/cas", "http://127.0.0.1:8000/cas",
                           "http://127.0.0.1:8000/cas64"}));
    EXPECT_EQ(program.http.requests.size(), 1) << "one station start, one report";
    EXPECT_EQ(program.window().trayHint(), "Zelvio\nPřehrávám: Rádio Čas\nKvalita: 64 kbps");
    EXPECT_EQ(program.mpris.playbackStatus(), "Playing");
    EXPECT_EQ(program.mpris.metadata().value("xesam:comment").toStringList(), QStringList{"64 kbps"});
    // The station's name has not changed and no title has come, so the id must depend on the
    // quality as well.
    EXPECT_NE(program.trackId(), firstId);
    // Looks for the Metadata change among others, since the start has also announced its status.
    EXPECT_TRUE(program.announced().contains(QStringList{"Metadata"}));
    EXPECT_EQ(program.dir.read("kantovar.ini"), settings) << "the chosen quality stays the last station";

    // Stopped, the controls offer the chosen quality again, and a new start tries it first.
    program.mpris.stop();
    EXPECT_EQ(program.mpris.metadata().value("xesam:comment").toStringList(), QStringList{"128 kbps"});
    program.player.failingUrls.clear();
    program.mpris.play();
    EXPECT_EQ(program.player.urls.last(), "http://127.0.0.1:8000/cas");
    EXPECT_EQ(program.mpris.metadata().value("xesam:comment").toStringList(), QStringList{"128 kbps"});
}

TEST(Mpris, NextAndPreviousStepThroughTheCatalogueWithTheChosenQualities)
{
    // The last station: Rádio Čas at 128 kbps, its second quality.
    Program program(
        kLastStation,
        catalogueStation("Zet", {{"32", "http://127.0.0.1:8000/zet"}})
            + catalogueStation("R\xE1"
                               "dio \xC8"
                               "as",
                               {{"64", "http://127.0.0.1:8000/cas64"}, {"128", "http://127.0.0.1:8000/cas"}})
            + catalogueStation("Beta", {{"96", "http://127.0.0.1:8000/beta"}}));
    // The steps below go in order of name, not of the file: the file lists Zet, Rádio Čas, Beta,
    // but the round is Beta, Rádio Čas, Zet. Next from Rádio Čas is therefore Zet, and next from
    // Zet goes round to Beta.
    ASSERT_TRUE(program.mpris.canStepStations());
    // Joins the artist and comment fields into one text to compare, such as "Zet 32 kbps". The
    // artist holds the station's name even when the stream has a title of its own.
    const auto station = [&program] {
        const QVariantMap metadata = program.mpris.metadata();
        return metadata.value("xesam:artist").toStringList().join(',') + " "
            + metadata.value("xesam:comment").toStringList().join(',');
    };
    const auto next = [&program] { program.mpris.next(); };
    const auto previous = [&program] { program.mpris.previous(); };
    // The tray's actions are mixed in with the media requests to show that both move through the
    // same round from the same place.
    const auto trayNext = [&program] { program.window().trayMenu().findChild<QAction*>("Dalsiradio1")->trigger(); };
    const auto trayPrevious = [&program] {
        program.window().trayMenu().findChild<QAction*>("Predchoziradio1")->trigger();
    };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        QString plays;
        QByteArray url;
    };
    // Starts from Rádio Čas, which is the last station but is not playing. In the third row the
    // station has two qualities, and the step must take 128 kbps from the settings rather than the
    // first one listed, 64.
    const Step steps[] = {
        {"next", next, "Zet 32 kbps", "zet"},
        {"next round the end", next, "Beta 96 kbps", "beta"},
        {"the quality the settings file remembers", trayNext, "Rádio Čas 128 kbps", "cas"},
        {"previous", previous, "Beta 96 kbps", "beta"},
        {"previous round the start", trayPrevious, "Zet 32 kbps", "zet"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const QByteArray url = "http://127.0.0.1:8000/" + step.url;
        EXPECT_EQ(program.player.urls.last(), url);
        EXPECT_EQ(program.mpris.playbackStatus(), "Playing");
        EXPECT_EQ(station(), step.plays);
        const QList<QStringList> announced = program.announced();
        // Only asks that Metadata be among the changes: the first step also turns Stopped into
        // Playing, while the later ones start from a playing station.
        EXPECT_TRUE(std::any_of(announced.begin(), announced.end(),
                                [](const QStringList& names) { return names.contains("Metadata"); }));
        // The last station, as a choice in the dialog stores it.
        SettingsFile settings(settingsPath(program.dir.path()));
        // The settings hold the address scrambled. Scrambling it again with the same key gives the
        // plain text back, so scrambleText serves for both directions.
        EXPECT_EQ(scrambleText(settings.lastStationAddress(), kScrambleKey), url);
        // The settings give Windows-1250 bytes, which must be decoded before they can match the
        // text the controls show.
        EXPECT_EQ(fromCp1250(settings.lastStationName() + ' ' + settings.lastStationQuality()), step.plays);
        EXPECT_EQ(settings.lastStationType(), "Pop");
    }
    // Nothing played at start-up, so five steps must make exactly five starts.
    EXPECT_EQ(program.player.urls.size(), std::size(steps));
    EXPECT_EQ(program.http.requests.size(), std::size(steps)) << "each start reported as a chosen one";

    // A quality chosen in the dialog is the one the steps come back to.
    whileModal([&program] { program.controller.chooseAndPlay(); },
               [](QWidget& dialog) {
                   // Rows count from 0 and are in the same order by name, so row 1 is Rádio Čas.
                   child<QListWidget>(dialog, "LBRadios")->setCurrentRow(1);
                   // The first quality listed, 64 kbps, which differs from the 128 the steps used
                   // so far.
                   child<QComboBox>(dialog, "CBQuality")->setCurrentIndex(0);
                   child<QAbstractButton>(dialog, "PlayButton")->click();
               });
    ASSERT_EQ(station(), "Rádio Čas 64 kbps");
    // To Zet and back: the return must find 64 kbps, not the 128 that the program started with.
    program.mpris.next();
    program.mpris.previous();
    EXPECT_EQ(station(), "Rádio Čas 64 kbps");
}

TEST(Mpris, StepsAreOfferedWithMoreThanOneStationAndAnnouncedWhenTheDialogChangedTheCatalogue)
{
    const QByteArray one = catalogueStation("Beta", {{"96", "http://127.0.0.1:8000/beta"}});
    Program program(kLastStation, one);
    // Swaps the catalogue file while the dialog is open and then leaves by Storno. Cancelling
    // chooses no station, but the changed catalogue remains, so the controls have to look at it
    // again.
    const auto closeSelection = [&program](const QByteArray& catalogue) {
        whileModal([&program] { program.controller.chooseAndPlay(); },
                   [&program, &catalogue](QWidget& dialog) {
                       program.dir.write("kantovar.def", catalogue); // as an add or a delete in the dialog
                       child<QAbstractButton>(dialog, "StornoButton")->click();
                   });
    };
    EXPECT_FALSE(program.mpris.canStepStations());
    closeSelection(one);
    EXPECT_EQ(program.announced(), QList<QStringList>{}) << "the same catalogue, nothing to announce";
    // Requests can arrive even though stepping is not offered, so they must do nothing by
    // themselves.
    program.mpris.next();
    program.mpris.previous();
    EXPECT_TRUE(program.player.urls.isEmpty()) << "no steps with one station";

    closeSelection(one + catalogueStation("Zet", {{"32", "http://127.0.0.1:8000/zet"}}));
    EXPECT_TRUE(program.mpris.canStepStations());
    // Both properties come in one change. The spy is read directly here because announced() gives
    // only the names and the values matter too.
    ASSERT_EQ(program.changes.size(), 1);
    EXPECT_EQ(program.changes.at(0).at(0).toMap(), (QVariantMap{{"CanGoNext", true}, {"CanGoPrevious", true}}));
    // Needed so that entry 0 below is the change back to one station.
    program.changes.clear();
    closeSelection(one);
    EXPECT_FALSE(program.mpris.canStepStations());
    ASSERT_EQ(program.changes.size(), 1);
    EXPECT_EQ(program.changes.at(0).at(0).toMap(), (QVariantMap{{"CanGoNext", false}, {"CanGoPrevious", false}}));
}

TEST(Mpris, NoMetadataWithoutAnyStation)
{
    Program program("");
    // The map is empty altogether, not filled with empty texts.
    EXPECT_TRUE(program.mpris.metadata().isEmpty());
    EXPECT_EQ(program.mpris.playbackStatus(), "Stopped");
}

TEST(Mpris, VolumeGoesTheKnobsWayAndIsRemembered)
{
    struct Case
    {
        double requested;
        int level;
    };
    // A request from 0.0 to 1.0 becomes a whole level from 0 to 100. 0.555 is 55.5 and rounds to
    // 56, where cutting off would give 55; -0.5 and 1.7 are pulled back to the nearest end.
    const Case cases[] = {{0.3, 30}, {0.0, 0}, {1.0, 100}, {0.555, 56}, {-0.5, 0}, {1.7, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        // Starts from 40 again for each row. No row asks for 40, so each one is a real change and
        // must be announced once.
        Program program;
        EXPECT_DOUBLE_EQ(program.mpris.volume(), 0.4);
        program.mpris.setVolume(c.requested);
        EXPECT_EQ(program.player.volume, c.level);
        EXPECT_EQ(program.window().control(Control::VolumeKnob).toolTip(), QString::number(c.level));
        EXPECT_TRUE(program.dir.read("kantovar.ini").contains("LastVolume=" + QByteArray::number(c.level) + "\r\n"));
        // Read back from the stored level: after a request for 0.555 the volume is 0.56.
        EXPECT_DOUBLE_EQ(program.mpris.volume(), c.level / 100.0);
        EXPECT_EQ(program.announced(), QList<QStringList>{{"Volume"}});
    }
    Program program;
    // NaN is neither below 0 nor above 1, so limiting the range does not catch it. It has to be
    // ignored, with the volume left at 40 and nothing announced.
    program.mpris.setVolume(std::nan(""));
    EXPECT_EQ(program.controller.volume(), 40);
    EXPECT_EQ(program.announced(), QList<QStringList>{});
    // A change made inside the program must reach the desktop as well, with the level 70 sent as
    // 0.7.
    program.controller.setVolume(70); // from the tray menu
    ASSERT_EQ(program.changes.size(), 1);
    EXPECT_EQ(program.changes.at(0).at(0).toMap(), (QVariantMap{{"Volume", 0.7}}));
}

TEST(Mpris, RaiseBringsTheWindowBack)
{
    Program program;
    program.window().minimize(); // no notification area here: minimized in the taskbar
    ASSERT_TRUE(program.window().isMinimized());
    program.mpris.raise();
    EXPECT_FALSE(program.window().isMinimized());
    EXPECT_TRUE(program.window().isVisible());
}

TEST(Mpris, QuitClosesAsTheCloseButtonDoes)
{
    // Something has to be playing, or the check below that quitting closes the player would prove
    // nothing.
    Program program("AutoRunRadio=1\r\n" + kLastStation);
    QSignalSpy closed(&program.window(), &MainWindow::closed);
    program.mpris.quit();
    EXPECT_TRUE(closed.isEmpty()); // the caller gets its answer first
    // Runs the event loop for up to three seconds, which is where the postponed close happens.
    ASSERT_TRUE(closed.wait(3000));
    EXPECT_FALSE(program.window().isVisible());
    EXPECT_EQ(program.player.state, PlayState::Closed);
    EXPECT_EQ(program.mpris.playbackStatus(), "Stopped");
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("[KantovarForm]\r\n")); // the placement, as on a close
}

} // namespace
