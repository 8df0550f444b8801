// The media player against real peers: run by player_live.sh, which starts them and passes their addresses here.
// Its waits and time bounds are real time: what they check is libmpv's own timing against real streams.
#include "player/MpvPlayer.h"
#include "player/QualityFallback.h"
#include "player/StatusCycle.h"

#include "support/FakeStatusView.h"
#include "support/PeerSetting.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

using namespace zelvio;

namespace {

QString env(const char* name)
{
    return QString::fromLocal8Bit(peerSetting(name, "player_live.sh"));
}

// Asks the script for a change to the peers, e.g. "stop /bounce.mp3"; true once it is done.
bool askScript(const std::string& request)
{
    std::ofstream(env("ZELVIO_CONTROL").toStdString()) << request << '\n';
    std::ifstream reply(env("ZELVIO_REPLY").toStdString());
    std::string answer;
    std::getline(reply, answer);
    return answer == "ok";
}

// Polls like the program does (the player is only polled) until the condition holds or the time is up.
template <typename Condition>
bool waitUntil(Condition condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

struct Sound
{
    double rmsDb = -INFINITY;
    double peakHz = 0;
};

// Records the null sink's monitor for a while after letting the given time pass, and finds the strongest tone
// between 100 and 2000 Hz (a Goertzel filter every 2 Hz). The player's events go on meanwhile.
Sound recordSink(int settleMs = 400, int recordMs = 600)
{
    constexpr int rate = 44100;
    QProcess parec;
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("-d"), env("ZELVIO_SINK") + QStringLiteral(".monitor"), QStringLiteral("--rate=44100"),
                 QStringLiteral("--channels=1"), QStringLiteral("--format=s16le"),
                 QStringLiteral("--latency-msec=20")});
    if (!parec.waitForStarted(3000))
        return {};
    QByteArray raw;
    const qsizetype skip = qsizetype(rate) * settleMs / 1000 * 2;
    const qsizetype wanted = skip + qsizetype(rate) * recordMs / 1000 * 2;
    waitUntil(
        [&] {
            raw += parec.readAllStandardOutput();
            return raw.size() >= wanted;
        },
        settleMs + recordMs + 3000);
    parec.kill();
    parec.waitForFinished(3000);
    if (raw.size() < wanted)
        return {};

    std::vector<double> samples;
    for (qsizetype i = skip; i + 1 < wanted; i += 2)
        samples.push_back(static_cast<qint16>(quint8(raw[i]) | (quint8(raw[i + 1]) << 8)) / 32768.0);
    double energy = 0;
    for (double s : samples)
        energy += s * s;
    Sound sound;
    sound.rmsDb = energy > 0 ? 10 * std::log10(energy / samples.size()) : -INFINITY;
    double best = 0;
    for (int hz = 100; hz <= 2000; hz += 2) {
        const double coefficient = 2 * std::cos(2 * std::numbers::pi * hz / rate);
        double previous = 0;
        double beforePrevious = 0;
        for (double s : samples) {
            const double current = s + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        const double power =
            previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        if (power > best) {
            best = power;
            sound.peakHz = hz;
        }
    }
    return sound;
}

bool isTone(const Sound& sound, double hz = 440)
{
    return sound.rmsDb > -40.0 && std::abs(sound.peakHz - hz) <= 4.0;
}

void expectTone(const Sound& sound, double hz = 440)
{
    EXPECT_TRUE(isTone(sound, hz)) << sound.rmsDb << " dB, " << sound.peakHz << " Hz, not " << hz << " Hz";
}

void expectSilence(const Sound& sound)
{
    EXPECT_LT(sound.rmsDb, -70.0);
}

// The names of this process's threads.
QStringList threadNames()
{
    QStringList names;
    for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        if (comm.open(QIODevice::ReadOnly))
            names.append(QString::fromUtf8(comm.readAll()).trimmed());
    }
    return names;
}

// How much sound the sound server holds of this process's stream, in milliseconds; -1 when it has no stream of it.
int soundServerBufferMs()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    static const QRegularExpression latency(QStringLiteral("Buffer Latency: (\\d+) usec"));
    const QString listing = QString::fromUtf8(pactl.readAllStandardOutput());
    for (const QString& input : listing.split(QStringLiteral("Sink Input #"))) {
        const QRegularExpressionMatch match = latency.match(input);
        if (input.contains(QStringLiteral("application.process.id = \"%1\"").arg(pid)) && match.hasMatch())
            return match.captured(1).toInt() / 1000;
    }
    return -1;
}

