#pragma once

#include "common/Clock.h"
#include "common/Station.h"
#include "player/MediaPlayer.h"
#include "player/Playback.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace zelvio {

// Keeps a station playing when the quality chosen for it keeps failing: after kFailuresToGiveWay failures in a row
// the next of its qualities takes over, then the next, round the list. A failure is a start that fails (the player
// gives those up at once; here they are started again after a short pause) or a reopen of a dropped stream that
// fails (the player reopens by itself and counts them). Once every quality has failed since anything last played, it
// stops going round: if nothing has played since the station started, it stays on the last error; otherwise it keeps
// starting the quality that played last, with pauses growing as the player's own reopens do. A station with one
// quality is left to the player alone.
class QualityFallback
{
public:
    // The qualities of the chosen station in the order to try them, the chosen one first; asked for when the
    // chosen one first fails.
    using Qualities = std::function<std::vector<Station>(const Station& chosen)>;

    static constexpr int kFailuresToGiveWay = 3;

    QualityFallback(Playback& playback, const MediaPlayer& player, const Clock& clock, Qualities qualities);

    // The playback has just started the station it was asked for.
    void begin();
    // On every tick of the status timer. True when another quality has taken the place of the one that played.
    [[nodiscard]] bool tick();

private:
    [[nodiscard]] int failuresSinceLastTick(PlayState playState);
    [[nodiscard]] bool hasOtherQualities();
    [[nodiscard]] bool giveWay();
    [[nodiscard]] bool switchTo(std::size_t quality);
    [[nodiscard]] bool startCurrent();
    void played();

    Playback& m_playback;
    const MediaPlayer& m_player;
    const Clock& m_clock;
    Qualities m_readQualities;

    bool m_watching = false; // a station with other qualities plays, or may still turn out to have them
    std::optional<std::vector<Station>> m_qualities;
    std::size_t m_current = 0;
    std::optional<std::size_t> m_lastPlayed; // since the station started
    std::size_t m_givenWay = 0;              // qualities that failed since anything last played
    bool m_resting = false;                  // all of them have: only the one that played last is started again

    int m_failures = 0;    // of the current quality, in a row
    int m_seenReopens = 0; // the player's failed reopens already counted
    bool m_gaveUp = false; // the player has given up the current start
    qint64 m_retryAt = 0;  // when to start it again, on the steady clock
};

} // namespace zelvio
