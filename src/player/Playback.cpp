/*
 * Starts and stops stations on the media player and keeps the state that the status display reads.
 * Each start, first or repeated, goes through startPlayer(), which hands over the address and then
 * asks for sound; play() and reopen() answer a refusal by stopping. m_stopped tells idle from a
 * station that counts as playing, and closeForSleep() leaves it untouched so that reopen() can
 * resume.
 */
#include "player/Playback.h"

#include "common/Cp1250.h"
#include "common/ElapsedTime.h"
#include "player/IdleTexts.h"

namespace zelvio {

Playback::Playback(MediaPlayer& player, StatusView& view, const Clock& clock, ReportStart reportStart)
    : m_player(player)
    , m_view(view)
    , m_clock(clock)
    , m_reportStart(std::move(reportStart))
    , m_stateWord(kStateStopped)
{
}

void Playback::play(const Station& station)
{
    m_station = station;
    m_chosen = station;
    m_stopped = false;
    if (m_reportStart)
        m_reportStart(station);
    m_stateWord = kStatePlaying;
    m_startedAt = m_clock.steadyMilliseconds();
    open();
}

void Playback::closeForSleep()
{
    m_player.close();
}

void Playback::reopen()
{
    if (!m_stopped)
        open();
}

void Playback::open()
{
    if (const Result<> started = startPlayer(m_station); !started) {
        // stop() writes the ready text into the status line, so a reason set before it would be
        // lost.
        stop();
        // The player says in the status line why it refused.
        if (!started.error().text.isEmpty())
            m_view.setStatusLabel(started.error().text);
    }
}

bool Playback::playQuality(const Station& quality)
{
    if (!startPlayer(quality))
        return false;
    // Changed only after success; a later reopen() then opens this quality.
    m_station = quality;
    return true;
}

Result<> Playback::startPlayer(const Station& station)
{
    Result<> opened = m_player.setUrl(fromCp1250(station.url));
    if (opened && !m_player.play())
        return Failure{}; // a player that took the address gives no reason for not playing it
    return opened;
}

void Playback::stop()
{
    m_player.close();
    showIdle();
}

void Playback::showIdle()
{
    m_stopped = true;
    m_stateWord = kStateStopped;
    m_view.setTopLabel(m_stateWord + QStringLiteral(": "));
    m_view.setInfoLabel(kInfoPrefix);
    m_view.setStatusLabel(kStatusReady);
    m_view.setTimeLabel(elapsedTimeText(0));
    m_view.setTrayHint(idleTrayHint(m_stateWord));
}

} // namespace zelvio
