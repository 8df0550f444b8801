/*
 * Exercises PlayerStateMachine by events alone: handle() takes one event and returns the actions
 * the player has to carry out, so no engine, network or timer runs here. OpenStream numbers the
 * loads from 1, and replies, settle timers and silence timers carry that number so that late ones
 * can be told apart. A start goes through Load, LoadReplied, EntryStarted, EntryLoaded and
 * SoundStarted. An ending goes through EntryEnded, EngineIdle and SettleTimeout, and only the last
 * one decides between failing, ending and reopening.
 */
#include "player/PlayerStateMachine.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace zelvio {

// GoogleTest names the actions in its failure messages.
void PrintTo(const PlayerStateMachine::OpenStream& a, std::ostream* out)
{
    *out << "OpenStream(" << a.address.toStdString() << ", " << a.load << ")";
}
// GoogleTest finds these overloads through the namespace of their argument, so they have to stay
// in zelvio and outside the anonymous namespace.
void PrintTo(const PlayerStateMachine::StopStream&, std::ostream* out)
{
    *out << "StopStream";
}
void PrintTo(const PlayerStateMachine::FetchMetafile& a, std::ostream* out)
{
    *out << "FetchMetafile(" << a.address.toStdString() << ")";
}
void PrintTo(const PlayerStateMachine::CancelFetch&, std::ostream* out)
{
    *out << "CancelFetch";
}
void PrintTo(const PlayerStateMachine::StartReopenTimer& a, std::ostream* out)
{
    *out << "StartReopenTimer(" << a.delay.count() << " ms)";
}
void PrintTo(const PlayerStateMachine::StopReopenTimer&, std::ostream* out)
{
    *out << "StopReopenTimer";
}
void PrintTo(const PlayerStateMachine::StartSettleTimer& a, std::ostream* out)
{
    *out << "StartSettleTimer(" << a.load << ")";
}
void PrintTo(const PlayerStateMachine::StartSilenceTimer& a, std::ostream* out)
{
    *out << "StartSilenceTimer(" << a.load << ")";
}

} // namespace zelvio

using namespace zelvio;
using namespace std::chrono_literals;
using M = PlayerStateMachine;
using Actions = std::vector<M::Action>;
using End = M::EntryEnd;
using enum PlayState;

namespace {

const QString kLive = QStringLiteral("http://radio.invalid/live.mp3");
const QString kAsx = QStringLiteral("http://radio.invalid/station.asx");

constexpr auto kUntilReopen = 1500ms; // what the status is told is left of the reopen timer
const char* const kConnecting = "Připojování ...";
const char* const kReconnecting = "Obnovování spojení ...";
const char* const kPlaying = "Přehrávání";
// The seconds come from kUntilReopen, which the tests pass to status(), and not from the delay in
// StartReopenTimer. The text therefore says 2 s after a 1000 ms timer as well, and 1500 ms is not
// cut down to 1 s.
const char* const kWaiting = "Spojení přerušeno, nový pokus za 2 s";

// The three faults lead to different ends. After a stream has played, the refusal and the 404 are
// worth another try, while the certificate fault stops for good.
const QByteArray kRefused = "tcp: Connection to tcp://radio.invalid:80 failed: Connection refused";
const QByteArray kNotFound = "http: HTTP error 404 File Not Found";
const QByteArray kCertificate = "tls: Peer certificate failed verification";

// One event and what the player makes of it: the actions it asks for, then its play state and status text.
struct Step
{
    M::Event event;
    Actions actions;
    PlayState playState = Closed;
    const char* status = "";
};

// The machine keeps its state from step to step, and a mismatch does not stop the run. When
// several steps fail, the first one reported is the one to look at, since the later ones may only
// follow from it.
void run(M& machine, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "step " << i + 1);
        EXPECT_EQ(machine.handle(steps[i].event), steps[i].actions);
        EXPECT_EQ(machine.playState(), steps[i].playState);
        EXPECT_EQ(machine.status(kUntilReopen), QString::fromUtf8(steps[i].status));
    }
}

// The actions come back as one flat list, which no longer tells which event asked for which. Use
// run() where that matters.
Actions feed(M& machine, const std::vector<M::Event>& events)
{
    Actions all;
    for (const M::Event& event : events) {
        const Actions actions = machine.handle(event);
        all.insert(all.end(), actions.begin(), actions.end());
    }
    return all;
}

