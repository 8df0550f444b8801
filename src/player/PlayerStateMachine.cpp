/*
 * Turns one event at a time into a phase change and a list of actions for the caller to carry out.
 * An address is opened directly or after its metafile has been fetched, and goes through
 * connecting and buffering to playing. An ending is only recorded at first; the settle timer,
 * started when the engine goes idle, leads to the verdict: ended, failed or waiting to reopen.
 * Load and entry ids let late answers and expiries of an earlier stream be recognised and dropped.
 */
#include "player/PlayerStateMachine.h"

#include "player/AsxPlaylist.h"
#include "player/Reconnect.h"
#include "player/StreamAddress.h"

#include <algorithm>

namespace zelvio {
namespace {

// The order of the checks sets the precedence: a missing audio device wins over the log, a logged
// fault wins over the engine's NotAudio, and Other is left when neither says more.
StreamFault faultOfEnding(PlayerStateMachine::EntryEnd end, const std::optional<StreamFault>& logged)
{
    using Kind = StreamFault::Kind;
    using End = PlayerStateMachine::EntryEnd;
    if (end == End::NoAudioDevice)
        return {Kind::NoAudioDevice};
    if (logged)
        return *logged;
    if (end == End::NotAudio)
        return {Kind::NotAudio};
    return {Kind::Other};
}

} // namespace

std::vector<PlayerStateMachine::Action> PlayerStateMachine::handle(const Event& event)
{
    // The last call moved the vector out, which leaves its contents unspecified, so it is emptied
    // before the handlers append to it.
    m_actions.clear();
    std::visit([this](const auto& input) { on(input); }, event);
    return std::move(m_actions);
}

PlayState PlayerStateMachine::playState() const
{
    switch (m_phase) {
    case Phase::Idle: return PlayState::Closed;
    case Phase::Connecting: return m_reopening ? PlayState::Reconnecting : PlayState::Connecting;
    case Phase::Buffering: return PlayState::Buffering;
    case Phase::Playing: return PlayState::Playing;
    case Phase::WaitingToReopen: return PlayState::Reconnecting;
    case Phase::Failed: return PlayState::Failed;
    case Phase::Ended: return PlayState::Ended;
    }
    return PlayState::Closed;
}

QString PlayerStateMachine::status(std::chrono::milliseconds untilReopen) const
{
    switch (m_phase) {
    case Phase::Idle: return QStringLiteral("Zastaveno");
    case Phase::Connecting:
        return m_reopening ? QStringLiteral("Obnovování spojení ...") : QStringLiteral("Připojování ...");
    case Phase::Buffering: return QStringLiteral("Načítání do vyrovnávací paměti: %1 %").arg(m_bufferPercent);
    case Phase::Playing: return QStringLiteral("Přehrávání");
    case Phase::WaitingToReopen:
        // Rounds up to whole seconds and never shows less than 1: 2001 ms gives 3, 2000 ms gives
        // 2, and an expired timer still gives 1.
        return QStringLiteral("Spojení přerušeno, nový pokus za %1 s")
            .arg(std::max<qint64>(1, (untilReopen.count() + 999) / 1000));
    case Phase::Failed: return faultText(m_fault);
    case Phase::Ended: return QStringLiteral("Přehrávání skončilo");
    }
    return {};
}

QString PlayerStateMachine::playlistName() const
{
    return m_name.isEmpty() ? lastPathPart(m_address) : m_name;
}

void PlayerStateMachine::on(const Load& load)
{
    m_address = load.address;
    m_name.clear();
    m_title.clear();
    m_played = false;
    m_reopenAttempt = 0;
    begin();
}

// Load already begins the opening, so Play only restarts an address that failed or ended; in the
// other phases it changes nothing and asks for no action.
void PlayerStateMachine::on(const Play&)
{
    if (m_phase == Phase::Idle)
        return;
    if (m_phase == Phase::Failed || m_phase == Phase::Ended) {
        m_reopenAttempt = 0;
        begin();
    }
}

// m_engineBusy is left as it is: only EngineIdle clears it, and releasing() depends on that after
// a close.
void PlayerStateMachine::on(const Close&)
{
    cancelFetch();
    m_actions.push_back(StopReopenTimer{});
    stopStream();
    m_phase = Phase::Idle;
    m_address.clear();
    m_streamAddress.clear();
    m_name.clear();
    m_title.clear();
    m_played = false;
    m_reopening = false;
    m_failedReopens = 0;
}

void PlayerStateMachine::on(const MetafileFetched& fetched)
{
    // An answer that comes when no fetch is under way, as after a close, is dropped here.
    if (!m_fetching)
        return;
    m_fetching = false;
    if (!fetched.body)
        return fail(fetched.body.error());
    const std::optional<QString> stream = networkStreamAddress(firstAsxReference(*fetched.body));
    if (!stream)
        return fail({StreamFault::Kind::BadPlaylist});
    open(*stream);
}

// Close keeps m_load, so the id alone would let a late reply put entries of the closed stream
// back; the idle check prevents that.
void PlayerStateMachine::on(const LoadReplied& reply)
{
    // Id 0 answers the engine's other commands.
    if (reply.load == 0 || reply.load != m_load || m_phase == Phase::Idle)
        return;
    if (!reply.ok)
        return fail({StreamFault::Kind::Other});
    m_entries.insert(reply.entries.begin(), reply.entries.end());
}

void PlayerStateMachine::on(const EntryStarted& started)
{
    if (!m_entries.count(started.entry))
        return;
    m_entryStarted = true;
    m_ending.reset(); // an earlier entry of a playlist failed and the engine went on to this one
    m_logFault.reset();
}

void PlayerStateMachine::on(const EntryLoaded&)
{
    if (!m_entryStarted || m_phase != Phase::Connecting)
        return;
    m_phase = Phase::Buffering;
    if (m_played) // reopened: a stream that has sound no more may well have none now
        watchSound();
}

void PlayerStateMachine::on(const SoundStarted&)
{
    if (!m_entryStarted)
        return;
    m_restarted = true;
    m_played = true;
    m_reopening = false;
    // Sound ends the run of failed attempts, so the next drop starts again from the first delay.
    m_reopenAttempt = 0;
    m_failedReopens = 0;
    m_phase = m_pausedForCache ? Phase::Buffering : Phase::Playing;
    watchSound();
}

void PlayerStateMachine::on(const AudioAdvanced&)
{
    if (m_entryStarted && m_played)
        watchSound();
}

void PlayerStateMachine::on(const EntryEnded& ended)
{
    if (!m_entries.count(ended.entry))
        return;
    m_entryStarted = false;
    m_restarted = false;
    switch (ended.end) {
    case EntryEnd::Redirected: // a playlist: its entries belong to the address too
        // With firstInserted 5 and insertedCount 3, the entries 5, 6 and 7 are added; without them
        // their start and end events would be ignored.
        for (int i = 0; i < ended.insertedCount; ++i)
            m_entries.insert(ended.firstInserted + i);
        break;
    case EntryEnd::Stopped: break;
    default: m_ending = ended.end; break;
    }
}

void PlayerStateMachine::on(const EngineIdle&)
{
    m_engineBusy = false;
    if (m_ending)
        m_actions.push_back(StartSettleTimer{m_load});
}

void PlayerStateMachine::on(const CachePaused& cache)
{
    m_pausedForCache = cache.paused;
    if (m_pausedForCache && m_phase == Phase::Playing)
        m_phase = Phase::Buffering;
    // The cache can fill before any sound has come out; m_restarted keeps the phase at Buffering
    // until then.
    if (!m_pausedForCache && m_phase == Phase::Buffering && m_restarted)
        m_phase = Phase::Playing;
}

void PlayerStateMachine::on(const CacheFilled& cache)
{
    // Clamped while still 64 bits wide, so that narrowing to int cannot change the value: 250
    // becomes 100 and -1 becomes 0.
    m_bufferPercent = static_cast<int>(std::clamp<std::int64_t>(cache.percent, 0, 100));
}

void PlayerStateMachine::on(const SizeKnown& size)
{
    m_finite = size.bytes > 0;
}

void PlayerStateMachine::on(const MetadataChanged& metadata)
{
    if (!m_entryStarted)
        return;
    m_name = metadata.name;
    m_title = metadata.title;
}

void PlayerStateMachine::on(const LogLine& line)
{
    // A line that names no fault leaves the earlier one in place, while a later recognised fault
    // replaces it.
    if (const std::optional<StreamFault> fault = faultFromLogLine(line.text.trimmed()))
        m_logFault = fault;
}

void PlayerStateMachine::on(const SettleTimeout& timeout)
{
    // The timer is never stopped: it may expire for an ending that a later load or entry has made moot.
    if (!m_ending || timeout.load != m_load)
        return;
    const EntryEnd ending = *m_ending;
    m_ending.reset();
    m_entries.clear();
    const bool endOfStream = ending == EntryEnd::EndOfStream;
    if (endOfStream && m_finite) {
        m_phase = Phase::Ended;
        return;
    }
    // The end of a stream without a known size is no regular finish: it is judged by a default
    // StreamFault, whatever the log said.
    const StreamFault fault = endOfStream ? StreamFault{} : faultOfEnding(ending, m_logFault);
    // Counts only when the attempt that ended was itself a reopen. It has to come before fail(),
    // which clears m_reopening.
    if (m_reopening)
        ++m_failedReopens;
    if (m_played && isWorthReopening(fault.kind))
        return waitToReopen();
    fail(fault);
}

void PlayerStateMachine::on(const SilenceTimeout& timeout)
{
    // The timer is never stopped either: it only counts while an entry of its load is open and playing or buffering.
    const bool sounding = m_phase == Phase::Playing || m_phase == Phase::Buffering;
    if (timeout.load != m_load || !m_entryStarted || !sounding)
        return;
    // stopStream() forgets the entries, so the EntryEnded that follows is ignored and would not
    // reset these flags.
    m_entryStarted = false;
    m_restarted = false;
    stopStream();
    waitToReopen();
}

void PlayerStateMachine::on(const ReopenTimeout&)
{
    if (m_phase != Phase::WaitingToReopen)
        return;
    m_reopening = true;
    // Opens the stream address found earlier, so a metafile is not fetched again for a reopen.
    open(m_streamAddress);
}

void PlayerStateMachine::on(const RetryNow&)
{
    if (m_phase != Phase::WaitingToReopen)
        return;
    m_actions.push_back(StopReopenTimer{});
    on(ReopenTimeout{});
}

// Common start for a new address and for a restart by Play. open() also serves reopens and leaves
// the reopening state alone, so it is reset here.
void PlayerStateMachine::begin()
{
    m_actions.push_back(StopReopenTimer{});
    m_reopening = false;
    m_failedReopens = 0;
    if (!isAsxAddress(m_address))
        return open(m_address);
    // What played before must not go on while the metafile is fetched.
    stopStream();
    m_phase = Phase::Connecting;
    m_fetching = true;
    m_actions.push_back(FetchMetafile{m_address});
}

void PlayerStateMachine::open(const QString& streamAddress)
{
    cancelFetch();
    m_streamAddress = streamAddress;
    m_phase = Phase::Connecting;
    m_entries.clear();
    m_entryStarted = false;
    m_restarted = false;
    m_pausedForCache = false;
    m_bufferPercent = 0;
    m_finite = false;
    m_ending.reset();
    m_logFault.reset();
    m_engineBusy = true;
    // The new id makes replies and timer expiries of earlier loads stale. The first load gets 1,
    // which keeps 0 free for other commands.
    m_actions.push_back(OpenStream{streamAddress, ++m_load});
}

void PlayerStateMachine::cancelFetch()
{
    if (!m_fetching)
        return;
    m_fetching = false;
    m_actions.push_back(CancelFetch{});
}

// Emptying m_entries makes later start and end events of the stopped stream count for nothing, and
// dropping m_ending keeps the coming idle from starting the settle timer.
void PlayerStateMachine::stopStream()
{
    m_entries.clear();
    m_ending.reset();
    m_actions.push_back(StopStream{});
}

void PlayerStateMachine::watchSound()
{
    m_actions.push_back(StartSilenceTimer{m_load});
}

void PlayerStateMachine::waitToReopen()
{
    m_phase = Phase::WaitingToReopen;
    // The first wait asks for the delay of attempt 0, the next for attempt 1, and so on until
    // sound or a fresh start resets the count.
    m_actions.push_back(StartReopenTimer{reconnectDelay(m_reopenAttempt++)});
}

// The address is kept, so Play can begin it again from this phase.
void PlayerStateMachine::fail(const StreamFault& fault)
{
    m_fault = fault;
    m_phase = Phase::Failed;
    m_reopening = false;
}

} // namespace zelvio
