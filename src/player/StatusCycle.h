#pragma once

#include "common/Clock.h"
#include "player/MediaPlayer.h"
#include "player/Playback.h"
#include "player/StatusView.h"

#include <chrono>

namespace zelvio {

// What plays and for how long, polled from the player. While something is open the display runs a cycle of
// 13 ticks: ticks 1 to 5 name what the player has open, ticks 6 to 13 the station and the stream's title.
class StatusCycle
{
public:
    StatusCycle(const Playback& playback, const MediaPlayer& player, StatusView& view, const Clock& clock);

    static constexpr std::chrono::milliseconds kTickInterval{500};
    static constexpr std::chrono::milliseconds kElapsedInterval{1000};

    // Every kTickInterval.
    void tick();
    // Every kElapsedInterval.
    void showElapsed();

private:
    [[nodiscard]] QString statusText() const;

    const Playback& m_playback;
    const MediaPlayer& m_player;
    StatusView& m_view;
    const Clock& m_clock;
    int m_tick = 0;
};

} // namespace zelvio
