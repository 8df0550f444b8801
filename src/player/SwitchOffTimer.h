#pragma once

#include "common/Clock.h"
#include "player/MediaPlayer.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>

namespace zelvio {

// Switches the radio off after a time the listener chose, for falling asleep to it: over the last kFade the
// player's volume fades to silence, then the station stops and the player is given the listener's level again, so
// the next start plays at it. The stored volume and the knob never move. During the fade whatever the listener does
// (a volume change, another station) ends the timer: they are awake and want to hear it.
class SwitchOffTimer
{
public:
    // The listener's volume, as the knob shows it.
    using UserVolume = std::function<int()>;
    // Stops the station as the user's stop does.
    using Stop = std::function<void()>;

    static constexpr std::array<int, 4> kChoices{15, 30, 60, 90}; // minutes
    static constexpr std::chrono::milliseconds kFade{30'000};

    SwitchOffTimer(MediaPlayer& player, const Clock& clock, UserVolume userVolume, Stop stop);

    // Counts `minutes` from now, also when a timer already runs; a fade under way ends first.
    void start(int minutes);
    // Ends the timer; a faded player gets the listener's level back.
    void cancel();
    // The listener changed the volume or the station: during the fade that ends the timer, before it nothing.
    void listenerActed();
    // On every tick of the status timer: the fade's next step, or the stop when the time is up.
    void tick();

    // The minutes chosen for the running timer; 0 when none runs.
    [[nodiscard]] int minutes() const { return m_endsAt ? m_minutes : 0; }
    // The time left in whole minutes, rounded up, for the tray hint: changes once a minute. Empty when none runs.
    [[nodiscard]] QString timeLeftText() const;
    // A menu caption for a choice, in the form that follows "Vypnout za".
    [[nodiscard]] static QString choiceText(int minutes);

private:
    [[nodiscard]] qint64 left() const;
    [[nodiscard]] bool fading() const;
    void restoreVolume();

    MediaPlayer& m_player;
    const Clock& m_clock;
    UserVolume m_userVolume;
    Stop m_stop;
    std::optional<qint64> m_endsAt; // on the steady clock, while a timer runs
    int m_minutes = 0;
    bool m_faded = false; // the player's volume is below the listener's level
};

} // namespace zelvio
