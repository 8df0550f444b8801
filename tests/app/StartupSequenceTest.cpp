/*
 * Runs the startup sequence by itself, without a window, against fakes that record what it asks
 * for. A test writes a settings file into a temporary folder, constructs Startup, which runs the
 * whole sequence at once, and then looks at the resulting state, the texts shown, the stage calls
 * in order and the file left behind.
 */
#include "app/StartupSequence.h"

#include "common/Scramble.h"

#include "support/Bytes.h"
#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeStatusView.h"
#include "support/TempDir.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Records the stages in order, with what mattered at the moment each ran.
class FakeStages final : public StartupStages
{
public:
    // Holds the state by reference because the sequence changes it after this object is built; a
    // copy would show the values from before the run.
    explicit FakeStages(const MainState& state)
        : m_state(state)
    {
    }
    void clearActiveLabel() override { calls << "clearActiveLabel"; }
    void hideTrayIcon() override { calls << "hideTrayIcon"; }
    void enablePlacementStore() override { calls << "enablePlacementStore"; }
    void applySkin(const QString& name) override { calls << "applySkin " + name; }
    void playUrl(const QByteArray& url) override
    {
        calls << "playUrl " + QString::fromLatin1(url);
        // Noted at the moment of the call, since the value left at the end could not tell whether
        // the flag was set before or after playing began.
        statsPendingWhenPlayed = m_state.StatsPending;
    }
    void showVolume() override { calls << "showVolume " + QString::number(m_state.Volume); }

    QStringList calls;
    bool statsPendingWhenPlayed = false;

private:
    const MainState& m_state;
};

struct Startup
{
    // The sequence runs in the constructor's body, when the members below are already built. The
    // state has to stay above the stages, which keep a reference to it.
    explicit Startup(const QString& programDir)
    {
        state.ProgramDir = programDir;
        runStartupSequence({state, chosen, component, view, stages, boxes, clock});
    }

    MainState state;
    ChosenStation chosen;
    TComponentForm component{std::make_unique<FakeMediaPlayer>()};
    FakeStatusView view;
    FakeStages stages{state};
    FakeMessageBoxes boxes;
    FakeClock clock;
};

TEST(StartupSequence, FirstStartWithoutSettingsFile)
{
    TempDir dir;
    Startup start(dir.path());

    // The skin's name is not in the file here, because applying the skin is merely recorded by the
    // fake stage.
    EXPECT_EQ(dir.read("kantovar.ini"), "[SETTINGS]\r\nLastLogin=12.3.2026 20:15:07\r\n");
    EXPECT_EQ(start.view.caption, "Zelvio");
    EXPECT_EQ(start.view.top, "Zastaveno: ");
    EXPECT_EQ(start.view.info, "Info: ");
    EXPECT_EQ(start.view.status, "Připraven ...");
    EXPECT_EQ(start.view.time, "0:00:00");
    EXPECT_EQ(start.view.trayHint, "Zelvio\n====\nZastaveno");
    EXPECT_TRUE(start.state.Stopped);
    EXPECT_TRUE(start.state.NotifyNewVersion);
    EXPECT_FALSE(start.state.AutoRunEnabled);
    EXPECT_FALSE(start.component.SlimMode);
    EXPECT_EQ(start.state.ScrambleKey, kScrambleKey);
    // The order matters as much as the calls. With no stored volume the sequence shows 50, and it
    // does so last.
    EXPECT_EQ(start.stages.calls, (QStringList{"clearActiveLabel", "hideTrayIcon", "enablePlacementStore",
                                               "applySkin default", "showVolume 50"}));
    EXPECT_TRUE(start.boxes.shown.isEmpty());
}

