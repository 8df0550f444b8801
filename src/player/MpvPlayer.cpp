#include "player/MpvPlayer.h"

#include "Version.h"
#include "player/HttpFetch.h"
#include "player/Logging.h"
#include "player/MpvLibrary.h"
#include "player/StreamAddress.h"
#include "player/StreamText.h"

#include <QMetaObject>
#include <QtGlobal>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace zelvio {
namespace {

using Machine = PlayerStateMachine;

const QByteArray kUserAgent = QByteArrayLiteral("Zelvio/" ZELVIO_VERSION);

// The observed properties, told apart by their reply id.
enum Observed : std::uint64_t { Metadata = 1, PausedForCache, CacheBufferingState, FileSize, AudioPosition };

using Option = std::pair<const char*, const char*>;

// False, with the reason logged, where libmpv refuses the option; a name it does not know is no refusal where the
// option may be unknown.
bool setOption(const MpvLibrary& lib, mpv_handle* mpv, const Option& option, bool mayBeUnknown)
{
    const int error = lib.setOptionString(mpv, option.first, option.second);
    if (error >= 0 || (mayBeUnknown && error == MPV_ERROR_OPTION_NOT_FOUND))
        return true;
    qCWarning(lcPlayer, "mpv refused option %s=%s", option.first, option.second);
    return false;
}

bool configure(const MpvLibrary& lib, mpv_handle* mpv, std::optional<int> volume)
{
    const QByteArray startVolume = QByteArray::number(volume.value_or(100));
    const Option options[] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"load-unsafe-playlists", "no"},
        {"tls-verify", "yes"},
        {"user-agent", kUserAgent.constData()},
        // A drop ends the entry, and the player reopens the stream itself. (FFmpeg's reconnect_streamed would also
        // reconnect to a server that answers with a web page, hundreds of times a second.)
        {"network-timeout", "10"},
        {"metadata-codepage", "utf-8"}, // titles come as the stream's raw bytes, decoded here
        {"idle", "yes"},
        {"vid", "no"},
        {"sid", "no"},
        {"volume-max", "100"},
        // A live stream is never rewound; the default keeps up to 50 MiB of played sound. (With 0, mpv 0.35
        // passes on no titles.) Nor may the played sound take the room the stream ahead leaves unused: on a live
        // stream that is nearly all of it, and the process would grow by the stream's rate for hours.
        {"demuxer-max-back-bytes", "1MiB"},
        {"demuxer-donate-buffer", "no"},
        // Over a minute of sound ahead even at 320 kbit/s; the default 150 MiB would take in as much of a server
        // that sends faster than it plays.
        {"demuxer-max-bytes", "4MiB"},
        {"audio-client-name", "Zelvio"},
        {"volume", startVolume.constData()},
    };
    // Options that a libmpv built without the output or the script they belong to does not know, which is no error.
    const Option optionalOptions[] = {
        // The sound server is handed 0.3 s at a time, not a tenth: a third of the wake-ups of the player's threads,
        // while a turn of the knob is still heard within a third of a second.
        {"pulse-buffer", "300"},
        // PipeWire is asked for as long a cycle as it allows (its largest quantum, 43 ms by default) rather than
        // 20 ms: less than half the wake-ups of the player, a quarter of PipeWire's. The volume applies as PipeWire
        // takes the sound, so the knob is still heard within a cycle.
        {"pipewire-buffer", "300"},
        // libmpv's built-in scripts, which load-scripts leaves running: each keeps a Lua interpreter (some 2 MiB)
        // and a thread, and a radio player uses none of them. Each version of libmpv knows a different set (0.38
        // renamed the console and added four more), and one built without Lua knows none.
        {"ytdl", "no"},
        {"osc", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-console", "no"},
        {"load-auto-profiles", "no"},
        {"load-select", "no"},
        {"load-commands", "no"},
        {"load-positioning", "no"},
        {"load-context-menu", "no"},
    };
    return std::ranges::all_of(options, [&](const Option& option) { return setOption(lib, mpv, option, false); })
        && std::ranges::all_of(optionalOptions,
                               [&](const Option& option) { return setOption(lib, mpv, option, true); });
}