class LivePlayer : public ::testing::Test
{
protected:
    // Polls the status until it starts with the text, noting every status seen on the way.
    bool waitForStatus(const QString& start, int milliseconds)
    {
        return waitUntil(
            [&] {
                const QString status = player.status();
                if (seen.isEmpty() || seen.last() != status)
                    seen.append(status);
                return status.startsWith(start);
            },
            milliseconds);
    }

    bool waitForPlaying() { return waitForStatus(QStringLiteral("Přehrávání"), 15000); }

    std::string seenSoFar() const { return seen.join(QStringLiteral(" | ")).toStdString(); }

    MpvPlayer player;
    QStringList seen;
};

TEST_F(LivePlayer, RefusesAddressesThatAreNoNetworkStreams)
{
    for (const char* address :
         {"file:///etc/hostname", "/etc/hostname", "av://lavfi:sine", "edl://%5%/etc/hostname", "memory://data", ""}) {
        EXPECT_FALSE(player.setUrl(QString::fromUtf8(address))) << address;
        EXPECT_EQ(player.playState(), PlayState::Closed) << address;
    }
    EXPECT_FALSE(player.play());
}

TEST_F(LivePlayer, PlaysTheStationAndShowsWhatItAnnounces)
{
    player.setVolume(100);
    const QString upperScheme = env("ZELVIO_TONE_URL").replace(0, 4, QStringLiteral("HTTP"));
    ASSERT_TRUE(player.setUrl(upperScheme));
    ASSERT_TRUE(player.play());
    EXPECT_NE(player.playState(), PlayState::Closed);
    EXPECT_EQ(player.status(), QStringLiteral("Připojování ..."));
    EXPECT_EQ(player.playlistName(), QStringLiteral("tone.mp3")); // until the stream names itself

    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    EXPECT_EQ(seen.first(), QStringLiteral("Připojování ..."));
    EXPECT_EQ(player.playState(), PlayState::Playing);
    EXPECT_EQ(player.playlistName(), env("ZELVIO_TONE_NAME"));
    expectTone(recordSink());
    EXPECT_TRUE(waitUntil([&] { return player.mediaName() == env("ZELVIO_TONE_TITLE"); }, 10000))
        << player.mediaName().toStdString();

    const QString changed = QStringLiteral("Žena za pultem – Čechomor");
    ASSERT_TRUE(askScript("title /tone.mp3 UTF-8 " + changed.toStdString()));
    EXPECT_TRUE(waitUntil([&] { return player.mediaName() == changed; }, 15000)) << player.mediaName().toStdString();

    player.close();
    EXPECT_EQ(player.playState(), PlayState::Closed);
    EXPECT_EQ(player.status(), QStringLiteral("Zastaveno"));
    EXPECT_EQ(player.playlistName(), QString());
    EXPECT_EQ(player.mediaName(), QString());
    expectSilence(recordSink(600));
    EXPECT_EQ(player.playState(), PlayState::Closed);
}