// Load 1 of the live stream, its entry 7 started and loaded.
void startLoading(M& machine)
{
    // LoadReplied links load 1 to entry 7, and the events after it count only because of that
    // link. The machine is left in Buffering, with no sound yet.
    feed(machine, {M::Load{kLive}, M::Play{}, M::LoadReplied{1, true, {7}}, M::EntryStarted{7}, M::EntryLoaded{}});
}

void startPlaying(M& machine)
{
    startLoading(machine);
    feed(machine, {M::SoundStarted{}});
    // A failed ASSERT leaves only this helper and not the test that called it, so later failures
    // in that test may come from here.
    ASSERT_EQ(machine.status(kUntilReopen), QString::fromUtf8(kPlaying));
}

TEST(PlayerStateMachine, FollowsTheEngineFromConnectingToPlaying)
{
    M machine;
    EXPECT_FALSE(machine.isOpen());
    EXPECT_EQ(machine.status(kUntilReopen), QStringLiteral("Zastaveno"));
    // The 35 % arrives before EntryLoaded and is kept until Buffering can show it. It is shown
    // again when CachePaused{true} interrupts the playing. The second Play finds the stream open
    // and asks for nothing, so pressing play twice does not open it twice.
    run(machine,
        {
            {M::Load{kLive}, {M::StopReopenTimer{}, M::OpenStream{kLive, 1}}, Connecting, kConnecting},
            {M::Play{}, {}, Connecting, kConnecting},
            {M::LoadReplied{1, true, {7}}, {}, Connecting, kConnecting},
            {M::EntryStarted{7}, {}, Connecting, kConnecting},
            {M::CacheFilled{35}, {}, Connecting, kConnecting},
            {M::EntryLoaded{}, {}, Buffering, "Načítání do vyrovnávací paměti: 35 %"},
            {M::SoundStarted{}, {M::StartSilenceTimer{1}}, Playing, kPlaying},
            {M::CachePaused{true}, {}, Buffering, "Načítání do vyrovnávací paměti: 35 %"},
            {M::CacheFilled{80}, {}, Buffering, "Načítání do vyrovnávací paměti: 80 %"},
            {M::CachePaused{false}, {}, Playing, kPlaying},
            {M::Play{}, {}, Playing, kPlaying},
        });
    EXPECT_TRUE(machine.isOpen());
    EXPECT_EQ(machine.playlistName(), QStringLiteral("live.mp3")) << "until the stream names itself";
    EXPECT_EQ(machine.mediaName(), QString());
    EXPECT_EQ(machine.handle(M::MetadataChanged{QStringLiteral("Rádio Žďár"), QStringLiteral("Píseň")}), Actions{});
    EXPECT_EQ(machine.playlistName(), QStringLiteral("Rádio Žďár"));
    EXPECT_EQ(machine.mediaName(), QStringLiteral("Píseň"));
}

TEST(PlayerStateMachine, ShowsBufferPercentagesWithinZeroToHundred)
{
    // A report of -5 reads 0 % and one of 250 reads 100 %. Each value gets a machine of its own,
    // so no percentage from an earlier case can show through.
    const std::pair<std::int64_t, int> cases[] = {{-5, 0}, {0, 0}, {42, 42}, {100, 100}, {250, 100}};
    for (const auto& [reported, shown] : cases) {
        M machine;
        startLoading(machine);
        feed(machine, {M::CacheFilled{reported}});
        EXPECT_EQ(machine.status(kUntilReopen), QStringLiteral("Načítání do vyrovnávací paměti: %1 %").arg(shown))
            << reported;
    }
}

