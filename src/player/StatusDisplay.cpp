/*
 * Copies the player's answers and the shared main state into the view, on two separate timers. The
 * cycle's counter and the last tray hint live in that shared state, not here, so other holders of
 * the state see both.
 */
#include "player/StatusDisplay.h"

#include "common/Cp1250.h"
#include "common/ElapsedTime.h"
#include "player/IdleTexts.h"

namespace zelvio {

StatusDisplay::StatusDisplay(MainState& state, MediaPlayer& player, StatusView& view, const Clock& clock)
    : m_state(state)
    , m_player(player)
    , m_view(view)
    , m_clock(clock)
{
}

void StatusDisplay::TimerTimer()
{
    // With nothing open the count stands still and the view keeps its texts.
    if (m_player.playState() == 0)
        return;
    ++m_state.DisplayTick;
    m_view.setStatusLabel(m_player.status());
    m_state.TrayHint = QStringLiteral("Zelvio\n") + m_state.StateWord + QStringLiteral(": ")
        + fromCp1250(m_state.StationName) + QStringLiteral("\nKvalita: ") + fromCp1250(m_state.StationQuality);
    m_view.setTrayHint(m_state.TrayHint);

    const QString playlistName = m_player.playlistName();
    const QString prefix = m_state.StateWord + QStringLiteral(": ");
    if (m_state.DisplayTick < 6) {
        m_view.setCaption(QStringLiteral("Zelvio"));
        m_view.setTopLabel(prefix + playlistName);
        m_view.setInfoLabel(kInfoPrefix + playlistName);
        return;
    }
    m_view.setCaption(fromCp1250(m_state.StationName));
    m_view.setTopLabel(prefix + (m_state.StationType.isEmpty() ? playlistName : fromCp1250(m_state.StationType)));
    m_view.setInfoLabel(kInfoPrefix + m_player.mediaName());
    // Checked after drawing, so tick 13 is still shown and the next one counts as 1.
    if (m_state.DisplayTick > 12)
        m_state.DisplayTick = 0;
}

void StatusDisplay::LengthTimerTimer()
{
    // PlayStartTime must come from the same steady clock, or the difference means nothing.
    if (m_state.Stopped)
        return;
    m_view.setTimeLabel(elapsedTimeText(m_clock.steadyMilliseconds() - m_state.PlayStartTime));
}

} // namespace zelvio
