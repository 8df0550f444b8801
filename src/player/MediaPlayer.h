#pragma once

#include "common/Result.h"
#include "player/PlayState.h"

#include <QString>

namespace zelvio {

// The media player as the program uses it: the operations of the player control and nothing else.
// Opening and buffering go on in the background; the program only polls.
class MediaPlayer
{
public:
    virtual ~MediaPlayer() = default;

    // Opens the address, or refuses it at once and says why (an address that is no network stream, or a player that
    // could not start) in short Czech for the status line.
    [[nodiscard]] virtual Result<> setUrl(const QString& url) = 0;
    // Starts (or goes on with) playing what is open; false when the player refuses.
    [[nodiscard]] virtual bool play() = 0;
    // Ends playing and releases the media; playState() then reads Closed.
    virtual void close() = 0;
    // 0..100, at once, also while nothing plays, kept for the next address.
    virtual void setVolume(int volume) = 0;
    // A stream waiting to be reopened after a drop tries again at once; anything else goes on as it is.
    virtual void retryNow() = 0;

    [[nodiscard]] virtual PlayState playState() const = 0;
    // What the player is doing, in short Czech.
    [[nodiscard]] virtual QString status() const = 0;
    // The stream's own name, else the address's last path part; may be empty.
    [[nodiscard]] virtual QString playlistName() const = 0;
    // The title the stream announces; may be empty.
    [[nodiscard]] virtual QString mediaName() const = 0;
    // How many reopens in a row have failed since the open address last played (it reopens a stream that drops).
    [[nodiscard]] virtual int failedReopens() const = 0;
    // After close(): the player may still hold the closed stream's connection; it lets go of it soon.
    [[nodiscard]] virtual bool releasing() const = 0;
};

} // namespace zelvio
