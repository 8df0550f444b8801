#include "player/Playback.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStatusView.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Playback with a selection dialog that hands over `nextChoice` (empty: cancelled) and a log of what happened.
struct PlaybackFixture : ::testing::Test
{
    PlaybackFixture()
    {
        state.Stopped = true;
        state.StateWord = "Zastaveno";
    }

    void choose(const QByteArray& url)
    {
        nextChoice = url;
        playback.SBPlayClick();
    }

    MainState state;
    ChosenStation chosen;
    FakeMediaPlayer player;
    FakeStatusView view;
    FakeClock clock;
    QByteArray nextChoice;
    QStringList log;
    Playback playback{state, chosen, player, view, clock,
                      Playback::Hooks{[this] {
                                          chosen.ChosenUrl = nextChoice;
                                          state.StatsPending = !nextChoice.isEmpty();
                                      },
                                      [this] { log << "statistics before " + QString::number(player.urls.size()); }}};
};

TEST_F(PlaybackFixture, ChoosingAStationPlaysItAfterTheStatisticsRequest)
{
    clock.steady = 5000;
    choose("http://a/1");
    EXPECT_EQ(player.urls, QStringList{"http://a/1"});
    EXPECT_EQ(log, QStringList{"statistics before 0"});
    EXPECT_FALSE(state.Stopped);
    EXPECT_EQ(state.StateWord, "Přehrávám");
    EXPECT_EQ(state.PlayStartTime, 5000);
    EXPECT_FALSE(state.StatsPending);

    // Another station replaces it without a stop; the elapsed time starts again.
    clock.steady = 9000;
    choose("http://b/2");
    EXPECT_EQ(player.urls, (QStringList{"http://a/1", "http://b/2"}));
    EXPECT_EQ(player.closes, 0);
    EXPECT_EQ(log, (QStringList{"statistics before 0", "statistics before 1"}));
    EXPECT_EQ(state.PlayStartTime, 9000);
}

TEST_F(PlaybackFixture, CancellingTheDialogLeavesThePlayingStationAlone)
{
    choose("http://a/1");
    view.top = "Přehrávám: A";
    clock.steady += 60'000;
    choose({});
    EXPECT_EQ(player.urls.size(), 1);
    EXPECT_EQ(log.size(), 1);
    EXPECT_EQ(state.StateWord, "Přehrávám");
    EXPECT_EQ(state.PlayStartTime, 1'000'000);
    EXPECT_EQ(view.top, "Přehrávám: A");
}

TEST_F(PlaybackFixture, StopPutsTheIdleTextsBackAndKeepsTheStation)
{
    choose("http://a/1");
    state.StationName = "A";
    view.caption = "A";
    for (int round = 0; round < 2; ++round) { // a stop while stopped does the same again
        playback.SBStopClick();
        EXPECT_TRUE(state.Stopped);
        EXPECT_EQ(state.StateWord, "Zastaveno");
        EXPECT_EQ(player.playState(), 0);
        EXPECT_EQ(player.closes, round + 1);
        EXPECT_EQ(view.top, "Zastaveno: ");
        EXPECT_EQ(view.info, "Info: ");
        EXPECT_EQ(view.status, "Připraven ...");
        EXPECT_EQ(view.time, "0:00:00");
        EXPECT_EQ(view.trayHint, "Zelvio\n====\nZastaveno");
        EXPECT_EQ(view.caption, "A");
        EXPECT_EQ(state.StationName, "A");
    }
}

TEST_F(PlaybackFixture, AnAddressThePlayerRefusesLeadsToTheStoppedTexts)
{
    player.refuseUrls = true;
    view.status = "something";
    choose("file:///etc/passwd");
    EXPECT_TRUE(state.Stopped);
    EXPECT_EQ(player.closes, 1);
    EXPECT_EQ(view.top, "Zastaveno: ");
    EXPECT_EQ(view.status, "Připraven ...");
}

} // namespace