TEST(PlayerStateMachine, ReopensAStreamThatStaysOpenWithoutSound)
{
    const char* const kBuffering = "Načítání do vyrovnávací paměti: 0 %";
    M machine;
    startLoading(machine);
    // Each AudioAdvanced starts the silence timer anew, so it runs out only when sound stops
    // coming. The stream is still open then, so StopStream has to go before the reopen timer, and
    // the engine's later Stopped and EngineIdle start no settle timer. Load 2 never reaches
    // SoundStarted, so its silence counts as a failed reopen and the wait grows from 1000 to 2000
    // ms. SilenceTimeout{1} during load 2 is recognised as late by its number.
    run(machine,
        {
            {M::AudioAdvanced{}, {}, Buffering, kBuffering}, // watched once it has sounded
            {M::SoundStarted{}, {M::StartSilenceTimer{1}}, Playing, kPlaying},
            {M::AudioAdvanced{}, {M::StartSilenceTimer{1}}, Playing, kPlaying},
            {M::AudioAdvanced{}, {M::StartSilenceTimer{1}}, Playing, kPlaying},
            // Waiting for data that never brings sound is silence too.
            {M::CachePaused{true}, {}, Buffering, kBuffering},
            {M::SilenceTimeout{1}, {M::StopStream{}, M::StartReopenTimer{1000ms}}, Reconnecting, kWaiting},
            // What the engine still tells of the stopped entry changes nothing.
            {M::AudioAdvanced{}, {}, Reconnecting, kWaiting},
            {M::CachePaused{false}, {}, Reconnecting, kWaiting},
            {M::EntryEnded{7, End::Stopped}, {}, Reconnecting, kWaiting},
            {M::EngineIdle{}, {}, Reconnecting, kWaiting},
            {M::SilenceTimeout{1}, {}, Reconnecting, kWaiting},
            {M::ReopenTimeout{}, {M::OpenStream{kLive, 2}}, Reconnecting, kReconnecting},
            {M::LoadReplied{2, true, {8}}, {}, Reconnecting, kReconnecting},
            {M::EntryStarted{8}, {}, Reconnecting, kReconnecting},
            {M::AudioAdvanced{}, {M::StartSilenceTimer{2}}, Reconnecting, kReconnecting},
            // The reopened stream is watched from its load on: it may have no sound either.
            {M::EntryLoaded{}, {M::StartSilenceTimer{2}}, Buffering, kBuffering},
            {M::SilenceTimeout{1}, {}, Buffering, kBuffering},
            {M::SilenceTimeout{2}, {M::StopStream{}, M::StartReopenTimer{2000ms}}, Reconnecting, kWaiting},
            {M::ReopenTimeout{}, {M::OpenStream{kLive, 3}}, Reconnecting, kReconnecting},
            {M::LoadReplied{3, true, {9}}, {}, Reconnecting, kReconnecting},
            {M::EntryStarted{9}, {}, Reconnecting, kReconnecting},
            {M::EntryLoaded{}, {M::StartSilenceTimer{3}}, Buffering, kBuffering},
            {M::SoundStarted{}, {M::StartSilenceTimer{3}}, Playing, kPlaying},
        });
}

TEST(PlayerStateMachine, WatchesNoSilenceBeforeTheAddressHasSounded)
{
    M machine;
    // AudioAdvanced asks for nothing here, neither before nor after EntryLoaded, because this
    // address has had no SoundStarted yet. For a reopened stream the same event starts the timer,
    // as the test above shows.
    run(machine,
        {
            {M::Load{kLive}, {M::StopReopenTimer{}, M::OpenStream{kLive, 1}}, Connecting, kConnecting},
            {M::LoadReplied{1, true, {7}}, {}, Connecting, kConnecting},
            {M::EntryStarted{7}, {}, Connecting, kConnecting},
            {M::AudioAdvanced{}, {}, Connecting, kConnecting},
            {M::EntryLoaded{}, {}, Buffering, "Načítání do vyrovnávací paměti: 0 %"},
            {M::AudioAdvanced{}, {}, Buffering, "Načítání do vyrovnávací paměti: 0 %"},
        });
}

TEST(PlayerStateMachine, ReopensADropAfterPlayingWithGrowingDelays)
{
    M machine;
    startPlaying(machine);
    // The state stays Playing after EntryEnded and EngineIdle and changes only with SettleTimeout.
    // The refusal of load 2 would mean Failed on a first start. Here the address has played
    // before, so it leads to another wait, of 2000 ms. SoundStarted in load 3 resets the count,
    // and the last drop waits 1000 ms again.
    run(machine,
        {
            {M::EntryEnded{7, End::EndOfStream}, {}, Playing, kPlaying},
            {M::EngineIdle{}, {M::StartSettleTimer{1}}, Playing, kPlaying},
            {M::SettleTimeout{1}, {M::StartReopenTimer{1000ms}}, Reconnecting, kWaiting},
            {M::ReopenTimeout{}, {M::OpenStream{kLive, 2}}, Reconnecting, kReconnecting},
            {M::LoadReplied{2, true, {8}}, {}, Reconnecting, kReconnecting},
            {M::EntryStarted{8}, {}, Reconnecting, kReconnecting},
            {M::LogLine{kRefused}, {}, Reconnecting, kReconnecting},
            {M::EntryEnded{8, End::Failed}, {}, Reconnecting, kReconnecting},
            {M::EngineIdle{}, {M::StartSettleTimer{2}}, Reconnecting, kReconnecting},
            {M::SettleTimeout{2}, {M::StartReopenTimer{2000ms}}, Reconnecting, kWaiting},
            {M::ReopenTimeout{}, {M::OpenStream{kLive, 3}}, Reconnecting, kReconnecting},
            {M::LoadReplied{3, true, {9}}, {}, Reconnecting, kReconnecting},
            {M::EntryStarted{9}, {}, Reconnecting, kReconnecting},
            {M::EntryLoaded{}, {M::StartSilenceTimer{3}}, Buffering, "Načítání do vyrovnávací paměti: 0 %"},
            {M::SoundStarted{}, {M::StartSilenceTimer{3}}, Playing, kPlaying},
            // Once it has played again, the next drop starts from the first delay.
            {M::EntryEnded{9, End::EndOfStream}, {}, Playing, kPlaying},
            {M::EngineIdle{}, {M::StartSettleTimer{3}}, Playing, kPlaying},
            {M::SettleTimeout{3}, {M::StartReopenTimer{1000ms}}, Reconnecting, kWaiting},
        });
}

