#pragma once

#include "player/MediaPlayer.h"
#include "player/StreamFault.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>

struct mpv_handle;
struct mpv_event;
struct mpv_event_end_file;
struct mpv_event_property;

namespace zelvio {

class HttpFetch;

// The media player over libmpv: network streams only, sound only. Everything runs on the GUI thread: mpv's wakeup
// callback only posts a drain of its events there, and the getters read what the events left behind.
// A stream that drops after it has played is reopened with a growing delay until it plays again or is closed.
// FFmpeg's log, which tells why a stream failed, goes to the first mpv instance of the process: the program keeps
// one player.
class MpvPlayer final : public QObject, public MediaPlayer
{
public:
    MpvPlayer();
    ~MpvPlayer() override;
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    [[nodiscard]] bool setUrl(const QString& url) override;
    [[nodiscard]] bool play() override;
    void close() override;
    void setVolume(int volume) override;

    [[nodiscard]] int playState() const override;
    [[nodiscard]] QString status() const override;
    [[nodiscard]] QString playlistName() const override;
    [[nodiscard]] QString mediaName() const override;

private:
    enum class Phase { Idle, Connecting, Buffering, Playing, WaitingToReopen, Failed, Ended };

    // How the last entry of the open address ended; settled once mpv has gone idle and its log is read.
    struct Ending
    {
        bool endOfStream = false;
        int error = 0;
    };

    void begin();
    void resolveAsx();
    void open(const QString& streamAddress);
    void reopen();
    void fail(const StreamFault& fault);
    void stopMpv();

    void postDrain();
    void drainEvents();
    void handleEvent(const mpv_event& event);
    void onCommandReply(const mpv_event& event);
    void onEndFile(const mpv_event_end_file& end);
    void onProperty(std::uint64_t which, const mpv_event_property& property);
    void onLogLine(const char* text);
    void settleEnding();

    mpv_handle* m_mpv = nullptr;
    std::atomic_bool m_drainPosted = false;
    std::unique_ptr<HttpFetch> m_fetch;
    QTimer m_reopenTimer;
    QTimer m_settleTimer;

    Phase m_phase = Phase::Idle;
    QString m_address;       // as the caller gave it (checked)
    QString m_streamAddress; // what mpv opens: the address, or the stream its metafile names
    QString m_name;
    QString m_title;
    StreamFault m_fault;

    std::uint64_t m_loadId = 0;      // the reply of the latest loadfile carries it
    std::set<std::int64_t> m_entries; // mpv's playlist entries of the open address
    bool m_entryStarted = false;
    bool m_restarted = false; // sound came out of the current entry
    bool m_pausedForCache = false;
    int m_bufferPercent = 0;
    bool m_finite = false; // a file of known size rather than a live stream
    std::optional<Ending> m_ending;
    std::optional<StreamFault> m_logFault;
    bool m_ffmpegReconnecting = false;

    bool m_played = false; // the open address has played, so a drop is worth reopening
    bool m_reopening = false;
    int m_reopenAttempt = 0;
};

// The player the program uses.
[[nodiscard]] std::unique_ptr<MediaPlayer> createMpvPlayer();

} // namespace zelvio
