/*
 * Checks what the status timer puts on the view: the caption, the name lines, the status, the tray
 * hint and the elapsed time. A test calls cycle.tick() by hand where the program's timer would,
 * then reads the fake view. Time stands still unless a test adds to clock.steady. What a tick
 * writes follows from the player's fields, the station last given to playback and a running
 * switch-off timer, which a test may change between ticks.
 */
#include "player/StatusCycle.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStatusView.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

struct StatusCycleFixture : ::testing::Test
{
    StatusCycleFixture()
    {
        // The literal is split because a hex escape takes every hex digit after it, so \xC8 would
        // swallow the e that follows. The bytes are in a Czech code page and reach the view as Č
        // and é.
        playback.play({"Radio \xC8"
                       "esko",
                       "128 kbps", "Zpravodajsk\xE9", "http://radio/stream"});
        player.statusText = "Přehrávání";
        player.playlist = "Stream";
        player.media = "Píseň";
    }

    // Ticks until the status shows the given phase: A names what the player has open, B the station.
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            cycle.tick();
    }
    // Tells the phase of the last tick that wrote the caption, so tick before asking.
    [[nodiscard]] bool inPhaseB() const { return view.caption != "Zelvio"; }

    FakeMediaPlayer player;
    FakeStatusView view;
    FakeClock clock;
    // Members are built in this order and destroyed in reverse, so the fakes outlive the objects
    // that refer to them.
    Playback playback{player, view, clock};
    SwitchOffTimer switchOff{player, clock, [] { return 50; }, [] {}};
    StatusCycle cycle{playback, player, view, clock, switchOff};
};

TEST_F(StatusCycleFixture, AlternatesBetweenThePlayersNamesAndTheStationInACycleOfThirteenTicks)
{
    for (int tick = 1; tick <= 14; ++tick) {
        SCOPED_TRACE(tick);
        cycle.tick();
        // Ticks 1 to 5 are phase A and 6 to 13 phase B; tick 14 opens the next cycle.
        const bool phaseA = tick < 6 || tick == 14;
        EXPECT_EQ(view.caption, phaseA ? "Zelvio" : "Radio Česko");
        EXPECT_EQ(view.top, phaseA ? "Přehrávám: Stream" : "Přehrávám: Zpravodajské");
        EXPECT_EQ(view.info, phaseA ? "Info: Stream" : "Info: Píseň");
        EXPECT_EQ(view.status, "Přehrávání");
        EXPECT_EQ(view.trayHint, "Zelvio\nPřehrávám: Radio Česko\nKvalita: 128 kbps");
    }
}

TEST_F(StatusCycleFixture, PausesWhileNothingIsOpenAndGoesOnWhereItStopped)
{
    ticks(5);
    EXPECT_FALSE(inPhaseB());
    player.state = PlayState::Closed;
    // Blanks the same object the cycle writes to, so text found in it comes from a later tick.
    view = FakeStatusView{};
    ticks(2);
    EXPECT_EQ(view.top, "");
    player.state = PlayState::Failed;
    cycle.tick(); // the sixth counted tick
    EXPECT_TRUE(inPhaseB());
    EXPECT_EQ(view.info, "Info: Píseň");
}

TEST_F(StatusCycleFixture, AStationWithoutATypeShowsThePlaylistNameInBothPhases)
{
    playback.play({"Radio", "128 kbps", "", "http://radio/stream"});
    ticks(7);
    EXPECT_TRUE(inPhaseB());
    EXPECT_EQ(view.top, "Přehrávám: Stream");
}

TEST_F(StatusCycleFixture, TheTrayHintNamesTheStationAndQualityWhateverItsLength)
{
    // The tray itself refuses a hint of 64 characters or more (tested with the tray); the cycle offers it.
    playback.play({QByteArray(28, 'x'), "128 kbps", "", "http://radio/stream"});
    cycle.tick();
    // 18 characters before the name, 28 of name and 18 for the quality's line make 64.
    EXPECT_EQ(view.trayHint.size(), 64);
    EXPECT_TRUE(view.trayHint.startsWith("Zelvio\nPřehrávám: xxxx"));
}

// The time left takes the quality's line, and the hint stays within what the tray takes, however long the name.
TEST_F(StatusCycleFixture, WhileASwitchOffTimerRunsTheTrayHintShowsTheTimeLeftAndFitsTheTray)
{
    switchOff.start(15);
    // 18 characters long, so a name of 27 gives 18 + 27 + 18 = 63. A name of 28 becomes 26
    // characters and an ellipsis, which is 27 again.
    const QString timeLine = "\nVypnutí za 15 min";
    const QString room(27, 'x'); // 63 characters in all
    const struct
    {
        QByteArray name;
        QString hint;
    } cases[] = {
        {"Radio \xC8"
         "esko",
         "Zelvio\nPřehrávám: Radio Česko" + timeLine},
        {room.toLatin1(), "Zelvio\nPřehrávám: " + room + timeLine},
        {room.toLatin1() + "y", "Zelvio\nPřehrávám: " + room.left(26) + "…" + timeLine},
        {QByteArray(200, 'x'), "Zelvio\nPřehrávám: " + room.left(26) + "…" + timeLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A change of station leaves the timer running, and the clock does not move, so each hint
        // says 15 min.
        playback.play({c.name, "128 kbps", "", "http://radio/stream"});
        cycle.tick();
        EXPECT_EQ(view.trayHint, c.hint);
        EXPECT_LT(view.trayHint.size(), kTrayHintLimit);
    }
    switchOff.cancel();
    cycle.tick();
    EXPECT_EQ(view.trayHint, "Zelvio\nPřehrávám: " + QString(200, 'x') + "\nKvalita: 128 kbps");
}

// Each hint that changes goes out on the bus to the desktop: a new one once a minute, not at every tick.
TEST_F(StatusCycleFixture, TheTimeLeftInTheTrayHintChangesOnceAMinute)
{
    switchOff.start(15);
    QStringList hints;
    // Two minutes of 120 ticks, plus one: the clock moves after each tick, so the last one runs
    // with exactly two minutes gone.
    for (int tick = 0; tick < 2 * 120 + 1; ++tick) {
        cycle.tick();
        if (hints.isEmpty() || hints.last() != view.trayHint)
            hints << view.trayHint;
        clock.steady += StatusCycle::kTickInterval.count();
    }
    const QString head = "Zelvio\nPřehrávám: Radio Česko\nVypnutí za ";
    EXPECT_EQ(hints, (QStringList{head + "15 min", head + "14 min", head + "13 min"}));
}

TEST_F(StatusCycleFixture, ShowsTheElapsedTimeOnlyWhilePlaying)
{
    // The constructor's play() ran at this clock reading, so the elapsed time counts from here.
    const qint64 start = clock.steady;
    const std::pair<qint64, const char*> cases[] = {
        {(5 * 60 + 9) * 1000 + 400, "0:05:09"}, {(25 * 3600 + 2) * 1000, "1:00:02"}, // whole days are dropped
    };
    for (const auto& [elapsed, text] : cases) {
        clock.steady = start + elapsed;
        cycle.showElapsed();
        EXPECT_EQ(view.time, text);
    }
    playback.stop();
    // Set after stop(), so that only showElapsed() could replace it; a time still counted would
    // read 1:00:05.
    view.time = "untouched";
    clock.steady += 3000;
    cycle.showElapsed();
    EXPECT_EQ(view.time, "untouched");
}

} // namespace
