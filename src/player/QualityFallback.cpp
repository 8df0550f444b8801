#include "player/QualityFallback.h"

#include "player/Reconnect.h"

#include <algorithm>

namespace zelvio {

QualityFallback::QualityFallback(Playback& playback, const MediaPlayer& player, const Clock& clock, Qualities qualities)
    : m_playback(playback)
    , m_player(player)
    , m_clock(clock)
    , m_readQualities(std::move(qualities))
{
}

void QualityFallback::begin()
{
    m_watching = !m_playback.stopped();
    m_qualities.reset(); // read again: the catalogue may have changed since the last station
    m_current = 0;
    m_lastPlayed.reset();
    m_givenWay = 0;
    m_resting = false;
    m_failures = 0;
    m_seenReopens = 0;
    m_gaveUp = false;
}

bool QualityFallback::tick()
{
    if (!m_watching || m_playback.stopped())
        return false;
    const PlayState playState = m_player.playState();
    if (playState == PlayState::Playing) {
        played();
        return false;
    }
    const bool gaveUpNow = playState == PlayState::Failed && !m_gaveUp;
    if (const int failures = failuresSinceLastTick(playState); failures > 0) {
        if (!hasOtherQualities()) {
            m_watching = false; // a station with one quality is left to the player's own reopens, or its error
            return false;
        }
        m_failures += failures;
        if (!m_resting && m_failures >= kFailuresToGiveWay)
            return giveWay();
    }
    const qint64 now = m_clock.steadyMilliseconds();
    if (gaveUpNow)
        m_retryAt = now + reconnectDelay(m_failures - 1).count();
    else if (m_gaveUp && now >= m_retryAt)
        (void)startCurrent(); // the same address: what plays stays the same
    return false;
}

int QualityFallback::failuresSinceLastTick(PlayState playState)
{
    const int reopens = m_player.failedReopens();
    int failures = std::max(0, reopens - m_seenReopens);
    m_seenReopens = reopens;
    if (playState == PlayState::Failed && !m_gaveUp) {
        m_gaveUp = true;
        // A reopen that failed for good has been counted as a failed reopen.
        if (reopens == 0)
            ++failures;
    }
    return failures;
}

bool QualityFallback::hasOtherQualities()
{
    if (!m_qualities)
        m_qualities = m_readQualities(m_playback.chosen());
    return m_qualities->size() > 1;
}

void QualityFallback::played()
{
    m_lastPlayed = m_current;
    m_givenWay = 0;
    m_resting = false;
    m_failures = 0;
    m_seenReopens = m_player.failedReopens();
}

bool QualityFallback::giveWay()
{
    const std::size_t count = m_qualities->size();
    while (++m_givenWay < count) {
        if (switchTo((m_current + 1) % count))
            return true;
    }
    // Every quality has failed since anything last played: going round again would not help.
    if (!m_lastPlayed) {
        m_watching = false; // the last error stays in view
        return false;
    }
    m_resting = true;
    return switchTo(*m_lastPlayed);
}

bool QualityFallback::switchTo(std::size_t quality)
{
    m_current = quality;
    m_failures = 0;
    return startCurrent();
}

bool QualityFallback::startCurrent()
{
    m_seenReopens = 0;
    m_gaveUp = false;
    return m_playback.playQuality((*m_qualities)[m_current]);
}

} // namespace zelvio
