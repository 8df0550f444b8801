#include "player/MpvPlayer.h"

#include "player/AsxPlaylist.h"
#include "player/HttpFetch.h"
#include "player/Reconnect.h"
#include "player/StreamAddress.h"
#include "player/StreamText.h"

#include <mpv/client.h>

#include <QMetaObject>
#include <QtGlobal>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <utility>

namespace zelvio {
namespace {

const QByteArray kUserAgent = QByteArrayLiteral("Zelvio/" ZELVIO_VERSION);

// The play states of the player control the program was written for.
enum PlayState { Undefined = 0, Stopped = 1, Playing = 3, Buffering = 6, MediaEnded = 8, Transitioning = 9,
                 Reconnecting = 11 };

// The observed properties, told apart by their reply id.
enum Observed : std::uint64_t { Metadata = 1, PausedForCache, CacheBufferingState, FileSize };

bool configure(mpv_handle* mpv)
{
    const std::pair<const char*, const char*> options[] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"load-unsafe-playlists", "no"},
        {"tls-verify", "yes"},
        {"user-agent", kUserAgent.constData()},
        {"network-timeout", "10"},
        // FFmpeg bridges drops of a second or two itself; longer ones end the entry and the player reopens it.
        {"stream-lavf-o", "reconnect_streamed=1,reconnect_delay_max=2"},
        {"metadata-codepage", "utf-8"}, // titles come as the stream's raw bytes, decoded here
        {"idle", "yes"},
        {"vid", "no"},
        {"sid", "no"},
        {"volume-max", "100"},
        // A live stream is never rewound; the default keeps up to 50 MiB of played sound. (With 0, mpv 0.35
        // passes on no titles.)
        {"demuxer-max-back-bytes", "1MiB"},
        {"audio-client-name", "Zelvio"},
    };
    for (const auto& [name, value] : options) {
        if (mpv_set_option_string(mpv, name, value) < 0) {
            qWarning("mpv refused option %s=%s", name, value);
            return false;
        }
    }
    return true;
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

StreamFault faultOfEnding(int error, const std::optional<StreamFault>& logged)
{
    using Kind = StreamFault::Kind;
    if (error == MPV_ERROR_AO_INIT_FAILED)
        return {Kind::NoAudioDevice};
    if (logged)
        return *logged;
    if (error == MPV_ERROR_UNKNOWN_FORMAT || error == MPV_ERROR_NOTHING_TO_PLAY)
        return {Kind::NotAudio};
    return {Kind::Other};
}

} // namespace

MpvPlayer::MpvPlayer()
    : m_fetch(std::make_unique<HttpFetch>(kUserAgent))
{
    m_reopenTimer.setSingleShot(true);
    connect(&m_reopenTimer, &QTimer::timeout, this, &MpvPlayer::reopen);
    // mpv hands its log lines over apart from its events, and they may come after the entry's end: the ending is
    // judged once FFmpeg has had a moment to say why.
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(250);
    connect(&m_settleTimer, &QTimer::timeout, this, &MpvPlayer::settleEnding);

    // mpv parses numbers in the C locale; QApplication has set the user's.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = mpv_create();
    if (m_mpv && (!configure(m_mpv) || mpv_initialize(m_mpv) < 0)) {
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
    }
    if (!m_mpv) {
        qWarning("libmpv could not be started");
        return;
    }
    mpv_observe_property(m_mpv, Metadata, "metadata", MPV_FORMAT_NODE);
    mpv_observe_property(m_mpv, PausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, CacheBufferingState, "cache-buffering-state", MPV_FORMAT_INT64);
    mpv_observe_property(m_mpv, FileSize, "file-size", MPV_FORMAT_INT64);
    mpv_request_log_messages(m_mpv, "warn"); // FFmpeg tells there why a stream failed
    mpv_set_wakeup_callback(m_mpv, [](void* self) { static_cast<MpvPlayer*>(self)->postDrain(); }, this);
}

MpvPlayer::~MpvPlayer()
{
    if (m_mpv) {
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        mpv_terminate_destroy(m_mpv);
    }
}

bool MpvPlayer::setUrl(const QString& url)
{
    const std::optional<QString> address = networkStreamAddress(url);
    if (!address || !m_mpv)
        return false;
    m_address = *address;
    m_name.clear();
    m_title.clear();
    m_played = false;
    m_reopenAttempt = 0;
    begin();
    return true;
}

bool MpvPlayer::play()
{
    if (m_phase == Phase::Idle)
        return false;
    if (m_phase == Phase::Failed || m_phase == Phase::Ended) {
        m_reopenAttempt = 0;
        begin();
    }
    int paused = 0;
    mpv_set_property_async(m_mpv, 0, "pause", MPV_FORMAT_FLAG, &paused);
    return true;
}