TEST(PlayerStateMachine, TheNetworksReturnCutsOnlyAPendingReopenShort)
{
    // With nothing open, and later with a stream that plays, RetryNow must do nothing, or the
    // network's return would interrupt good sound.
    M idle;
    EXPECT_EQ(idle.handle(M::RetryNow{}), Actions{});
    M machine;
    startPlaying(machine);
    EXPECT_EQ(machine.handle(M::RetryNow{}), Actions{});
    feed(machine, {M::EntryEnded{7, End::EndOfStream}, M::EngineIdle{}, M::SettleTimeout{1}});
    // RetryNow does the work of the reopen timer, so it stops that timer and opens load 2 itself.
    // The second RetryNow and the late ReopenTimeout find no reopen pending and must not open a
    // load 3.
    run(machine,
        {
            {M::RetryNow{}, {M::StopReopenTimer{}, M::OpenStream{kLive, 2}}, Reconnecting, kReconnecting},
            {M::RetryNow{}, {}, Reconnecting, kReconnecting},
            {M::ReopenTimeout{}, {}, Reconnecting, kReconnecting},
        });
    // A station the network's return did not bring back waits longer, as after any failed reopen.
    feed(machine, {M::LoadReplied{2, true, {8}}, M::EntryStarted{8}, M::EntryEnded{8, End::Failed}, M::EngineIdle{}});
    // Load 2 was opened early but still counts as the first failed reopen, hence 2000 ms and not
    // 1000 ms again.
    EXPECT_EQ(machine.handle(M::SettleTimeout{2}), Actions{M::StartReopenTimer{2000ms}});
}

TEST(PlayerStateMachine, TellsWhileTheEngineMayStillHoldAClosedStream)
{
    M machine;
    EXPECT_FALSE(machine.releasing());
    startPlaying(machine);
    EXPECT_FALSE(machine.releasing()) << "open, not closed";
    // EntryEnded alone does not end the release. Only EngineIdle tells that the engine has let go
    // of the stream.
    feed(machine, {M::Close{}, M::EntryEnded{7, End::Stopped}});
    EXPECT_TRUE(machine.releasing());
    feed(machine, {M::EngineIdle{}});
    EXPECT_FALSE(machine.releasing());

    // Closed while it waits to reopen a drop, the engine is idle already.
    M waiting;
    startPlaying(waiting);
    feed(waiting, {M::EntryEnded{7, End::EndOfStream}, M::EngineIdle{}, M::SettleTimeout{1}, M::Close{}});
    EXPECT_FALSE(waiting.releasing());
}

// The playing entry 7 of load 1 drops, and the player waits to reopen it.
void dropPlaying(M& machine)
{
    // Needs a machine fresh from startPlaying(), since entry 7 and load 1 are fixed here. With
    // other numbers the events would be ignored as those of an earlier load.
    feed(machine, {M::EntryEnded{7, End::EndOfStream}, M::EngineIdle{}, M::SettleTimeout{1}});
    ASSERT_EQ(machine.status(kUntilReopen), QString::fromUtf8(kWaiting));
}

// The reopen that is due opens the stream as load `load`, whose one entry ends with the log line, and is judged.
Actions reopenFailing(M& machine, std::uint64_t load, const QByteArray& log = kRefused)
{
    // Load 2 gets entry 102, load 3 entry 103 and so on, well away from the entries 7 and 9 that
    // the tests name themselves.
    const auto entry = static_cast<std::int64_t>(100 + load);
    // A reopen has to be pending and `load` has to be the machine's next number, or the reply and
    // the settle timeout do not fit and nothing is judged. After kRefused the list ends with a
    // StartReopenTimer. After kCertificate it ends with the StartSettleTimer, since no further try
    // follows.
    return feed(machine,
                {M::ReopenTimeout{}, M::LoadReplied{load, true, {entry}}, M::EntryStarted{entry}, M::LogLine{log},
                 M::EntryEnded{entry, End::Failed}, M::EngineIdle{}, M::SettleTimeout{load}});
}

