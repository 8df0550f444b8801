#pragma once

#include "common/Clock.h"
#include "common/MainState.h"
#include "player/MediaPlayer.h"
#include "player/StatusView.h"

#include <functional>

namespace zelvio {

// Starting and stopping stations.
class Playback
{
public:
    struct Hooks
    {
        std::function<void()> showSelectionDialog; // modal; fills the chosen fields
        std::function<void()> sendStatistics;      // reports the station about to start
    };

    Playback(MainState& state, ChosenStation& chosen, MediaPlayer& player, StatusView& view, const Clock& clock,
             Hooks hooks);

    // Hands a (non-empty) address to the player, after the pending statistics request.
    void PlayUrl(const QByteArray& address);
    // Lets the user choose a station and plays it; a cancelled choice leaves what plays playing.
    void SBPlayClick();
    // Stops the player and puts the idle texts back; the station fields stay.
    void SBStopClick();

private:
    MainState& m_state;
    ChosenStation& m_chosen;
    MediaPlayer& m_player;
    StatusView& m_view;
    const Clock& m_clock;
    Hooks m_hooks;
};

} // namespace zelvio
