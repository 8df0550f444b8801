#pragma once

#include "common/Clock.h"
#include "common/MainState.h"
#include "player/MediaPlayer.h"
#include "player/StatusView.h"

namespace zelvio {

// What plays and for how long, polled from the player. While something is open the display runs a cycle of
// 13 ticks: ticks 1 to 5 name what the player has open, ticks 6 to 13 the station and the stream's title.
class StatusDisplay
{
public:
    StatusDisplay(MainState& state, MediaPlayer& player, StatusView& view, const Clock& clock);

    // Every 500 ms.
    void TimerTimer();
    // Every second.
    void LengthTimerTimer();

private:
    MainState& m_state;
    MediaPlayer& m_player;
    StatusView& m_view;
    const Clock& m_clock;
};

} // namespace zelvio