TEST_F(LivePlayer, ShowsCzechLettersOfAWindows1250Station)
{
    ASSERT_TRUE(player.setUrl(env("ZELVIO_CP1250_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    EXPECT_EQ(player.playlistName(), env("ZELVIO_CP1250_NAME"));
    EXPECT_TRUE(waitUntil([&] { return player.mediaName() == env("ZELVIO_CP1250_TITLE"); }, 10000))
        << player.mediaName().toStdString();

    const QString changed = QStringLiteral("Šťastné Žďárské vrchy – ÚŽASNÉ ČÍŇANKY");
    ASSERT_TRUE(askScript("title /cp1250.mp3 WINDOWS-1250 " + changed.toStdString()));
    EXPECT_TRUE(waitUntil([&] { return player.mediaName() == changed; }, 15000)) << player.mediaName().toStdString();
}

TEST_F(LivePlayer, VolumeTakesEffectAtOnceAndHoldsForTheNextAddress)
{
    player.setVolume(50); // while nothing is open
    ASSERT_TRUE(player.setUrl(env("ZELVIO_TONE_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying());
    const Sound half = recordSink();
    player.setVolume(100);
    const Sound full = recordSink();
    expectTone(full);
    EXPECT_NEAR(full.rmsDb - half.rmsDb, 18.0, 4.0) << "the volume curve is cubic: 50 is about -18 dB";
    player.setVolume(250);
    EXPECT_NEAR(recordSink().rmsDb, full.rmsDb, 1.5) << "more than 100 is taken as 100";
    player.setVolume(0);
    expectSilence(recordSink());

    ASSERT_TRUE(player.setUrl(env("ZELVIO_CP1250_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying());
    expectSilence(recordSink());
    player.setVolume(-5);
    expectSilence(recordSink(300, 300));
    player.setVolume(100);
    expectTone(recordSink());
}

// A radio player has no use for libmpv's own scripts (its on-screen controls, statistics and console), which would
// each keep a Lua interpreter and a thread of their own.
TEST_F(LivePlayer, StartsNoneOfLibmpvsScripts)
{
    ASSERT_TRUE(player.setUrl(env("ZELVIO_TONE_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    const QStringList threads = threadNames();
    EXPECT_TRUE(threads.contains(QStringLiteral("mpv/demux"))) << threads.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(threads.filter(QStringLiteral("lua")), QStringList()) << threads.join(QStringLiteral(", ")).toStdString();
}

// The sound server is handed 0.3 s at a time: the default tenth wakes the player's threads some two hundred times a
// second more, and much more would make the volume lag behind the knob.
TEST_F(LivePlayer, TheSoundServerHoldsAThirdOfASecond)
{
    ASSERT_TRUE(player.setUrl(env("ZELVIO_TONE_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    const int buffered = soundServerBufferMs();
    EXPECT_GE(buffered, 250);
    EXPECT_LE(buffered, 350);
}

TEST_F(LivePlayer, EachFailureGivesACzechErrorAndStays)
{
    const std::pair<const char*, QString> cases[] = {
        {"ZELVIO_UNREACHABLE_URL", QStringLiteral("Chyba: server je nedostupný")},
        {"ZELVIO_MISSING_URL", QStringLiteral("Chyba: stream nenalezen (HTTP 404)")},
        {"ZELVIO_TEXT_URL", QStringLiteral("Chyba: na adrese není zvukový stream")},
        {"ZELVIO_MISSING_ASX_URL", QStringLiteral("Chyba: stream nenalezen (HTTP 404)")},
        {"ZELVIO_LOCAL_ASX_URL", QStringLiteral("Chyba: seznam stanice neobsahuje použitelnou adresu")},
        {"ZELVIO_UNTRUSTED_URL", QStringLiteral("Chyba: certifikát serveru není platný")},
    };
    for (const auto& [address, error] : cases) {
        ASSERT_TRUE(player.setUrl(env(address))) << address;
        ASSERT_TRUE(player.play());
        EXPECT_TRUE(waitUntil([&] { return player.status().startsWith(QStringLiteral("Chyba")); }, 15000))
            << address << ": " << player.status().toStdString();
        EXPECT_EQ(player.status(), error) << address;
        EXPECT_EQ(player.playState(), PlayState::Failed) << address;
    }
    // No second try after a certificate fault.
    EXPECT_FALSE(waitUntil([&] { return player.status() != cases[std::size(cases) - 1].second; }, 1500))
        << player.status().toStdString();
    EXPECT_EQ(player.playState(), PlayState::Failed);
}

TEST_F(LivePlayer, PlaylistAddressesPlayTheStreamTheyName)
{
    for (const char* address : {"ZELVIO_PLS_URL", "ZELVIO_M3U_URL", "ZELVIO_ASX_URL"}) {
        seen.clear();
        ASSERT_TRUE(player.setUrl(env(address))) << address;
        ASSERT_TRUE(player.play());
        EXPECT_NE(player.playState(), PlayState::Closed);
        ASSERT_TRUE(waitForPlaying()) << address << ": " << seenSoFar();
        EXPECT_EQ(player.playlistName(), env("ZELVIO_TONE_NAME")) << address;
        expectTone(recordSink());
    }
}

TEST_F(LivePlayer, PlaysAFileToItsEndWithoutStartingAgain)
{
    ASSERT_TRUE(player.setUrl(env("ZELVIO_FILE_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForStatus(QStringLiteral("Přehrávání skončilo"), 10000)) << seenSoFar();
    EXPECT_TRUE(seen.contains(QStringLiteral("Přehrávání")));
    EXPECT_EQ(player.playState(), PlayState::Ended);
    EXPECT_EQ(player.playlistName(), QStringLiteral("short.mp3"));
    EXPECT_FALSE(waitUntil([&] { return player.playState() != PlayState::Ended; }, 1500))
        << player.status().toStdString();
}

TEST_F(LivePlayer, ReopensADroppedStreamUntilItIsClosed)
{
    ASSERT_TRUE(player.setUrl(env("ZELVIO_BOUNCE_URL")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying());
    expectTone(recordSink());

    ASSERT_TRUE(askScript("stop /bounce.mp3"));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Spojení přerušeno, nový pokus za"), 20000)) << seenSoFar();
    EXPECT_EQ(player.playState(), PlayState::Reconnecting);
    // The station stays away for a while; the player keeps trying meanwhile.
    EXPECT_FALSE(waitUntil([&] { return player.playState() == PlayState::Closed; }, 3000));
    ASSERT_TRUE(askScript("start /bounce.mp3"));
    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    EXPECT_TRUE(seen.contains(QStringLiteral("Obnovování spojení ..."))) << seenSoFar();
    expectTone(recordSink());

    // Closed while it waits to reopen: it stays closed when the station comes back.
    ASSERT_TRUE(askScript("stop /bounce.mp3"));
    ASSERT_TRUE(waitForStatus(QStringLiteral("Spojení přerušeno"), 20000));
    player.close();
    ASSERT_TRUE(askScript("start /bounce.mp3"));
    EXPECT_FALSE(waitUntil([&] { return player.playState() != PlayState::Closed; }, 2500))
        << player.status().toStdString();
    expectSilence(recordSink());
}

// Starts and stops faster than the engine's answers are read (media keys in a hurry): the engine ends as the last
// request says, with the volume last set, and stays stopped.
TEST_F(LivePlayer, ABurstOfStartsAndStopsEndsAsTheLastOneSays)
{
    const QString tone = env("ZELVIO_TONE_URL");
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(player.setUrl(tone));
        ASSERT_TRUE(player.play());
        player.setVolume(i % 100);
        player.close();
    }
    EXPECT_EQ(player.playState(), PlayState::Closed);
    expectSilence(recordSink(2000));

    player.setVolume(100);
    ASSERT_TRUE(player.setUrl(tone));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying()) << seen.join(QStringLiteral(" | ")).toStdString();
    expectTone(recordSink());
    player.close();
}

// A station of two qualities as the program plays it: the fallback, then the status display, on every tick of a
// half-second status timer.
class LiveStation : public LivePlayer
{
protected:
    LiveStation()
    {
        statusTimer.setInterval(500);
        QObject::connect(&statusTimer, &QTimer::timeout, [this] {
            (void)fallback.tick();
            cycle.tick();
        });
        statusTimer.start();
    }

    void play(const Station& chosen, const Station& other)
    {
        qualities = {chosen, other};
        playback.play(chosen);
        fallback.begin();
    }

    static Station quality(const char* name, const char* address)
    {
        return {"Zkusebni", name, "Test", env(address).toUtf8()};
    }

    bool waitForStatusLine(const QString& text, int milliseconds)
    {
        return waitUntil(
            [&] {
                if (seen.isEmpty() || seen.last() != view.status)
                    seen.append(view.status);
                return view.status == text;
            },
            milliseconds);
    }

    const QString notice = QStringLiteral("Kvalita 128 kbps nedostupná, hraje 64 kbps");
    SystemClock clock;
    zelvio::testing::FakeStatusView view;
    Playback playback{player, view, clock};
    std::vector<Station> qualities;
    QualityFallback fallback{playback, player, clock, [this](const Station&) { return qualities; }};
    SwitchOffTimer switchOff{player, clock, [] { return 100; }, [] {}};
    StatusCycle cycle{playback, player, view, clock, switchOff};
    QTimer statusTimer;
};

TEST_F(LiveStation, AChosenQualityThatCannotBeReachedGivesWayToOneThatPlays)
{
    player.setVolume(100);
    QElapsedTimer took;
    took.start();
    play(quality("128 kbps", "ZELVIO_UNREACHABLE_URL"), quality("64 kbps", "ZELVIO_TONE_URL"));
    ASSERT_TRUE(waitForStatusLine(notice, 15000)) << seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("Chyba: server je nedostupný")))
        << seen.join(QStringLiteral(" | ")).toStdString();
    // Three tries with a second and two between them, then the other quality.
    EXPECT_GT(took.elapsed(), 3000);
    EXPECT_LT(took.elapsed(), 12000);
    EXPECT_EQ(view.trayHint, QStringLiteral("Zelvio\nPřehrávám: Zkusebni\nKvalita: 64 kbps"));
    EXPECT_EQ(playback.chosen().quality, "128 kbps");
    expectTone(recordSink());
}

TEST_F(LiveStation, APlayedQualityThatDoesNotComeBackGivesWayToOneThatPlays)
{
    player.setVolume(100);
    play(quality("128 kbps", "ZELVIO_BOUNCE_URL"), quality("64 kbps", "ZELVIO_TONE_URL"));
    ASSERT_TRUE(waitForStatusLine(QStringLiteral("Přehrávání"), 15000))
        << seen.join(QStringLiteral(" | ")).toStdString();

    ASSERT_TRUE(askScript("stop /bounce.mp3"));
    QElapsedTimer took;
    took.start();
    const bool gaveWay = waitForStatusLine(notice, 30000);
    const qint64 elapsed = took.elapsed();
    ASSERT_TRUE(askScript("start /bounce.mp3"));
    ASSERT_TRUE(gaveWay) << seen.join(QStringLiteral(" | ")).toStdString();
    // The player reopened it three times first, after one, two and four seconds.
    EXPECT_TRUE(seen.contains(QStringLiteral("Obnovování spojení ...")))
        << seen.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(elapsed, 7000);
    EXPECT_EQ(view.trayHint, QStringLiteral("Zelvio\nPřehrávám: Zkusebni\nKvalita: 64 kbps"));
    expectTone(recordSink());
}

// Streams in the other formats that stations use.
class LiveFormats : public LivePlayer
{};

TEST_F(LiveFormats, PlayAndShowTheTitlesTheirFormatCarries)
{
    struct Case
    {
        const char* address;
        double hz;
        QString name; // as player_live.sh announces them
        QString title;
    };
    const Case cases[] = {
        // ICY titles, as for MP3
        {"ZELVIO_AAC_URL", 523, QStringLiteral("AAC rádio Čtyřka"), QStringLiteral("Šárka – Janáček")},
        // the stream's own tags
        {"ZELVIO_OPUS_URL", 587, QStringLiteral("Opus rádio Pětka"), QStringLiteral("Dvořák - Humoreska č. 7")},
        {"ZELVIO_VORBIS_URL", 659, QStringLiteral("Vorbis rádio Šestka"), QStringLiteral("Píseň o ďáblovi")},
        // neither name nor title
        {"ZELVIO_HLS_URL", 784, QStringLiteral("live.m3u8"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        seen.clear();
        ASSERT_TRUE(player.setUrl(env(c.address)));
        ASSERT_TRUE(player.play());
        ASSERT_TRUE(waitForPlaying()) << seenSoFar();
        expectTone(recordSink(), c.hz);
        EXPECT_EQ(player.playlistName(), c.name);
        EXPECT_TRUE(waitUntil([&] { return player.mediaName() == c.title; }, 10000))
            << player.mediaName().toStdString();
    }
}

// Streams that go wrong on the way, from stream_server.py.
class LiveRecovery : public LivePlayer
{
protected:
    static QString stream(const char* path) { return env("ZELVIO_STREAMS") + QString::fromLatin1(path); }

    // How many times the server was asked for the path.
    static int requestsFor(const char* path)
    {
        QFile log(env("ZELVIO_STREAM_REQUESTS"));
        if (!log.open(QIODevice::ReadOnly))
            return 0;
        return static_cast<int>(log.readAll().split('\n').count(QByteArray(path)));
    }

    // How many bytes of the path's streams the server has sent so far; -1 when it does not tell.
    static qint64 bytesSent(const char* path)
    {
        QProcess curl;
        curl.start(QStringLiteral("curl"), {QStringLiteral("-sf"), stream("/sent") + QString::fromLatin1(path)});
        if (!curl.waitForFinished(5000) || curl.exitCode() != 0)
            return -1;
        bool number = false;
        const qint64 sent = curl.readAllStandardOutput().trimmed().toLongLong(&number);
        return number ? sent : -1;
    }

    // Plays the stream until it has sounded, then waits for the player to notice that it is lost and to reopen it.
    void expectReopened(const char* path)
    {
        ASSERT_TRUE(player.setUrl(stream(path)));
        ASSERT_TRUE(player.play());
        ASSERT_TRUE(waitForPlaying()) << seenSoFar();
        expectTone(recordSink());

        ASSERT_TRUE(waitForStatus(QStringLiteral("Spojení přerušeno, nový pokus za"), 15000)) << seenSoFar();
        static const QRegularExpression countdown(QStringLiteral("^Spojení přerušeno, nový pokus za [1-9]\\d* s$"));
        EXPECT_TRUE(countdown.match(player.status()).hasMatch()) << player.status().toStdString();
        EXPECT_EQ(player.playState(), PlayState::Reconnecting);
        ASSERT_TRUE(waitForPlaying()) << seenSoFar();
        expectTone(recordSink());
        EXPECT_EQ(requestsFor(path), 2);
    }
};

// The server stops sending but holds the connection open.
TEST_F(LiveRecovery, ReopensAStreamThatHangs)
{
    expectReopened("/hang.mp3");
    // The second answer plays on: sound that keeps coming is never taken for silence.
    EXPECT_FALSE(waitUntil([&] { return player.status() != QStringLiteral("Přehrávání"); }, 8000))
        << player.status().toStdString();
    EXPECT_EQ(requestsFor("/hang.mp3"), 2);
}

// The stream goes on but holds no more sound (a stuck encoder): the engine would wait for sound for ever.
TEST_F(LiveRecovery, ReopensAStreamThatSoundsNoMore)
{
    expectReopened("/stuck.mp3");
}

// Three seconds into the stream its sample rate changes; the sound must come through, or come back.
TEST_F(LiveRecovery, SoundsOnAfterTheSampleRateChanges)
{
    ASSERT_TRUE(player.setUrl(stream("/rate.mp3")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    expectTone(recordSink());
    QTest::qWait(3000);
    Sound after;
    EXPECT_TRUE(waitUntil([&] { return isTone(after = recordSink(0, 500)); }, 12000))
        << after.rmsDb << " dB, " << after.peakHz << " Hz; " << player.status().toStdString();
}

// A server that sends as fast as it is read (a file, or a station with an endless burst) is read only a few MiB
// ahead of what plays: the player's memory does not swallow the stream.
TEST_F(LiveRecovery, ReadsAStreamThatComesFasterThanItPlaysOnlyAFewMiBAhead)
{
    constexpr qint64 mib = 1024 * 1024;
    ASSERT_TRUE(player.setUrl(stream("/flood.mp3")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForPlaying()) << seenSoFar();
    expectTone(recordSink());
    EXPECT_FALSE(waitUntil([] { return bytesSent("/flood.mp3") > 32 * mib; }, 3000)) << bytesSent("/flood.mp3");
    EXPECT_GT(bytesSent("/flood.mp3"), mib); // the count is read
    expectTone(recordSink());
}

// A station whose address answers with a web page is asked once, then stops with the reason.
TEST_F(LiveRecovery, AsksAWebPageOnceAndStops)
{
    ASSERT_TRUE(player.setUrl(stream("/page.mp3")));
    ASSERT_TRUE(player.play());
    ASSERT_TRUE(waitForStatus(QStringLiteral("Chyba"), 15000)) << seenSoFar();
    EXPECT_EQ(player.status(), QStringLiteral("Chyba: na adrese není zvukový stream"));
    EXPECT_EQ(player.playState(), PlayState::Failed);
    EXPECT_FALSE(waitUntil([&] { return requestsFor("/page.mp3") > 1; }, 1500));
    EXPECT_EQ(requestsFor("/page.mp3"), 1);
}

} // namespace
