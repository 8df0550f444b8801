/*
 * Drives Playback with a fake player, status view and clock, then reads from the fakes what it did
 * to them. The report callback makes the order of work visible: it notes how many addresses the
 * player has had so far and moves the clock on by a second.
 */
#include "player/Playback.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeStatusView.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Playback with a log of the reports it sends.
struct PlaybackFixture : ::testing::Test
{
    static Station station(const QByteArray& url) { return {"Name", "128 kbps", "Type", url}; }

    FakeMediaPlayer player;
    FakeStatusView view;
    FakeClock clock;
    QStringList log;
    // Declared last because it is built from player, view and clock, and members are initialised
    // in the order of their declaration.
    Playback playback{player, view, clock, [this](const Station& s) {
                          // A count of 0 for the first station means that the report went out
                          // before the player was given the address.
                          log << "report of " + QString::fromLatin1(s.url) + " before "
                                  + QString::number(player.urls.size());
                          clock.steady += 1000; // the report takes its time
                      }};
};

TEST_F(PlaybackFixture, PlayingAStationReportsItFirstThenStartsThePlayer)
{
    clock.steady = 5000;
    playback.play(station("http://a/1"));
    EXPECT_EQ(player.urls, QStringList{"http://a/1"});
    EXPECT_EQ(log, QStringList{"report of http://a/1 before 0"});
    EXPECT_FALSE(playback.stopped());
    EXPECT_EQ(playback.stateWord(), "Přehrávám");
    EXPECT_EQ(playback.startedAt(), 6000); // the time counts from after the report
    EXPECT_EQ(playback.station(), station("http://a/1"));

    // Another station replaces it without a stop; the elapsed time starts again.
    clock.steady = 9000;
    // The clock stands at 9000 and the report adds 1000, hence a start at 10000. The player's own
    // switch to the new address is enough, so closes stays 0.
    playback.play(station("http://b/2"));
    EXPECT_EQ(player.urls, (QStringList{"http://a/1", "http://b/2"}));
    EXPECT_EQ(player.closes, 0);
    EXPECT_EQ(log.size(), 2);
    EXPECT_EQ(playback.startedAt(), 10000);
}

TEST_F(PlaybackFixture, StopPutsTheIdleTextsBackAndKeepsTheStation)
{
    playback.play(station("http://a/1"));
    // Set by hand to show that stop() leaves the caption alone while it rewrites the other texts.
    view.caption = "A";
    for (int round = 0; round < 2; ++round) { // a stop while stopped does the same again
        playback.stop();
        EXPECT_TRUE(playback.stopped());
        EXPECT_EQ(playback.stateWord(), "Zastaveno");
        EXPECT_EQ(player.playState(), PlayState::Closed);
        // Grows in the second round too: stop() closes the player even if it is closed already.
        EXPECT_EQ(player.closes, round + 1);
        EXPECT_EQ(view.top, "Zastaveno: ");
        EXPECT_EQ(view.info, "Info: ");
        EXPECT_EQ(view.status, "Připraven ...");
        EXPECT_EQ(view.time, "0:00:00");
        EXPECT_EQ(view.trayHint, "Zelvio\n====\nZastaveno");
        EXPECT_EQ(view.caption, "A");
        EXPECT_EQ(playback.station(), station("http://a/1"));
    }
}

TEST_F(PlaybackFixture, AnAddressThePlayerRefusesLeadsToTheStoppedTexts)
{
    // refusalText keeps its default here, and the status line ends with the idle text in place of
    // "something".
    player.refuseUrls = true;
    view.status = "something";
    playback.play(station("file:///etc/passwd"));
    EXPECT_TRUE(playback.stopped());
    EXPECT_EQ(playback.stateWord(), "Zastaveno");
    EXPECT_EQ(player.closes, 1);
    EXPECT_EQ(view.top, "Zastaveno: ");
    EXPECT_EQ(view.status, "Připraven ...");
}

TEST_F(PlaybackFixture, APlayerThatCannotStartSaysWhyInTheStatusLine)
{
    player.refuseUrls = true;
    // With a reason given, the status line must end with that reason while the other texts go
    // idle. Writing the idle status after the reason would lose it.
    player.refusalText = "Chyba: knihovna libmpv.so.2 chybí";
    playback.play(station("http://a/1"));
    EXPECT_TRUE(playback.stopped());
    EXPECT_EQ(player.closes, 1);
    EXPECT_EQ(view.top, "Zastaveno: ");
    EXPECT_EQ(view.status, "Chyba: knihovna libmpv.so.2 chybí");
}

} // namespace
