#pragma once

#include "common/Result.h"
#include "player/PlayState.h"
#include "player/StreamFault.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace zelvio {

// What the player makes of one address, as a function of what happens to it: the program's requests, the engine's
// events (in the engine's own terms: each load and each entry of its playlist has an id) and the expiry of the
// timers it asked for. It touches nothing itself; each event hands back the actions to carry out, in order.
class PlayerStateMachine
{
public:
    // How the engine ended one entry of its playlist.
    enum class EntryEnd { Stopped, Redirected, EndOfStream, Failed, NotAudio, NoAudioDevice };

    // The program's requests; the address of Load is already known to be a network stream.
    struct Load
    {
        QString address;
    };
    struct Play
    {};
    struct Close
    {};
    // The metafile (ASX) the address names: its body, or why it could not be had.
    struct MetafileFetched
    {
        Result<QByteArray, StreamFault> body;
    };
    // The engine's answer to a load: ok and the ids of the playlist entries it made, or refused.
    struct LoadReplied
    {
        std::uint64_t load = 0;
        bool ok = false;
        std::vector<std::int64_t> entries;
    };
    struct EntryStarted
    {
        std::int64_t entry = 0;
    };
    struct EntryLoaded
    {};
    struct SoundStarted
    {};
    // The position of the sound that comes out has moved on (by a second or so).
    struct AudioAdvanced
    {};
    // A redirected entry (a playlist) put its own entries in its place, numbered from firstInserted on.
    struct EntryEnded
    {
        std::int64_t entry = 0;
        EntryEnd end = EntryEnd::Stopped;
        std::int64_t firstInserted = 0;
        int insertedCount = 0;
    };
    struct EngineIdle
    {};
    struct CachePaused
    {
        bool paused = false;
    };
    struct CacheFilled
    {
        std::int64_t percent = 0;
    };
    struct SizeKnown
    {
        std::int64_t bytes = 0;
    };
    struct MetadataChanged
    {
        QString name;
        QString title;
    };
    struct LogLine
    {
        QByteArray text;
    };
    struct SettleTimeout
    {
        std::uint64_t load = 0;
    };
    struct SilenceTimeout
    {
        std::uint64_t load = 0;
    };
    struct ReopenTimeout
    {};
    // The network is back: a stream waiting to be reopened need not wait out its delay.
    struct RetryNow
    {};
    using Event = std::variant<Load, Play, Close, MetafileFetched, LoadReplied, EntryStarted, EntryLoaded, SoundStarted,
                               AudioAdvanced, EntryEnded, EngineIdle, CachePaused, CacheFilled, SizeKnown,
                               MetadataChanged, LogLine, SettleTimeout, SilenceTimeout, ReopenTimeout, RetryNow>;

    struct OpenStream
    {
        QString address;
        std::uint64_t load = 0;
        bool operator==(const OpenStream&) const = default;
    };
    struct StopStream
    {
        bool operator==(const StopStream&) const = default;
    };
    struct FetchMetafile
    {
        QString address;
        bool operator==(const FetchMetafile&) const = default;
    };
    struct CancelFetch
    {
        bool operator==(const CancelFetch&) const = default;
    };
    struct StartReopenTimer
    {
        std::chrono::milliseconds delay{0};
        bool operator==(const StartReopenTimer&) const = default;
    };
    struct StopReopenTimer
    {
        bool operator==(const StopReopenTimer&) const = default;
    };
    // The engine's log comes apart from its events and may tell why an entry ended only after the end itself: the
    // ending is judged when this timer expires.
    struct StartSettleTimer
    {
        std::uint64_t load = 0;
        bool operator==(const StartSettleTimer&) const = default;
    };
    // A stream can stay open and yet give no more sound (a server that stops sending, data without sound in it): a
    // stream that has played is taken for lost when this timer, started again whenever sound moves on, expires.
    struct StartSilenceTimer
    {
        std::uint64_t load = 0;
        bool operator==(const StartSilenceTimer&) const = default;
    };
    using Action = std::variant<OpenStream, StopStream, FetchMetafile, CancelFetch, StartReopenTimer, StopReopenTimer,
                                StartSettleTimer, StartSilenceTimer>;

    [[nodiscard]] std::vector<Action> handle(const Event& event);

    // An address is open (whether it plays, waits or has failed).
    [[nodiscard]] bool isOpen() const { return m_phase != Phase::Idle; }
    // Closed, while the engine has not yet gone idle and so may still hold the stream's connection.
    [[nodiscard]] bool releasing() const { return m_phase == Phase::Idle && m_engineBusy; }
    [[nodiscard]] PlayState playState() const;
    // The status text; untilReopen is what is left of the reopen timer.
    [[nodiscard]] QString status(std::chrono::milliseconds untilReopen) const;
    [[nodiscard]] QString playlistName() const;
    [[nodiscard]] QString mediaName() const { return m_title; }
    // How many reopens in a row have failed since the open address last played.
    [[nodiscard]] int failedReopens() const { return m_failedReopens; }

private:
    enum class Phase { Idle, Connecting, Buffering, Playing, WaitingToReopen, Failed, Ended };

    void on(const Load& load);
    void on(const Play&);
    void on(const Close&);
    void on(const MetafileFetched& fetched);
    void on(const LoadReplied& reply);
    void on(const EntryStarted& started);
    void on(const EntryLoaded&);
    void on(const SoundStarted&);
    void on(const AudioAdvanced&);
    void on(const EntryEnded& ended);
    void on(const EngineIdle&);
    void on(const CachePaused& cache);
    void on(const CacheFilled& cache);
    void on(const SizeKnown& size);
    void on(const MetadataChanged& metadata);
    void on(const LogLine& line);
    void on(const SettleTimeout& timeout);
    void on(const SilenceTimeout& timeout);
    void on(const ReopenTimeout&);
    void on(const RetryNow&);

    void begin();
    void open(const QString& streamAddress);
    void cancelFetch();
    void stopStream();
    void watchSound();
    void waitToReopen();
    void fail(const StreamFault& fault);

    std::vector<Action> m_actions; // of the event being handled

    Phase m_phase = Phase::Idle;
    QString m_address;       // as the program gave it
    QString m_streamAddress; // what the engine opens: the address, or the stream its metafile names
    QString m_name;
    QString m_title;
    StreamFault m_fault;
    bool m_fetching = false;
    bool m_engineBusy = false; // from a stream's opening until the engine next goes idle

    std::uint64_t m_load = 0;         // the id of the latest load
    std::set<std::int64_t> m_entries; // the engine's playlist entries of the open address
    bool m_entryStarted = false;
    bool m_restarted = false; // sound came out of the current entry
    bool m_pausedForCache = false;
    int m_bufferPercent = 0;
    bool m_finite = false;            // a file of known size rather than a live stream
    std::optional<EntryEnd> m_ending; // how the last entry ended, until it is settled
    std::optional<StreamFault> m_logFault;

    bool m_played = false; // the open address has played, so a drop is worth reopening
    bool m_reopening = false;
    int m_reopenAttempt = 0;
    int m_failedReopens = 0;
};

} // namespace zelvio