void MpvPlayer::close()
{
    m_fetch->cancel();
    m_reopenTimer.stop();
    stopMpv();
    m_phase = Phase::Idle;
    m_address.clear();
    m_streamAddress.clear();
    m_name.clear();
    m_title.clear();
    m_played = false;
    m_reopening = false;
}

void MpvPlayer::setVolume(int volume)
{
    if (!m_mpv)
        return;
    // mpv amplifies above 100, and keeps the volume from one address to the next.
    double value = std::clamp(volume, 0, 100);
    mpv_set_property_async(m_mpv, 0, "volume", MPV_FORMAT_DOUBLE, &value);
}

int MpvPlayer::playState() const
{
    switch (m_phase) {
    case Phase::Idle:
        return Undefined;
    case Phase::Connecting:
        return m_reopening ? Reconnecting : Transitioning;
    case Phase::Buffering:
        return m_ffmpegReconnecting ? Reconnecting : Buffering;
    case Phase::Playing:
        return Playing;
    case Phase::WaitingToReopen:
        return Reconnecting;
    case Phase::Failed:
        return Stopped;
    case Phase::Ended:
        return MediaEnded;
    }
    return Undefined;
}

QString MpvPlayer::status() const
{
    switch (m_phase) {
    case Phase::Idle:
        return m_mpv ? QStringLiteral("Zastaveno") : QStringLiteral("Chyba: přehrávač nelze spustit");
    case Phase::Connecting:
        return m_reopening ? QStringLiteral("Obnovování spojení ...") : QStringLiteral("Připojování ...");
    case Phase::Buffering:
        return m_ffmpegReconnecting ? QStringLiteral("Obnovování spojení ...")
                                    : QStringLiteral("Načítání do vyrovnávací paměti: %1 %").arg(m_bufferPercent);
    case Phase::Playing:
        return QStringLiteral("Přehrávání");
    case Phase::WaitingToReopen:
        return QStringLiteral("Spojení přerušeno, nový pokus za %1 s")
            .arg(std::max(1, (m_reopenTimer.remainingTime() + 999) / 1000));
    case Phase::Failed:
        return faultText(m_fault);
    case Phase::Ended:
        return QStringLiteral("Přehrávání skončilo");
    }
    return {};
}

QString MpvPlayer::playlistName() const
{
    return m_name.isEmpty() ? lastPathPart(m_address) : m_name;
}

QString MpvPlayer::mediaName() const
{
    return m_title;
}

void MpvPlayer::begin()
{
    m_reopenTimer.stop();
    m_reopening = false;
    if (isAsxAddress(m_address))
        resolveAsx();
    else
        open(m_address);
}

void MpvPlayer::resolveAsx()
{
    // What played before must not go on while the metafile is fetched.
    stopMpv();
    m_phase = Phase::Connecting;
    m_fetch->start(m_address, [this](const HttpFetch::Result& result) {
        if (!result.body)
            return fail(result.fault);
        const std::optional<QString> stream = networkStreamAddress(firstAsxReference(*result.body));
        if (!stream)
            return fail({StreamFault::Kind::BadPlaylist});
        open(*stream);
    });
}

void MpvPlayer::open(const QString& streamAddress)
{
    m_fetch->cancel();
    m_streamAddress = streamAddress;
    m_phase = Phase::Connecting;
    m_entries.clear();
    m_entryStarted = false;
    m_restarted = false;
    m_pausedForCache = false;
    m_bufferPercent = 0;
    m_finite = false;
    m_ending.reset();
    m_settleTimer.stop();
    m_logFault.reset();
    m_ffmpegReconnecting = false;
    const QByteArray address = streamAddress.toUtf8();
    const char* command[] = {"loadfile", address.constData(), nullptr};
    mpv_command_async(m_mpv, ++m_loadId, command);
}

void MpvPlayer::reopen()
{
    m_reopening = true;
    open(m_streamAddress);
}

void MpvPlayer::fail(const StreamFault& fault)
{
    m_fault = fault;
    m_phase = Phase::Failed;
    m_reopening = false;
}

