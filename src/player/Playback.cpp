#include "player/Playback.h"

#include "common/Cp1250.h"
#include "common/ElapsedTime.h"
#include "player/IdleTexts.h"

namespace zelvio {

Playback::Playback(MainState& state, ChosenStation& chosen, MediaPlayer& player, StatusView& view,
                   const Clock& clock, Hooks hooks)
    : m_state(state)
    , m_chosen(chosen)
    , m_player(player)
    , m_view(view)
    , m_clock(clock)
    , m_hooks(std::move(hooks))
{
}

void Playback::PlayUrl(const QByteArray& address)
{
    if (m_state.StatsPending) {
        m_state.StatsPending = false;
        if (m_hooks.sendStatistics)
            m_hooks.sendStatistics();
    }
    if (!m_player.setUrl(fromCp1250(address)) || !m_player.play())
        SBStopClick();
}

void Playback::SBPlayClick()
{
    m_hooks.showSelectionDialog();
    if (m_chosen.ChosenUrl.isEmpty())
        return;
    m_state.Stopped = false;
    PlayUrl(m_chosen.ChosenUrl);
    m_state.StateWord = kStatePlaying;
    m_state.PlayStartTime = m_clock.steadyMilliseconds();
}

void Playback::SBStopClick()
{
    m_state.Stopped = true;
    m_state.StateWord = kStateStopped;
    m_player.close();
    m_view.setTopLabel(m_state.StateWord + QStringLiteral(": "));
    m_view.setInfoLabel(kInfoPrefix);
    m_view.setStatusLabel(kStatusReady);
    m_view.setTimeLabel(elapsedTimeText(0));
    m_view.setTrayHint(idleTrayHint(m_state.StateWord));
}

} // namespace zelvio
