/*
 * Polls the playback and the player and pushes the resulting texts into the view. One entry point
 * composes the labels, caption and tray hint and steps the counter that picks between two sets of
 * texts; the other refreshes only the elapsed time. Station texts are decoded from Windows-1250 on
 * their way to the view.
 */
#include "player/StatusCycle.h"

#include "common/Cp1250.h"
#include "common/ElapsedTime.h"
#include "player/IdleTexts.h"

namespace zelvio {

StatusCycle::StatusCycle(const Playback& playback, const MediaPlayer& player, StatusView& view, const Clock& clock,
                         const SwitchOffTimer& switchOff)
    : m_playback(playback)
    , m_player(player)
    , m_view(view)
    , m_clock(clock)
    , m_switchOff(switchOff)
{
}

void StatusCycle::tick()
{
    // Returns before counting, so the view keeps its last texts and the cycle later goes on from
    // the tick it had reached.
    if (m_player.playState() == PlayState::Closed)
        return;
    ++m_tick;
    const Station& station = m_playback.station();
    const QString prefix = m_playback.stateWord() + QStringLiteral(": ");
    m_view.setStatusLabel(statusText());
    m_view.setTrayHint(trayHint(prefix));

    const QString playlistName = m_player.playlistName();
    if (m_tick < 6) {
        m_view.setCaption(QStringLiteral("Zelvio"));
        m_view.setTopLabel(prefix + playlistName);
        m_view.setInfoLabel(kInfoPrefix + playlistName);
        return;
    }
    m_view.setCaption(fromCp1250(station.name));
    m_view.setTopLabel(prefix + (station.type.isEmpty() ? playlistName : fromCp1250(station.type)));
    m_view.setInfoLabel(kInfoPrefix + m_player.mediaName());
    // Tick 13 still shows the station; the reset after it makes the next tick 1 again.
    if (m_tick > 12)
        m_tick = 0;
}

// The player's own words, except while another quality than the chosen one plays: the user hears why.
QString StatusCycle::statusText() const
{
    const Station& playing = m_playback.station();
    const Station& chosen = m_playback.chosen();
    // Qualities are told apart by address alone.
    if (playing.url == chosen.url || m_player.playState() != PlayState::Playing)
        return m_player.status();
    return QStringLiteral("Kvalita %1 nedostupná, hraje %2")
        .arg(fromCp1250(chosen.quality), fromCp1250(playing.quality));
}

QString StatusCycle::trayHint(const QString& prefix) const
{
    const Station& station = m_playback.station();
    const QString head = QStringLiteral("Zelvio\n") + prefix;
    const QString timeLeft = m_switchOff.timeLeftText();
    if (timeLeft.isEmpty())
        return head + fromCp1250(station.name) + QStringLiteral("\nKvalita: ") + fromCp1250(station.quality);
    // The time left takes the quality's line; a long name is shortened, as the tray would refuse the whole hint.
    const qsizetype room = kTrayHintLimit - 1 - head.size() - 1 - timeLeft.size();
    // With a head of 14 characters and a time left of 17, room is 64 - 1 - 14 - 1 - 17 = 31: a
    // name of 40 keeps 30 and gains the ellipsis, for a hint of 63.
    QString name = fromCp1250(station.name);
    if (name.size() > room)
        name = name.left(room - 1) + QStringLiteral("…");
    return head + name + QLatin1Char('\n') + timeLeft;
}

void StatusCycle::showElapsed()
{
    // A stopped playback leaves the last time on the label.
    if (m_playback.stopped())
        return;
    m_view.setTimeLabel(elapsedTimeText(m_clock.steadyMilliseconds() - m_playback.startedAt()));
}

} // namespace zelvio