void MpvPlayer::stopMpv()
{
    m_entries.clear();
    m_ending.reset();
    m_settleTimer.stop();
    if (!m_mpv)
        return;
    const char* command[] = {"stop", nullptr};
    mpv_command_async(m_mpv, 0, command);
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
        const mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        onCommandReply(event);
        break;
    case MPV_EVENT_START_FILE:
        if (m_entries.count(static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id)) {
            m_entryStarted = true;
            m_ending.reset(); // an earlier entry of a playlist failed and mpv went on to this one
            m_logFault.reset();
        }
        break;
    case MPV_EVENT_FILE_LOADED:
        if (m_entryStarted && m_phase == Phase::Connecting)
            m_phase = Phase::Buffering;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_entryStarted) {
            m_restarted = true;
            m_played = true;
            m_reopening = false;
            m_reopenAttempt = 0;
            m_phase = m_pausedForCache ? Phase::Buffering : Phase::Playing;
        }
        break;
    case MPV_EVENT_END_FILE:
        onEndFile(*static_cast<const mpv_event_end_file*>(event.data));
        break;
    case MPV_EVENT_IDLE:
        if (m_ending)
            m_settleTimer.start();
        break;
    case MPV_EVENT_PROPERTY_CHANGE:
        onProperty(event.reply_userdata, *static_cast<const mpv_event_property*>(event.data));
        break;
    case MPV_EVENT_LOG_MESSAGE:
        onLogLine(static_cast<const mpv_event_log_message*>(event.data)->text);
        break;
    default:
        break;
    }
}

void MpvPlayer::onCommandReply(const mpv_event& event)
{
    if (event.reply_userdata == 0 || event.reply_userdata != m_loadId || m_phase == Phase::Idle)
        return;
    const auto* reply = static_cast<const mpv_event_command*>(event.data);
    if (event.error < 0 || reply->result.format != MPV_FORMAT_NODE_MAP)
        return fail({StreamFault::Kind::Other});
    const mpv_node_list* map = reply->result.u.list;
    for (int i = 0; i < map->num; ++i) {
        if (std::strcmp(map->keys[i], "playlist_entry_id") == 0 && map->values[i].format == MPV_FORMAT_INT64)
            m_entries.insert(map->values[i].u.int64);
    }
}

void MpvPlayer::onEndFile(const mpv_event_end_file& end)
{
    if (!m_entries.count(end.playlist_entry_id))
        return;
    m_entryStarted = false;
    m_restarted = false;
    switch (end.reason) {
    case MPV_END_FILE_REASON_REDIRECT: // a playlist: its entries belong to the address too
        for (int i = 0; i < end.playlist_insert_num_entries; ++i)
            m_entries.insert(end.playlist_insert_id + i);
        break;
    case MPV_END_FILE_REASON_EOF:
        m_ending = Ending{true, 0};
        break;
    case MPV_END_FILE_REASON_ERROR:
        m_ending = Ending{false, end.error};
        break;
    default:
        break;
    }
}

void MpvPlayer::onProperty(std::uint64_t which, const mpv_event_property& property)
{
    if (property.format == MPV_FORMAT_NONE) // unavailable, e.g. between entries
        return;
    switch (which) {
    case Metadata:
        if (m_entryStarted) {
            const auto& map = *static_cast<const mpv_node*>(property.data);
            m_name = metadataText(map, "icy-name");
            m_title = announcedTitle(map);
        }
        break;
    case PausedForCache:
        m_pausedForCache = *static_cast<const int*>(property.data) != 0;
        if (m_pausedForCache && m_phase == Phase::Playing)
            m_phase = Phase::Buffering;
        if (!m_pausedForCache && m_phase == Phase::Buffering && m_restarted) {
            m_phase = Phase::Playing;
            m_ffmpegReconnecting = false;
        }
        break;
    case CacheBufferingState:
        m_bufferPercent = static_cast<int>(std::clamp<std::int64_t>(*static_cast<const std::int64_t*>(property.data),
                                                                    0, 100));
        break;
    case FileSize:
        m_finite = *static_cast<const std::int64_t*>(property.data) > 0;
        break;
    default:
        break;
    }
}

void MpvPlayer::onLogLine(const char* text)
{
    const QByteArray line = QByteArray(text).trimmed();
    if (line.contains("Will reconnect at"))
        m_ffmpegReconnecting = true;
    if (const std::optional<StreamFault> fault = faultFromLogLine(line))
        m_logFault = fault;
}

void MpvPlayer::settleEnding()
{
    const Ending ending = *m_ending;
    m_ending.reset();
    m_entries.clear();
    m_ffmpegReconnecting = false;
    if (ending.endOfStream && m_finite) {
        m_phase = Phase::Ended;
        return;
    }
    const StreamFault fault = ending.endOfStream ? StreamFault{} : faultOfEnding(ending.error, m_logFault);
    if (m_played && isWorthReopening(fault.kind)) {
        m_phase = Phase::WaitingToReopen;
        m_reopenTimer.start(reconnectDelay(m_reopenAttempt++));
        return;
    }
    fail(fault);
}

std::unique_ptr<MediaPlayer> createMpvPlayer()
{
    return std::make_unique<MpvPlayer>();
}

} // namespace zelvio