TEST(StartupSequence, ResumesTheLastStationOnlyWhenAskedAndKnown)
{
    const QByteArray url = "http://127.0.0.1:8000/radio.mp3";
    // The name is split after \xE1 because a hex escape takes in all hex digits that follow, and
    // the "d" of "dio" is one.
    const QByteArray stored = "LastRUrl=" + scrambleText(url, kScrambleKey)
        + "\r\nLastRQuality=128 kbps\r\nLastRName=R\xE1" "dio\r\nLastRMType=Pop\r\n";
    struct Case
    {
        const char* what;
        QByteArray settings;
        bool plays;
    };
    // Playing needs both the AutoRunRadio setting and a stored address; an empty LastRUrl counts
    // as no station.
    const Case cases[] = {
        {"asked and known", "AutoRunRadio=1\r\n" + stored, true},
        {"asked but no station stored", "AutoRunRadio=1\r\nLastRUrl=\r\n", false},
        {"known but not asked", "AutoRunRadio=0\r\n" + stored, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("kantovar.ini", "[SETTINGS]\r\n" + c.settings);
        Startup start(dir.path());
        EXPECT_EQ(start.stages.calls.contains("playUrl " + QString::fromLatin1(url)), c.plays);
        EXPECT_EQ(start.state.Stopped, !c.plays);
        EXPECT_EQ(start.state.StateWord, c.plays ? "Přehrávám" : "Zastaveno");
        EXPECT_EQ(start.state.StatsPending, c.plays);
        if (c.plays) {
            EXPECT_TRUE(start.stages.statsPendingWhenPlayed);
            EXPECT_EQ(start.state.PlayStartTime, start.clock.steady);
            EXPECT_EQ(start.state.StationName, "R\xE1" "dio");
            EXPECT_EQ(start.state.StationQuality, "128 kbps");
            EXPECT_EQ(start.state.StationType, "Pop");
            EXPECT_EQ(start.state.StationUrl, url);
        } else {
            EXPECT_EQ(start.state.StationName, "");
        }
        EXPECT_EQ(start.stages.calls.back(), "showVolume 50");
    }
}

TEST(StartupSequence, UnwritableProgramFolderWarnsOnceAndFallsBack)
{
    TempDir dir;
    Startup start(unwritableDir(dir));

    ASSERT_EQ(start.boxes.shown.size(), 1);
    EXPECT_EQ(start.boxes.shown[0], errorMessage("Nemohu otevřít soubor kantovar.ini (hlavní nastavení rádia)!"));
    EXPECT_EQ(start.boxes.shown[0].caption, "Chyba");
    EXPECT_EQ(start.component.CurrentSkin, "default");
    EXPECT_FALSE(start.component.SlimMode);
    EXPECT_FALSE(start.state.AutoRunEnabled);
    // A file that cannot be opened is not treated like a missing one: there the notice of new
    // versions is on and the volume is 50, here they are off and 0.
    EXPECT_FALSE(start.state.NotifyNewVersion);
    EXPECT_EQ(start.state.Volume, 0);
    // Skips the three calls that come before the skin. The exact rest also shows that nothing was
    // played.
    EXPECT_EQ(start.stages.calls.mid(3), (QStringList{"applySkin default", "showVolume 0"}));
}

TEST(StartupSequence, ReadsAMessyFileAndKeepsWhatItDidNotWrite)
{
    TempDir dir;
    // The file has a byte order mark, a lower-case section name, spaces around a key and its
    // value, bare LF line ends and a zero byte, at which an ordinary C string would end. The
    // volume is hexadecimal: 0x20 is read as 32.
    const QByteArray before = raw("\xEF\xBB\xBF; hand-edited\n[settings]\nSKIN = Tmav\xFD \nisslim=1\n\x00\xFF garbage\n"
                                  "LastVolume=0x20\nLastLogin=old\n")
        + QByteArray(100000, 'z') + "\n[Other]\nk=v";
    dir.write("kantovar.ini", before);
    Startup start(dir.path());

    EXPECT_EQ(start.component.CurrentSkin, "Tmavý");
    EXPECT_TRUE(start.component.SlimMode);
    EXPECT_EQ(start.state.Volume, 32);
    // Apart from the login time the file must come back byte for byte, including the garbage line,
    // the very long line and the missing line end after the last key.
    QByteArray expected = before;
    expected.replace("LastLogin=old", "LastLogin=12.3.2026 20:15:07");
    EXPECT_EQ(dir.read("kantovar.ini"), expected);
}

} // namespace