TEST(PlayerStateMachine, CountsTheReopensThatFailInARowUntilItPlaysAgain)
{
    M machine;
    startLoading(machine);
    feed(machine, {M::LogLine{kRefused}, M::EntryEnded{7, End::Failed}, M::EngineIdle{}, M::SettleTimeout{1}});
    ASSERT_EQ(machine.playState(), Failed);
    EXPECT_EQ(machine.failedReopens(), 0) << "a start that fails is no reopen";

    // A new machine counts its loads from 1 again, which the helpers rely on.
    machine = M();
    startPlaying(machine);
    dropPlaying(machine);
    EXPECT_EQ(machine.failedReopens(), 0) << "the drop itself is no failed reopen";
    reopenFailing(machine, 2);
    EXPECT_EQ(machine.failedReopens(), 1);
    reopenFailing(machine, 3);
    EXPECT_EQ(machine.failedReopens(), 2);
    // It plays again: the next drop counts from nothing.
    feed(machine, {M::ReopenTimeout{}, M::LoadReplied{4, true, {9}}, M::EntryStarted{9}, M::SoundStarted{}});
    // SoundStarted is what resets the count; no EntryLoaded was fed for load 4. Opening the stream
    // without sound would not be enough.
    EXPECT_EQ(machine.failedReopens(), 0);
    feed(machine, {M::EntryEnded{9, End::EndOfStream}, M::EngineIdle{}, M::SettleTimeout{4}});
    reopenFailing(machine, 5);
    EXPECT_EQ(machine.failedReopens(), 1);
    // A reopen that fails for good counts as well.
    EXPECT_EQ(reopenFailing(machine, 6, kCertificate), (Actions{M::OpenStream{kLive, 6}, M::StartSettleTimer{6}}));
    EXPECT_EQ(machine.playState(), Failed);
    EXPECT_EQ(machine.failedReopens(), 2);

    // Another address, a start again and a close each begin from nothing.
    const std::vector<M::Event> fresh[] = {{M::Load{kLive}}, {M::Play{}}, {M::Close{}}};
    // Each event gets its own machine, brought to one failed reopen first, so that a count of 0
    // afterwards can only come from that event.
    for (const std::vector<M::Event>& events : fresh) {
        machine = M();
        startPlaying(machine);
        dropPlaying(machine);
        // The certificate fault leaves the machine in Failed, from where Play starts the address
        // again. After a refusal it would still be waiting to reopen.
        reopenFailing(machine, 2, kCertificate);
        ASSERT_EQ(machine.failedReopens(), 1);
        feed(machine, events);
        EXPECT_EQ(machine.failedReopens(), 0);
    }
}

