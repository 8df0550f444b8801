// What the program does around the computer's sleep and the network's return, with the system bus faked.
#include "app/SleepKeeper.h"
#include "app/mpris/MprisControl.h"
#include "common/Scramble.h"

#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QAbstractButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <set>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QString kStream = QStringLiteral("http://127.0.0.1:8000/cas");

// Which locks the program holds; the test says what logind and NetworkManager say.
class FakeSystemBus final : public SystemBus
{
public:
    // A set keeps one entry per lock, so taking a lock twice and releasing one that is not held
    // make no difference. The tests compare which locks are held, not how often the keeper asked.
    void holdLock(SleepLock lock, bool hold) override
    {
        if (hold)
            held.insert(lock);
        else
            held.erase(lock);
    }

    std::set<SleepLock> held;
};

using Locks = std::set<SleepLock>;

// The program over the test skin with a last station, and the keeper on the fake bus; the player lets go of a
// closed stream as soon as the test says.
struct Program : TestProgram
{
    // The settings are appended to the [SETTINGS] section after the last station, so they must be
    // whole lines that end in CRLF, such as "InhibitSleep=1\r\n". Everything is written before
    // start(), which reads it.
    explicit Program(const QByteArray& settings = {})
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        // The address is stored scrambled with the program's own key, so that reading it back
        // gives kStream again.
        dir.write("kantovar.ini",
                  "[SETTINGS]\r\nLastRName=Cas\r\nLastRQuality=128 kbps\r\nLastRUrl="
                      + scrambleText(kStream.toLatin1(), kScrambleKey) + "\r\n" + settings);
        start();
    }
    // Lets the keeper check the player a few times (it checks at every turn of the event loop here), fewer than it
    // waits for at most.
    static void turnEventLoop()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    [[nodiscard]] bool playing() const { return !controller.playback().stopped(); }

    // The keeper and the MPRIS object are built before the constructor's body runs, so they exist
    // when start() is called. The bus must stay above the keeper, which is given a reference to
    // it: members are built in this order and destroyed in reverse.
    FakeSystemBus bus;
    SleepKeeper keeper{controller, bus, std::chrono::milliseconds::zero()};
    MprisControl mpris{controller};
};

TEST(SleepKeeper, HoldsTheLocksWhileAStationPlays)
{
    struct Case
    {
        QByteArray settings;
        Locks whilePlaying;
    };
    // Without the setting the result is the same as with InhibitSleep=0: playing takes the delay
    // lock alone, and the block lock has to be asked for.
    const Case cases[] = {
        {"", {SleepLock::Delay}},
        {"InhibitSleep=0\r\n", {SleepLock::Delay}},
        {"InhibitSleep=1\r\n", {SleepLock::Delay, SleepLock::Block}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.constData());
        Program program(c.settings);
        // A known last station is not enough for a lock; it has to be playing.
        EXPECT_EQ(program.bus.held, Locks{});
        program.controller.resume();
        EXPECT_EQ(program.bus.held, c.whilePlaying);
        program.controller.stop();
        EXPECT_EQ(program.bus.held, Locks{});
    }
}

TEST(SleepKeeper, TheSettingsDialogsSleepBoxTakesEffectWhileAStationPlays)
{
    Program program;
    program.controller.resume();
    // Clicking the box flips it, so the first call turns the setting on and the second turns it
    // off again.
    const auto tickSleepBox = [&program] {
        whileModal([&program] { program.controller.openSettings(); },
                   [](QWidget& dialog) {
                       child<QTabWidget>(dialog, "TN")->setCurrentIndex(2);
                       child<QAbstractButton>(dialog, "CBInhibitSleep")->click();
                       child<QAbstractButton>(dialog, "OKButton")->click();
                   });
    };
    tickSleepBox();
    EXPECT_TRUE(program.controller.options().inhibitSleep);
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("InhibitSleep=1\r\n"));
    // The station was not restarted in between, so the keeper has to follow the changed option and
    // not just the start of playback.
    EXPECT_EQ(program.bus.held, (Locks{SleepLock::Delay, SleepLock::Block}));
    tickSleepBox();
    EXPECT_EQ(program.bus.held, Locks{SleepLock::Delay});
}

