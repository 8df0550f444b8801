#pragma once

#include "player/MediaPlayer.h"
#include "player/PlayerStateMachine.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

struct mpv_handle;

namespace zelvio {

class HttpFetch;
struct MpvLibrary;

inline constexpr char kMpvLibraryFile[] = "libmpv.so.2";

// The media player over libmpv: network streams only, sound only. Everything runs on the GUI thread: mpv's wakeup
// callback only posts a drain of its events there. The events go to the state machine, which decides what they
// mean; this class carries out its actions and answers the getters from its state.
// FFmpeg's log, which tells why a stream failed, goes to the first mpv instance of the process: the program keeps
// one player. libmpv is loaded and started when the first address is set, so that a start of the program that plays
// nothing costs nothing of it.
class MpvPlayer final : public QObject, public MediaPlayer
{
public:
    explicit MpvPlayer(const char* libraryFile = kMpvLibraryFile);
    ~MpvPlayer() override;
    MpvPlayer(const MpvPlayer&) = delete;
    MpvPlayer& operator=(const MpvPlayer&) = delete;

    [[nodiscard]] Result<> setUrl(const QString& url) override;
    [[nodiscard]] bool play() override;
    void close() override;
    void setVolume(int volume) override;
    void retryNow() override;

    [[nodiscard]] PlayState playState() const override;
    [[nodiscard]] QString status() const override;
    [[nodiscard]] QString playlistName() const override;
    [[nodiscard]] QString mediaName() const override;
    [[nodiscard]] int failedReopens() const override;
    [[nodiscard]] bool releasing() const override;

private:
    [[nodiscard]] Result<> startEngine();
    void dispatch(const PlayerStateMachine::Event& event);
    void carryOut(const PlayerStateMachine::Action& action);
    void sendCommand(const PlayerStateMachine::Action& command);
    void commandAnswered();
    void sendVolume(int volume);
    void volumeAnswered();
    void postDrain();
    void drainEvents();

    const char* m_libraryFile;
    const MpvLibrary* m_lib = nullptr;
    mpv_handle* m_mpv = nullptr;
    std::optional<int> m_volume; // given before the engine ran
    // libmpv answers every asynchronous request with an event, and refuses further requests while a thousand answers
    // wait to be read, which a burst of starts and stops faster than the events are read would reach. So one engine
    // command (open or stop) and one volume are under way at a time; one asked for meanwhile waits, and a later one
    // takes its place: only the latest counts, as opening an address replaces whatever was open.
    bool m_commandUnanswered = false;
    std::optional<PlayerStateMachine::Action> m_nextCommand;
    bool m_volumeUnanswered = false;
    std::optional<int> m_nextVolume;
    std::atomic_bool m_drainPosted = false;
    std::unique_ptr<HttpFetch> m_fetch; // made for the first station list that is fetched
    QTimer m_reopenTimer;
    QTimer m_settleTimer;
    std::uint64_t m_settleLoad = 0; // the load whose ending the settle timer is for
    QTimer m_silenceTimer;
    std::uint64_t m_silenceLoad = 0;
    PlayerStateMachine m_machine;
};

// The player the program uses.
[[nodiscard]] std::unique_ptr<MediaPlayer> createMpvPlayer();

} // namespace zelvio