const char* mapString(const mpv_node& map, const char* key)
{
    if (map.format != MPV_FORMAT_NODE_MAP)
        return nullptr;
    for (int i = 0; i < map.u.list->num; ++i) {
        const mpv_node& value = map.u.list->values[i];
        if (qstricmp(map.u.list->keys[i], key) == 0 && value.format == MPV_FORMAT_STRING)
            return value.u.string;
    }
    return nullptr;
}

QString metadataText(const mpv_node& map, const char* key)
{
    const char* text = mapString(map, key);
    return text ? decodeStreamText(QByteArray(text)).trimmed() : QString();
}

// The title a stream announces: the ICY title, else (Ogg streams) its tags.
QString announcedTitle(const mpv_node& map)
{
    const QString icy = metadataText(map, "icy-title");
    if (!icy.isEmpty())
        return icy;
    const QString title = metadataText(map, "title");
    const QString artist = metadataText(map, "artist");
    return artist.isEmpty() || title.isEmpty() ? title : artist + QStringLiteral(" - ") + title;
}

std::vector<std::int64_t> loadedEntries(const mpv_node& result)
{
    std::vector<std::int64_t> entries;
    for (int i = 0; i < result.u.list->num; ++i) {
        const mpv_node& value = result.u.list->values[i];
        if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 && value.format == MPV_FORMAT_INT64)
            entries.push_back(value.u.int64);
    }
    return entries;
}

Machine::EntryEnd entryEnd(const mpv_event_end_file& end)
{
    using End = Machine::EntryEnd;
    switch (end.reason) {
    case MPV_END_FILE_REASON_REDIRECT: return End::Redirected;
    case MPV_END_FILE_REASON_EOF: return End::EndOfStream;
    case MPV_END_FILE_REASON_ERROR:
        if (end.error == MPV_ERROR_AO_INIT_FAILED)
            return End::NoAudioDevice;
        if (end.error == MPV_ERROR_UNKNOWN_FORMAT || end.error == MPV_ERROR_NOTHING_TO_PLAY)
            return End::NotAudio;
        return End::Failed;
    default: return End::Stopped;
    }
}

std::optional<Machine::Event> propertyChange(std::uint64_t which, const mpv_event_property& property)
{
    if (property.format == MPV_FORMAT_NONE) // unavailable, e.g. between entries
        return std::nullopt;
    switch (which) {
    case Metadata: {
        const auto& map = *static_cast<const mpv_node*>(property.data);
        return Machine::MetadataChanged{metadataText(map, "icy-name"), announcedTitle(map)};
    }
    case PausedForCache: return Machine::CachePaused{*static_cast<const int*>(property.data) != 0};
    case CacheBufferingState: return Machine::CacheFilled{*static_cast<const std::int64_t*>(property.data)};
    case FileSize: return Machine::SizeKnown{*static_cast<const std::int64_t*>(property.data)};
    case AudioPosition: return Machine::AudioAdvanced{};
    default: return std::nullopt;
    }
}

// What one of mpv's events tells the state machine, if anything.
std::optional<Machine::Event> translate(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY: {
        const mpv_node& result = static_cast<const mpv_event_command*>(event.data)->result;
        if (event.error < 0 || result.format != MPV_FORMAT_NODE_MAP)
            return Machine::LoadReplied{event.reply_userdata, false, {}};
        return Machine::LoadReplied{event.reply_userdata, true, loadedEntries(result)};
    }
    case MPV_EVENT_START_FILE:
        return Machine::EntryStarted{static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id};
    case MPV_EVENT_FILE_LOADED: return Machine::EntryLoaded{};
    case MPV_EVENT_PLAYBACK_RESTART: return Machine::SoundStarted{};
    case MPV_EVENT_END_FILE: {
        const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
        return Machine::EntryEnded{end.playlist_entry_id, entryEnd(end), end.playlist_insert_id,
                                   end.playlist_insert_num_entries};
    }
    case MPV_EVENT_IDLE: return Machine::EngineIdle{};
    case MPV_EVENT_PROPERTY_CHANGE:
        return propertyChange(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
    case MPV_EVENT_LOG_MESSAGE:
        return Machine::LogLine{QByteArray(static_cast<const mpv_event_log_message*>(event.data)->text)};
    default: return std::nullopt;
    }
}

} // namespace

