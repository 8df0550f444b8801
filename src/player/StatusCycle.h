#pragma once

#include "common/Clock.h"
#include "player/MediaPlayer.h"
#include "player/Playback.h"
#include "player/StatusView.h"
#include "player/SwitchOffTimer.h"

#include <chrono>

namespace zelvio {

// What plays and for how long, polled from the player. While something is open the display runs a cycle of
// 13 ticks: ticks 1 to 5 name what the player has open, ticks 6 to 13 the station and the stream's title. The tray
// hint names the station and its quality, or while a switch-off timer runs the station and the time left.
class StatusCycle
{
public:
    StatusCycle(const Playback& playback, const MediaPlayer& player, StatusView& view, const Clock& clock,
                const SwitchOffTimer& switchOff);

    static constexpr std::chrono::milliseconds kTickInterval{500};
    static constexpr std::chrono::milliseconds kElapsedInterval{1000};

    // Every kTickInterval.
    void tick();
    // Every kElapsedInterval.
    void showElapsed();

private:
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString trayHint(const QString& prefix) const;

    const Playback& m_playback;
    const MediaPlayer& m_player;
    StatusView& m_view;
    const Clock& m_clock;
    const SwitchOffTimer& m_switchOff;
    int m_tick = 0;
};

} // namespace zelvio
