#include "player/SwitchOffTimer.h"

#include <algorithm>

namespace zelvio {

namespace {

constexpr qint64 kMinute = 60'000;

} // namespace

SwitchOffTimer::SwitchOffTimer(MediaPlayer& player, const Clock& clock, UserVolume userVolume, Stop stop)
    : m_player(player)
    , m_clock(clock)
    , m_userVolume(std::move(userVolume))
    , m_stop(std::move(stop))
{
}

void SwitchOffTimer::start(int minutes)
{
    cancel();
    m_minutes = minutes;
    m_endsAt = m_clock.steadyMilliseconds() + minutes * kMinute;
}

void SwitchOffTimer::cancel()
{
    m_endsAt.reset();
    if (m_faded)
        restoreVolume();
}

void SwitchOffTimer::listenerActed()
{
    if (fading())
        cancel();
}

void SwitchOffTimer::tick()
{
    if (!fading())
        return;
    const qint64 fade = kFade.count();
    const qint64 left = std::max<qint64>(this->left(), 0);
    // Linear on the player's scale, which is already shaped for the ear.
    m_player.setVolume(int((m_userVolume() * left + fade / 2) / fade));
    m_faded = true;
    if (left > 0)
        return;
    m_endsAt.reset(); // before the stop, which ends a running timer as the listener's stop does
    m_stop();
    // After the stop, so the player never plays at the full level again before it closes.
    if (m_faded)
        restoreVolume();
}

qint64 SwitchOffTimer::left() const
{
    return *m_endsAt - m_clock.steadyMilliseconds();
}

bool SwitchOffTimer::fading() const
{
    return m_endsAt && left() <= kFade.count();
}

void SwitchOffTimer::restoreVolume()
{
    m_player.setVolume(m_userVolume());
    m_faded = false;
}

QString SwitchOffTimer::timeLeftText() const
{
    if (!m_endsAt)
        return {};
    const qint64 minutes = std::max<qint64>(1, (left() + kMinute - 1) / kMinute);
    return QStringLiteral("Vypnutí za %1 min").arg(minutes);
}

QString SwitchOffTimer::choiceText(int minutes)
{
    const QString number = QString::number(minutes);
    if (minutes == 1)
        return number + QStringLiteral(" minutu");
    if (minutes >= 2 && minutes <= 4)
        return number + QStringLiteral(" minuty");
    return number + QStringLiteral(" minut");
}

} // namespace zelvio
