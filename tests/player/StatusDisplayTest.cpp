/*
 * Checks the display that turns a shared MainState and the player's fields into the texts of the
 * view. TimerTimer() is one tick of the alternating names and the tray hint, and
 * LengthTimerTimer() writes the elapsed time. The place in the cycle is kept in state.DisplayTick,
 * so a test can read it or set it beforehand.
 */
#include "player/StatusDisplay.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStatusView.h"

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

struct StatusDisplayFixture : ::testing::Test
{
    StatusDisplayFixture()
    {
        state.StateWord = "Přehrávám";
        state.StationName = "Radio \xC8" "esko";
        state.StationQuality = "128 kbps";
        state.StationType = "Zpravodajsk\xE9";
        player.state = 3;
        player.statusText = "Přehrávání";
        player.playlist = "Stream";
        player.media = "Píseň";
    }

    MainState state;
    FakeMediaPlayer player;
    FakeStatusView view;
    FakeClock clock;
    // Works on the state above rather than on a copy: tests change its fields between ticks and
    // read the counter back.
    StatusDisplay display{state, player, view, clock};
};

TEST_F(StatusDisplayFixture, AlternatesBetweenThePlayersNamesAndTheStationInACycleOfThirteenTicks)
{
    for (int tick = 1; tick <= 14; ++tick) {
        SCOPED_TRACE(tick);
        display.TimerTimer();
        const bool phaseA = tick < 6 || tick == 14;
        EXPECT_EQ(view.caption, phaseA ? "Zelvio" : "Radio Česko");
        EXPECT_EQ(view.top, phaseA ? "Přehrávám: Stream" : "Přehrávám: Zpravodajské");
        EXPECT_EQ(view.info, phaseA ? "Info: Stream" : "Info: Píseň");
        EXPECT_EQ(view.status, "Přehrávání");
        EXPECT_EQ(view.trayHint, "Zelvio\nPřehrávám: Radio Česko\nKvalita: 128 kbps");
    }
    // Fourteen ticks leave the counter at 1, so it starts over after thirteen.
    EXPECT_EQ(state.DisplayTick, 1);
}

TEST_F(StatusDisplayFixture, PausesWhileNothingIsOpenAndGoesOnWhereItStopped)
{
    for (int tick = 0; tick < 7; ++tick)
        display.TimerTimer();
    // In state 0 a tick neither counts nor writes, so the counter stays at 7 and the blanked view
    // stays empty. State 1 is enough for it to go on at 8, still in the station's phase.
    player.state = 0;
    view = FakeStatusView{};
    display.TimerTimer();
    display.TimerTimer();
    EXPECT_EQ(state.DisplayTick, 7);
    EXPECT_EQ(view.top, "");
    player.state = 1;
    display.TimerTimer();
    EXPECT_EQ(state.DisplayTick, 8);
    EXPECT_EQ(view.info, "Info: Píseň");
}

TEST_F(StatusDisplayFixture, AStationWithoutATypeShowsThePlaylistNameInBothPhases)
{
    state.StationType.clear();
    // The next tick makes this 8, which is in the station's phase, without ticking through the
    // first one.
    state.DisplayTick = 7;
    display.TimerTimer();
    EXPECT_EQ(view.top, "Přehrávám: Stream");
}

TEST_F(StatusDisplayFixture, TheTrayKeepsItsHintWhenTheNewOneIsTooLong)
{
    view.trayHint = "Zelvio\n====\nZastaveno";
    state.StationName = QByteArray(28, 'x'); // with the fixed parts and "128 kbps": 64 characters
    display.TimerTimer();
    EXPECT_EQ(view.trayHint, "Zelvio\n====\nZastaveno");
    // The state holds the new hint even though the view kept the old one.
    EXPECT_EQ(state.TrayHint.size(), 64);
    // One character less gives 63, the longest hint that reaches the view.
    state.StationName.chop(1);
    display.TimerTimer();
    EXPECT_EQ(view.trayHint, state.TrayHint);
}

TEST_F(StatusDisplayFixture, ShowsTheElapsedTimeOnlyWhilePlaying)
{
    // With the start at 0, the clock reading is itself the elapsed time.
    state.PlayStartTime = 0;
    state.Stopped = false;
    const std::pair<qint64, const char*> cases[] = {
        {(5 * 60 + 9) * 1000 + 400, "0:05:09"},
        {(25 * 3600 + 2) * 1000, "1:00:02"}, // whole days are dropped
    };
    for (const auto& [elapsed, text] : cases) {
        clock.steady = elapsed;
        display.LengthTimerTimer();
        EXPECT_EQ(view.time, text);
    }
    // The last time stays on the view; had it gone on counting, three seconds more would read
    // 1:00:05.
    state.Stopped = true;
    clock.steady += 3000;
    display.LengthTimerTimer();
    EXPECT_EQ(view.time, "1:00:02");
}

} // namespace
