#pragma once

namespace zelvio::playstate {

// The play states of the player control the program was written for: what MediaPlayer::playState() gives.
enum Code : int { Undefined = 0, Stopped = 1, Playing = 3, Buffering = 6, MediaEnded = 8, Transitioning = 9,
                  Reconnecting = 11 };

} // namespace zelvio::playstate