TEST(PlayerStateMachine, JudgesHowAnEntryEnded)
{
    const QByteArray kTls = "tls: The TLS connection was non-properly terminated.";
    struct Case
    {
        const char* what;
        // Whether SoundStarted came before the end. Without it an ending is a failed start and
        // goes to Failed; with it the ending may be a drop that is worth reopening.
        bool played;
        // Whether SizeKnown was told. It separates a file that has reached its end from a live
        // stream that broke off, although both end with EndOfStream.
        bool finite;
        QByteArray log;
        End end;
        Actions actions;
        PlayState playState;
        const char* status;
    };
    // Several pairs differ in one point only. The 404 fails a first start but is retried after
    // playing, perhaps because the station is only away for a while. NoAudioDevice comes with the
    // 404 line in the log and still gives its own text, so the engine's reason goes before the
    // log's.
    const Case cases[] = {
        {"refused before playing", false, false, kRefused, End::Failed, {}, Failed, "Chyba: server je nedostupný"},
        {"not found before playing",
         false,
         false,
         kNotFound,
         End::Failed,
         {},
         Failed,
         "Chyba: stream nenalezen (HTTP 404)"},
        {"no sound in it", false, false, {}, End::NotAudio, {}, Failed, "Chyba: na adrese není zvukový stream"},
        {"no sound device, whatever the log says",
         false,
         false,
         kNotFound,
         End::NoAudioDevice,
         {},
         Failed,
         "Chyba: zvukové zařízení nelze otevřít"},
        {"a live stream that ends before playing",
         false,
         false,
         {},
         End::EndOfStream,
         {},
         Failed,
         "Chyba: stream nelze přehrát"},
        {"a certificate fault after playing",
         true,
         false,
         kCertificate,
         End::Failed,
         {},
         Failed,
         "Chyba: certifikát serveru není platný"},
        {"a TLS fault after playing", true, false, kTls, End::Failed, {}, Failed, "Chyba: zabezpečené spojení selhalo"},
        {"not found after playing",
         true,
         false,
         kNotFound,
         End::Failed,
         {M::StartReopenTimer{1000ms}},
         Reconnecting,
         kWaiting},
        {"a live stream that ends after playing",
         true,
         false,
         {},
         End::EndOfStream,
         {M::StartReopenTimer{1000ms}},
         Reconnecting,
         kWaiting},
        {"a file played to its end", true, true, {}, End::EndOfStream, {}, Ended, "Přehrávání skončilo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M machine;
        startLoading(machine);
        if (c.played)
            feed(machine, {M::SoundStarted{}});
        if (c.finite)
            feed(machine, {M::SizeKnown{48000}});
        if (!c.log.isEmpty())
            feed(machine, {M::LogLine{c.log}});
        // The same for each case: the end of an entry first asks for a settle timer, whatever the
        // reason. The verdict in c.actions belongs to the SettleTimeout that follows.
        EXPECT_EQ(feed(machine, {M::EntryEnded{7, c.end}, M::EngineIdle{}}), Actions{M::StartSettleTimer{1}});
        EXPECT_EQ(machine.handle(M::SettleTimeout{1}), c.actions);
        EXPECT_EQ(machine.playState(), c.playState);
        EXPECT_EQ(machine.status(kUntilReopen), QString::fromUtf8(c.status));
    }
}

TEST(PlayerStateMachine, PlayStartsAnEndedOrFailedAddressAgain)
{
    M machine;
    startPlaying(machine);
    feed(machine, {M::SizeKnown{48000}, M::EntryEnded{7, End::EndOfStream}, M::EngineIdle{}, M::SettleTimeout{1}});
    ASSERT_EQ(machine.playState(), Ended);
    // An extra EngineIdle after the verdict does not start a second one. Play opens load 2, since
    // load numbers go on within one machine. A load that the engine turns down fails at once,
    // without a settle timer, because no entry was started whose end could be waited for. Play
    // then works from Failed just as it did from Ended.
    run(machine,
        {
            {M::EngineIdle{}, {}, Ended, "Přehrávání skončilo"},
            {M::Play{}, {M::StopReopenTimer{}, M::OpenStream{kLive, 2}}, Connecting, kConnecting},
            {M::LoadReplied{2, false, {}}, {}, Failed, "Chyba: stream nelze přehrát"},
            {M::Play{}, {M::StopReopenTimer{}, M::OpenStream{kLive, 3}}, Connecting, kConnecting},
        });
}

TEST(PlayerStateMachine, CloseDuringAPendingReopenStaysClosed)
{
    M machine;
    startPlaying(machine);
    feed(machine,
         {M::MetadataChanged{QStringLiteral("Rádio"), QStringLiteral("Píseň")}, M::EntryEnded{7, End::EndOfStream},
          M::EngineIdle{}, M::SettleTimeout{1}});
    ASSERT_EQ(machine.playState(), Reconnecting);
    // A timer that has already fired can still deliver its ReopenTimeout after StopReopenTimer, so
    // the machine itself must ignore it, or a closed station would start to play again. Play does
    // nothing either, since Close has dropped the address.
    run(machine,
        {
            {M::Close{}, {M::StopReopenTimer{}, M::StopStream{}}, Closed, "Zastaveno"},
            {M::ReopenTimeout{}, {}, Closed, "Zastaveno"},
            {M::SilenceTimeout{1}, {}, Closed, "Zastaveno"},
            {M::EntryEnded{7, End::Stopped}, {}, Closed, "Zastaveno"},
            {M::EngineIdle{}, {}, Closed, "Zastaveno"},
            {M::Play{}, {}, Closed, "Zastaveno"},
        });
    EXPECT_FALSE(machine.isOpen());
    // The names were set by MetadataChanged before the drop. Close clears them, and playlistName()
    // does not fall back to the file name of the old address.
    EXPECT_EQ(machine.playlistName(), QString());
    EXPECT_EQ(machine.mediaName(), QString());
}

TEST(PlayerStateMachine, IgnoresTimersThatOutlivedWhatTheyWereFor)
{
    M machine;
    startPlaying(machine);
    // The certificate line arrives between EntryEnded{8} and EngineIdle and still decides the
    // verdict. Had SettleTimeout{1} judged the ending before that line, the fault would have been
    // unknown and the station would have been reopened. Once the verdict is Failed, late reopen
    // and silence timers must leave it alone.
    run(machine,
        {
            {M::SettleTimeout{1}, {}, Playing, kPlaying}, // nothing has ended
            {M::ReopenTimeout{}, {}, Playing, kPlaying},
            {M::EntryEnded{7, End::EndOfStream}, {}, Playing, kPlaying},
            {M::SilenceTimeout{1}, {}, Playing, kPlaying}, // the ending is judged when it has settled
            {M::EngineIdle{}, {M::StartSettleTimer{1}}, Playing, kPlaying},
            {M::SettleTimeout{1}, {M::StartReopenTimer{1000ms}}, Reconnecting, kWaiting},
            {M::SettleTimeout{1}, {}, Reconnecting, kWaiting},
            {M::SilenceTimeout{1}, {}, Reconnecting, kWaiting},
            {M::ReopenTimeout{}, {M::OpenStream{kLive, 2}}, Reconnecting, kReconnecting},
            {M::LoadReplied{2, true, {8}}, {}, Reconnecting, kReconnecting},
            {M::EntryStarted{8}, {}, Reconnecting, kReconnecting},
            {M::EntryEnded{8, End::Failed}, {}, Reconnecting, kReconnecting},
            // The timer of the load before must not judge this ending before FFmpeg has told why it came.
            {M::SettleTimeout{1}, {}, Reconnecting, kReconnecting},
            {M::LogLine{kCertificate}, {}, Reconnecting, kReconnecting},
            {M::EngineIdle{}, {M::StartSettleTimer{2}}, Reconnecting, kReconnecting},
            {M::SettleTimeout{2}, {}, Failed, "Chyba: certifikát serveru není platný"},
            {M::ReopenTimeout{}, {}, Failed, "Chyba: certifikát serveru není platný"},
            {M::SilenceTimeout{2}, {}, Failed, "Chyba: certifikát serveru není platný"},
        });
}

TEST(PlayerStateMachine, IgnoresEventsOfAnEarlierLoad)
{
    const QString other = QStringLiteral("http://radio.invalid/other.mp3");
    M machine;
    // The second Load comes before the engine has answered the first, so load 2 is the current one
    // and everything about load 1 is late.
    feed(machine, {M::Load{kLive}, M::Load{other}});
    // EntryLoaded, SoundStarted and MetadataChanged carry no number, so they are taken as
    // belonging to the entry that started last. While that is entry 7 of load 1 they change
    // nothing, and its end starts no settle timer. From EntryStarted{8} on the same kinds of event
    // count.
    run(machine,
        {
            {M::LoadReplied{0, false, {}}, {}, Connecting, kConnecting}, // the answer to stopping, not to a load
            {M::LoadReplied{1, false, {}}, {}, Connecting, kConnecting},
            {M::LoadReplied{1, true, {7}}, {}, Connecting, kConnecting},
            {M::EntryStarted{7}, {}, Connecting, kConnecting},
            {M::EntryLoaded{}, {}, Connecting, kConnecting},
            {M::SoundStarted{}, {}, Connecting, kConnecting},
            {M::MetadataChanged{QStringLiteral("Dřívější"), QStringLiteral("Stará")}, {}, Connecting, kConnecting},
            {M::EntryEnded{7, End::Failed}, {}, Connecting, kConnecting},
            {M::EngineIdle{}, {}, Connecting, kConnecting},
            {M::LoadReplied{2, true, {8}}, {}, Connecting, kConnecting},
            {M::EntryStarted{8}, {}, Connecting, kConnecting},
            {M::EntryLoaded{}, {}, Buffering, "Načítání do vyrovnávací paměti: 0 %"},
        });
    EXPECT_EQ(machine.playlistName(), QStringLiteral("other.mp3"));
    EXPECT_EQ(machine.mediaName(), QString());
}

TEST(PlayerStateMachine, FollowsAPlaylistPastAnEntryThatFails)
{
    M machine;
    feed(machine, {M::Load{kLive}, M::LoadReplied{1, true, {7}}, M::EntryStarted{7}});
    // The redirect says that entry 7 became 2 entries from number 8 on, so 8 and 9 belong to this
    // load and 10 does not. The failure of entry 8 is not judged, because the engine goes on to
    // entry 9 without becoming idle. Entry 9 brings the sound, so its failure at the end is a drop
    // and is reopened.
    run(machine,
        {
            {M::EntryEnded{7, End::Redirected, 8, 2}, {}, Connecting, kConnecting},
            {M::EntryStarted{8}, {}, Connecting, kConnecting},
            {M::LogLine{kNotFound}, {}, Connecting, kConnecting},
            {M::EntryEnded{8, End::Failed}, {}, Connecting, kConnecting},
            {M::EntryStarted{9}, {}, Connecting, kConnecting},
            {M::EntryLoaded{}, {}, Buffering, "Načítání do vyrovnávací paměti: 0 %"},
            {M::SoundStarted{}, {M::StartSilenceTimer{1}}, Playing, kPlaying},
            {M::EntryStarted{10}, {}, Playing, kPlaying}, // not one of the playlist's
            {M::EntryEnded{9, End::Failed}, {}, Playing, kPlaying},
            {M::EngineIdle{}, {M::StartSettleTimer{1}}, Playing, kPlaying},
            // The 404 of the first entry is no longer why the stream ended.
            {M::SettleTimeout{1}, {M::StartReopenTimer{1000ms}}, Reconnecting, kWaiting},
        });
}

TEST(PlayerStateMachine, OpensTheStreamThatAMetafileNames)
{
    M machine;
    // An .asx address is fetched and not opened, and the old stream is stopped meanwhile. The
    // engine's answer to that stop carries load 0 and changes nothing. Load number 1 is given out
    // only when the metafile has named a stream. The scheme written as "HTTP" comes out in lower
    // case in kLive. The second MetafileFetched finds no fetch pending and must not replace the
    // stream.
    run(machine,
        {
            {M::Load{kAsx}, {M::StopReopenTimer{}, M::StopStream{}, M::FetchMetafile{kAsx}}, Connecting, kConnecting},
            {M::LoadReplied{0, false, {}}, {}, Connecting, kConnecting},
            {M::MetafileFetched{QByteArray("<asx><entry><ref href=\"HTTP://radio.invalid/live.mp3\"/></entry></asx>")},
             {M::OpenStream{kLive, 1}},
             Connecting,
             kConnecting},
            {M::MetafileFetched{QByteArray("<asx><entry><ref href=\"http://radio.invalid/late.mp3\"/></entry></asx>")},
             {},
             Connecting,
             kConnecting},
        });
    // The name comes from the address the user chose, not from the live.mp3 that the metafile led
    // to.
    EXPECT_EQ(machine.playlistName(), QStringLiteral("station.asx"));
}

TEST(PlayerStateMachine, FailsOnAMetafileWithoutAUsableStream)
{
    // A fault of the fetch keeps its own text. A metafile without an entry and one that names a
    // local file share a text, so a metafile cannot lead the player to a file on the disk.
    const std::pair<M::MetafileFetched, const char*> cases[] = {
        {{StreamFault{StreamFault::Kind::NotFound, 404}}, "Chyba: stream nenalezen (HTTP 404)"},
        {{QByteArray("<asx version=\"3.0\"></asx>")}, "Chyba: seznam stanice neobsahuje použitelnou adresu"},
        {{QByteArray("<asx><entry><ref href=\"file:///etc/hostname\"/></entry></asx>")},
         "Chyba: seznam stanice neobsahuje použitelnou adresu"},
    };
    for (const auto& [fetched, status] : cases) {
        SCOPED_TRACE(status);
        M machine;
        feed(machine, {M::Load{kAsx}});
        // The empty action list matters: after a failed metafile nothing is opened and no reopen
        // timer is started.
        run(machine, {{fetched, {}, Failed, status}});
    }
}

TEST(PlayerStateMachine, DropsAPendingMetafile)
{
    M machine;
    feed(machine, {M::Load{kAsx}});
    // Actions are compared in order, and CancelFetch appears only while a fetch is pending: in the
    // first Load and in Close, but not in the second Load, which follows a plain stream. The live
    // stream gets load number 1, since the dropped metafile had not used one up. The body that
    // arrives after Close opens nothing.
    run(machine,
        {
            {M::Load{kLive},
             {M::StopReopenTimer{}, M::CancelFetch{}, M::OpenStream{kLive, 1}},
             Connecting,
             kConnecting},
            {M::Load{kAsx}, {M::StopReopenTimer{}, M::StopStream{}, M::FetchMetafile{kAsx}}, Connecting, kConnecting},
            {M::Close{}, {M::CancelFetch{}, M::StopReopenTimer{}, M::StopStream{}}, Closed, "Zastaveno"},
            {M::MetafileFetched{QByteArray("<asx><entry><ref href=\"http://radio.invalid/live.mp3\"/></entry></asx>")},
             {},
             Closed,
             "Zastaveno"},
        });
}

} // namespace