MpvPlayer::MpvPlayer(const char* libraryFile)
    : m_libraryFile(libraryFile)
{
    m_reopenTimer.setSingleShot(true);
    connect(&m_reopenTimer, &QTimer::timeout, this, [this] { dispatch(Machine::ReopenTimeout{}); });
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(250); // time enough for FFmpeg to say why an entry ended
    connect(&m_settleTimer, &QTimer::timeout, this, [this] { dispatch(Machine::SettleTimeout{m_settleLoad}); });
    m_silenceTimer.setSingleShot(true);
    m_silenceTimer.setInterval(6000); // longer than buffering takes on a poor but working connection
    connect(&m_silenceTimer, &QTimer::timeout, this, [this] { dispatch(Machine::SilenceTimeout{m_silenceLoad}); });
}

MpvPlayer::~MpvPlayer()
{
    if (m_mpv) {
        m_lib->setWakeupCallback(m_mpv, nullptr, nullptr);
        m_lib->terminateDestroy(m_mpv);
    }
}

// Loads libmpv and starts its engine once, or says why either failed.
Result<> MpvPlayer::startEngine()
{
    if (m_mpv)
        return {};
    const MpvLoad load = loadMpvLibrary(m_libraryFile);
    if (!load) {
        qCWarning(lcPlayer, "%s", qUtf8Printable(load.error().text));
        return Failure{QStringLiteral("Chyba: ") + load.error().text};
    }
    m_lib = *load;
    // mpv parses numbers in the C locale; QApplication has set the user's.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = m_lib->create();
    if (m_mpv && (!configure(*m_lib, m_mpv, m_volume) || m_lib->initialize(m_mpv) < 0)) {
        m_lib->terminateDestroy(m_mpv);
        m_mpv = nullptr;
    }
    if (!m_mpv) {
        qCWarning(lcPlayer, "libmpv could not be started");
        return Failure{QStringLiteral("Chyba: přehrávač nelze spustit")};
    }
    m_lib->observeProperty(m_mpv, Metadata, "metadata", MPV_FORMAT_NODE);
    m_lib->observeProperty(m_mpv, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    m_lib->observeProperty(m_mpv, CacheBufferingState, "cache-buffering-state", MPV_FORMAT_INT64);
    m_lib->observeProperty(m_mpv, FileSize, "file-size", MPV_FORMAT_INT64);
    // In whole seconds, mpv reports a change of the position of the sound played once a second at most.
    m_lib->observeProperty(m_mpv, AudioPosition, "audio-pts", MPV_FORMAT_INT64);
    m_lib->requestLogMessages(m_mpv, "warn"); // FFmpeg tells there why a stream failed
    m_lib->setWakeupCallback(
        m_mpv, [](void* self) { static_cast<MpvPlayer*>(self)->postDrain(); }, this);
    return {};
}

Result<> MpvPlayer::setUrl(const QString& url)
{
    const std::optional<QString> address = networkStreamAddress(url);
    if (!address)
        return Failure{QStringLiteral("Chyba: nepodporovaná adresa")};
    if (Result<> started = startEngine(); !started)
        return started;
    dispatch(Machine::Load{*address});
    return {};
}

bool MpvPlayer::play()
{
    if (!m_machine.isOpen())
        return false;
    dispatch(Machine::Play{});
    return true;
}

void MpvPlayer::close()
{
    dispatch(Machine::Close{});
}

void MpvPlayer::setVolume(int volume)
{
    // mpv amplifies above 100, and keeps the volume from one address to the next.
    volume = std::clamp(volume, 0, 100);
    if (!m_mpv) {
        m_volume = volume; // the engine starts with it
        return;
    }
    if (m_volumeUnanswered)
        m_nextVolume = volume;
    else
        sendVolume(volume);
}

void MpvPlayer::sendVolume(int volume)
{
    double value = volume;
    m_volumeUnanswered = m_lib->setPropertyAsync(m_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &value) >= 0;
}

void MpvPlayer::volumeAnswered()
{
    m_volumeUnanswered = false;
    if (m_nextVolume)
        sendVolume(*std::exchange(m_nextVolume, std::nullopt));
}

void MpvPlayer::retryNow()
{
    dispatch(Machine::RetryNow{});
}

PlayState MpvPlayer::playState() const
{
    return m_machine.playState();
}

QString MpvPlayer::status() const
{
    return m_machine.status(m_reopenTimer.remainingTimeAsDuration());
}

QString MpvPlayer::playlistName() const
{
    return m_machine.playlistName();
}

QString MpvPlayer::mediaName() const
{
    return m_machine.mediaName();
}

int MpvPlayer::failedReopens() const
{
    return m_machine.failedReopens();
}

bool MpvPlayer::releasing() const
{
    return m_machine.releasing();
}

void MpvPlayer::dispatch(const Machine::Event& event)
{
    for (const Machine::Action& action : m_machine.handle(event))
        carryOut(action);
}

void MpvPlayer::carryOut(const Machine::Action& action)
{
    if (std::holds_alternative<Machine::OpenStream>(action)
        || (std::holds_alternative<Machine::StopStream>(action) && m_mpv)) {
        if (m_commandUnanswered)
            m_nextCommand = action;
        else
            sendCommand(action);
    } else if (const auto* fetch = std::get_if<Machine::FetchMetafile>(&action)) {
        if (!m_fetch)
            m_fetch = std::make_unique<HttpFetch>(kUserAgent);
        m_fetch->start(fetch->address,
                       [this](const HttpFetch::Fetched& fetched) { dispatch(Machine::MetafileFetched{fetched}); });
    } else if (std::holds_alternative<Machine::CancelFetch>(action) && m_fetch) {
        m_fetch->cancel();
    } else if (const auto* reopen = std::get_if<Machine::StartReopenTimer>(&action)) {
        m_reopenTimer.start(reopen->delay);
    } else if (std::holds_alternative<Machine::StopReopenTimer>(action)) {
        m_reopenTimer.stop();
    } else if (const auto* settle = std::get_if<Machine::StartSettleTimer>(&action)) {
        m_settleLoad = settle->load;
        m_settleTimer.start();
    } else if (const auto* silence = std::get_if<Machine::StartSilenceTimer>(&action)) {
        m_silenceLoad = silence->load;
        m_silenceTimer.start();
    }
}

// The reply of an open carries its load's id, which tells the state machine which load it answers.
void MpvPlayer::sendCommand(const Machine::Action& command)
{
    int sent = 0;
    if (const auto* open = std::get_if<Machine::OpenStream>(&command)) {
        const QByteArray address = open->address.toUtf8();
        const char* loadfile[] = {"loadfile", address.constData(), nullptr};
        sent = m_lib->commandAsync(m_mpv, open->load, loadfile);
    } else {
        const char* stop[] = {"stop", nullptr};
        sent = m_lib->commandAsync(m_mpv, 0, stop);
    }
    m_commandUnanswered = sent >= 0;
}

void MpvPlayer::commandAnswered()
{
    m_commandUnanswered = false;
    if (m_nextCommand)
        sendCommand(*std::exchange(m_nextCommand, std::nullopt));
}

void MpvPlayer::postDrain()
{
    // Called on one of mpv's threads: only hand the work over to the GUI thread, once per batch.
    if (!m_drainPosted.exchange(true))
        QMetaObject::invokeMethod(this, &MpvPlayer::drainEvents, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents()
{
    m_drainPosted = false;
    for (;;) {
        const mpv_event* event = m_lib->waitEvent(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        if (event->event_id == MPV_EVENT_COMMAND_REPLY)
            commandAnswered();
        else if (event->event_id == MPV_EVENT_SET_PROPERTY_REPLY)
            volumeAnswered();
        if (const std::optional<Machine::Event> input = translate(*event))
            dispatch(*input);
    }
}

std::unique_ptr<MediaPlayer> createMpvPlayer()
{
    return std::make_unique<MpvPlayer>();
}

} // namespace zelvio
