#include "player/QualityFallback.h"
#include "player/StatusCycle.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStatusView.h"
#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

Station quality(const char* name, const char* url)
{
    return {"R\xE1"
            "dio",
            name, "Pop", url};
}

const Station k128 = quality("128 kbps", "http://r/128");
const Station k64 = quality("64 kbps", "http://r/64");
const Station k32 = quality("32 kbps", "http://r/32");

// The fallback as the program drives it: on every tick of the status timer, before the status display. The fake
// player plays whatever it is given, except the addresses in its failingUrls.
struct Fallback : ::testing::Test
{
    void start(const Station& station = k128)
    {
        playback.play(station);
        fallback.begin();
        noteStarts();
    }

    // Ticks as the status timer does for the given time, noting each address the player is given with the time
    // since the test began, and counting how often another quality took over.
    void run(int milliseconds)
    {
        const auto tick = int(StatusCycle::kTickInterval.count());
        for (int elapsed = 0; elapsed < milliseconds; elapsed += tick) {
            clock.steady += tick;
            takeovers += fallback.tick() ? 1 : 0;
            cycle.tick();
            noteStarts();
        }
    }

    void noteStarts()
    {
        while (starts.size() < player.urls.size())
            starts << QString::number(clock.steady - begun) + QLatin1Char(' ') + player.urls[starts.size()];
    }

    // The player's own reopens of the address that played: all failing, then `failed` of them.
    void reopenFailing(int failed)
    {
        player.state = PlayState::Reconnecting;
        player.reopensFailed = failed;
    }

    FakeMediaPlayer player;
    FakeStatusView view;
    FakeClock clock;
    const qint64 begun = clock.steady;
    Playback playback{player, view, clock};
    std::vector<Station> catalogue{k128, k64, k32};
    QList<QByteArray> catalogueAskedFor;
    QualityFallback fallback{playback, player, clock, [this](const Station& chosen) {
                                 catalogueAskedFor << chosen.quality;
                                 return catalogue;
                             }};
    SwitchOffTimer switchOff{player, clock, [] { return 100; }, [] {}};
    StatusCycle cycle{playback, player, view, clock, switchOff};
    QStringList starts;
    int takeovers = 0;
};

TEST_F(Fallback, AChosenQualityThatNeverStartsIsTriedThreeTimesThenTheNextPlays)
{
    player.failingUrls = {"http://r/128"};
    player.statusText = "Chyba: server je nedostupný";
    start();
    run(10000);
    // Started again after one second, then after two; the third failure gives way.
    EXPECT_EQ(starts, (QStringList{"0 http://r/128", "1500 http://r/128", "4000 http://r/128", "4500 http://r/64"}));
    EXPECT_EQ(takeovers, 1);
    EXPECT_EQ(catalogueAskedFor, QList<QByteArray>{"128 kbps"}) << "read once, when the chosen quality first failed";
    EXPECT_EQ(playback.station(), k64);
    EXPECT_EQ(playback.chosen(), k128);
    EXPECT_FALSE(playback.stopped());
    EXPECT_EQ(view.status, "Kvalita 128 kbps nedostupná, hraje 64 kbps");
    EXPECT_EQ(view.trayHint, "Zelvio\nPřehrávám: Rádio\nKvalita: 64 kbps");
}

TEST_F(Fallback, TheNoticeShowsOnlyWhileTheStandInPlays)
{
    player.failingUrls = {"http://r/128"};
    start();
    run(4500);
    ASSERT_EQ(playback.station(), k64);
    const std::pair<PlayState, const char*> cases[] = {
        {PlayState::Connecting, "Připojování ..."},
        {PlayState::Buffering, "Načítání do vyrovnávací paměti: 40 %"},
        {PlayState::Playing, "Kvalita 128 kbps nedostupná, hraje 64 kbps"},
    };
    for (const auto& [state, status] : cases) {
        player.state = state;
        player.statusText = status;
        run(500);
        EXPECT_EQ(view.status, status) << int(state);
    }
}

TEST_F(Fallback, APlayedQualityGivesWayAfterThreeReopensFailInARow)
{
    start();
    run(1000);
    reopenFailing(0);
    run(5000);
    reopenFailing(2);
    run(5000);
    EXPECT_EQ(starts, QStringList{"0 http://r/128"}) << "the player reopens by itself meanwhile";
    EXPECT_EQ(catalogueAskedFor.size(), 1);

    // It plays again: its next drop counts from nothing.
    player.state = PlayState::Playing;
    player.reopensFailed = 0;
    run(500);
    reopenFailing(2);
    run(5000);
    EXPECT_EQ(starts.size(), 1);
    reopenFailing(3);
    run(500);
    EXPECT_EQ(starts.last(), "17000 http://r/64");
    EXPECT_EQ(takeovers, 1);
    EXPECT_EQ(view.status, "Kvalita 128 kbps nedostupná, hraje 64 kbps");
}