TEST(SleepKeeper, SleepClosesTheStreamAndWakingOpensItAtOnceAsTheSameRun)
{
    Program program("InhibitSleep=1\r\n");
    program.controller.resume();
    // Both values are taken before the sleep and compared after waking, where a new start would
    // have added a request or moved the start time.
    const int reports = program.http.requests.size();
    const qint64 startedAt = program.controller.playback().startedAt();
    ASSERT_EQ(program.player.urls, QStringList{kStream});

    // The player is asked to close but goes on reporting that it still holds the connection, which
    // keeps the keeper waiting.
    program.player.stillReleasing = true;
    Q_EMIT program.bus.sleepComing();
    EXPECT_EQ(program.player.closes, 1);
    program.turnEventLoop();
    // The delay lock waits for the player to let go of the connection; the block lock stays while it counts as
    // playing.
    EXPECT_EQ(program.bus.held, (Locks{SleepLock::Delay, SleepLock::Block}));
    program.player.stillReleasing = false;
    program.turnEventLoop();
    // Giving up the delay lock is what lets the computer go to sleep. The block lock depends on
    // the playing state, which sleep does not change.
    EXPECT_EQ(program.bus.held, Locks{SleepLock::Block});

    // Asleep, nothing is reopened, and the user stopped nothing.
    Q_EMIT program.bus.networkConnected();
    program.turnEventLoop();
    // The one address is from the first start, so the network's return neither opened the stream
    // again nor asked the player to retry.
    EXPECT_EQ(program.player.urls.size(), 1);
    EXPECT_EQ(program.player.retries, 0);
    EXPECT_TRUE(program.playing());
    EXPECT_EQ(program.controller.playback().stateWord(), QStringLiteral("Přehrávám"));
    EXPECT_EQ(program.mpris.playbackStatus(), QStringLiteral("Playing"));

    Q_EMIT program.bus.wokeUp();
    // The event loop has not turned since the signal, so the stream is reopened inside the
    // signal's handler and not by a later check.
    EXPECT_EQ(program.player.urls, (QStringList{kStream, kStream}));
    EXPECT_EQ(program.http.requests.size(), reports) << "a reopened station is no new start to report";
    EXPECT_EQ(program.controller.playback().startedAt(), startedAt);
    EXPECT_EQ(program.bus.held, (Locks{SleepLock::Delay, SleepLock::Block}));
    EXPECT_EQ(program.mpris.playbackStatus(), QStringLiteral("Playing"));
    // Still the one close from before the sleep: waking opens the stream without closing it a
    // second time.
    EXPECT_EQ(program.player.closes, 1);
}

TEST(SleepKeeper, APlayerThatDoesNotLetGoHoldsSleepBackOnlyForAWhile)
{
    Program program;
    program.controller.resume();
    program.player.stillReleasing = true;
    Q_EMIT program.bus.sleepComing();
    // The player never lets go here, so the keeper has to give up by itself. The loop allows 100
    // rounds of 5 turns, 500 in all, and ends early once the delay lock is gone, so a keeper that
    // waited forever would fail the test instead of hanging it.
    for (int i = 0; i < 100 && program.bus.held.count(SleepLock::Delay); ++i)
        program.turnEventLoop();
    EXPECT_EQ(program.bus.held, Locks{});
}

TEST(SleepKeeper, OnlyAStationThatCountsAsPlayingOpensOnWaking)
{
    struct Case
    {
        const char* what;
        std::function<void(Program&)> beforeSleep;
        std::function<void(Program&)> whileAsleep;
        // Counts the addresses opened in the whole case, not just on waking. A station stopped
        // while asleep gives 1, its first start; one started while asleep gives 2, that start and
        // the reopening on waking.
        int opened;
    };
    const auto resume = [](Program& p) { p.controller.resume(); };
    const auto stop = [](Program& p) { p.controller.stop(); };
    const auto nothing = [](Program&) {};
    const Case cases[] = {
        {"stopped before", nothing, nothing, 0},
        {"stopped while asleep", resume, stop, 1},
        {"started while asleep", nothing, resume, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        c.beforeSleep(program);
        Q_EMIT program.bus.sleepComing();
        program.turnEventLoop();
        c.whileAsleep(program);
        Q_EMIT program.bus.wokeUp();
        EXPECT_EQ(program.player.urls.size(), c.opened);
        // Just the case with two openings is still playing at the end, so it alone holds a lock.
        EXPECT_EQ(program.bus.held, c.opened == 2 ? Locks{SleepLock::Delay} : Locks{});
    }
}

TEST(SleepKeeper, AStreamThePlayerRefusesOnWakingEndsStopped)
{
    Program program;
    program.controller.resume();
    Q_EMIT program.bus.sleepComing();
    // Set after the station has started, so the first opening succeeds and the one on waking is
    // refused.
    program.player.refuseUrls = true;
    program.player.refusalText = QStringLiteral("Chyba: přehrávač nelze spustit");
    Q_EMIT program.bus.wokeUp();
    EXPECT_FALSE(program.playing());
    EXPECT_EQ(program.mpris.playbackStatus(), QStringLiteral("Stopped"));
    EXPECT_EQ(program.text(Control::StatusLabel), program.player.refusalText);
    // A refused reopening counts as a stop, so no lock may be left behind to hold back the next
    // sleep.
    EXPECT_EQ(program.bus.held, Locks{});
}

TEST(SleepKeeper, TheNetworksReturnRetriesOnlyAPlayingStation)
{
    Program program;
    // The last station is known but stopped, so there is nothing to retry.
    Q_EMIT program.bus.networkConnected();
    EXPECT_EQ(program.player.retries, 0);
    program.controller.resume();
    Q_EMIT program.bus.networkConnected();
    EXPECT_EQ(program.player.retries, 1);
    // A word after sleep without the word before reopens nothing.
    Q_EMIT program.bus.wokeUp();
    EXPECT_EQ(program.player.urls.size(), 1);
}

} // namespace
