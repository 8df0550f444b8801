#pragma once

namespace zelvio {

// What the player does with its address, as MediaPlayer::playState() tells it.
enum class PlayState {
    Closed,     // nothing is open
    Connecting, // the address is being opened
    Buffering,  // open, filling its buffer before sound comes (again)
    Playing,
    Reconnecting, // a stream that played dropped: it waits to be opened again, or is being opened again
    Failed,       // the address could not be played and is not tried again
    Ended,        // a file of known size played to its end
};

} // namespace zelvio