TEST_F(Fallback, AReopenThePlayerGivesUpIsOneFailureAndTheQualityIsStartedAgain)
{
    start();
    run(1000);
    reopenFailing(1);
    run(500);
    player.state = PlayState::Failed; // the second reopen met a certificate fault: the player gives up
    player.reopensFailed = 2;
    run(2500);
    // Two failures in a row: started again after two seconds.
    EXPECT_EQ(starts, (QStringList{"0 http://r/128", "4000 http://r/128"}));
    EXPECT_EQ(takeovers, 0);
}

TEST_F(Fallback, AStationWithOneQualityIsLeftToThePlayer)
{
    catalogue = {k128};
    start();
    run(2000);
    EXPECT_TRUE(catalogueAskedFor.isEmpty()) << "nothing is read while the station plays";
    reopenFailing(12);
    run(60000);
    player.state = PlayState::Failed;
    player.statusText = "Chyba: certifikát serveru není platný";
    run(60000);
    EXPECT_EQ(starts, QStringList{"0 http://r/128"});
    EXPECT_EQ(view.status, "Chyba: certifikát serveru není platný");
    EXPECT_EQ(playback.station(), k128);

    // A start that fails is not tried again either.
    player.failingUrls = {"http://r/128"};
    start();
    run(60000);
    EXPECT_EQ(starts.size(), 2);
}

TEST_F(Fallback, WhenNothingHasPlayedItStopsOnTheLastErrorOnceEveryQualityFailed)
{
    player.failingUrls = {"http://r/128", "http://r/64", "http://r/32"};
    player.statusText = "Chyba: server je nedostupný";
    catalogue = {k64, k32, k128};
    start(k64);
    run(10 * 60000);
    EXPECT_EQ(
        starts,
        (QStringList{"0 http://r/64", "1500 http://r/64", "4000 http://r/64", "4500 http://r/32", "6000 http://r/32",
                     "8500 http://r/32", "9000 http://r/128", "10500 http://r/128", "13000 http://r/128"}));
    EXPECT_EQ(takeovers, 2);
    EXPECT_EQ(playback.station(), k128);
    EXPECT_FALSE(playback.stopped());
    EXPECT_EQ(view.status, "Chyba: server je nedostupný");
}

TEST_F(Fallback, QualitiesThePlayerRefusesOutrightArePassedOver)
{
    player.failingUrls = {"http://r/128"};
    start();
    run(4000);
    player.refuseUrls = true; // as an address that is no network stream
    run(10 * 60000);
    EXPECT_EQ(starts,
              (QStringList{"0 http://r/128", "1500 http://r/128", "4000 http://r/128", "4500 http://r/64",
                           "4500 http://r/32"}));
    EXPECT_EQ(takeovers, 0);
    EXPECT_EQ(playback.station(), k128);
}

TEST_F(Fallback, WhenEveryQualityFailedAfterOnePlayedTheOneThatPlayedLastIsStartedAgainAndAgain)
{
    player.failingUrls = {"http://r/128", "http://r/32"};
    start();
    run(5000);
    ASSERT_EQ(starts.size(), 4);
    ASSERT_EQ(starts.last(), "4500 http://r/64");
    reopenFailing(3); // the stand-in drops and does not come back
    player.failingUrls << "http://r/64";
    run(5 * 60000);
    EXPECT_EQ(starts.mid(4, 7),
              (QStringList{"5500 http://r/32", "7000 http://r/32", "9500 http://r/32", "10000 http://r/128",
                           "11500 http://r/128", "14000 http://r/128", "14500 http://r/64"}));
    // Never round the qualities again: the one that played last, after pauses growing up to half a minute.
    QStringList pauses;
    for (qsizetype i = 11; i < starts.size(); ++i) {
        EXPECT_TRUE(starts[i].endsWith(" http://r/64")) << starts[i].toStdString();
        pauses << QString::number(starts[i].section(' ', 0, 0).toInt() - starts[i - 1].section(' ', 0, 0).toInt());
    }
    EXPECT_EQ(pauses.mid(0, 7), (QStringList{"1500", "2500", "4500", "8500", "16500", "30500", "30500"}));

    // It comes back, and a later drop goes round the others once more.
    player.failingUrls.clear();
    run(31000);
    EXPECT_EQ(view.status, "Kvalita 128 kbps nedostupná, hraje 64 kbps");
    reopenFailing(3);
    run(500);
    EXPECT_TRUE(starts.last().endsWith(" http://r/32"));
}

TEST_F(Fallback, AStopEndsTheTriesAndTheNextStartBeginsAfresh)
{
    player.failingUrls = {"http://r/128"};
    start();
    run(1000);
    playback.stop();
    run(60000);
    EXPECT_EQ(starts.size(), 1);

    catalogue = {k128, k32};
    start();
    run(5000);
    EXPECT_EQ(starts.mid(1),
              (QStringList{"61000 http://r/128", "62500 http://r/128", "65000 http://r/128", "65500 http://r/32"}));
    EXPECT_EQ(catalogueAskedFor.size(), 2) << "the catalogue is read again for each start";
}

} // namespace
