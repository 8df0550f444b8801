#include "window/VolumeControl.h"

#include "settings/SettingsFile.h"
#include "skin/SkinBounds.h"

#include <cmath>

namespace zelvio {

int knobLeftFor(int volume, int trackLeft, int knobWidth, float volumeStep)
{
    // In double precision, so that no volume or track place can overflow; the place is cut toward zero.
    return usablePlace(static_cast<double>(trackLeft) - knobWidth / 2 + volume * static_cast<double>(volumeStep));
}

VolumeControl::VolumeControl(MainState& state, MediaPlayer& player, KnobView& knob)
    : m_state(state)
    , m_player(player)
    , m_knob(knob)
{
}

int VolumeControl::KnobLeft(int volume) const
{
    return knobLeftFor(volume, m_knob.trackLeft(), m_knob.knobWidth(), m_state.VolumeStep);
}

void VolumeControl::showVolume()
{
    m_player.setVolume(m_state.Volume);
    m_knob.setKnobLeft(KnobLeft(m_state.Volume));
    m_knob.setKnobHint(QString::number(m_state.Volume));
}

void VolumeControl::IMVolumeMouseDown(int x)
{
    m_state.VolumeGrabX = x;
}

void VolumeControl::IMVolumeMouseMove(int x, bool leftButtonHeld)
{
    if (!leftButtonHeld || m_state.VolumeStep <= 0) // no step before any track was loaded
        return;
    const int halfKnob = m_knob.knobWidth() / 2;
    // After the first move the pointer sits at the grab point mirrored across the knob.
    const int candidate = m_knob.knobLeft() - (m_knob.knobWidth() - m_state.VolumeGrabX) + x;
    if (candidate < m_knob.trackLeft() - halfKnob || candidate > m_knob.trackLeft() + m_knob.trackWidth() - halfKnob)
        return;
    m_knob.setKnobLeft(candidate);
    const auto offset = static_cast<float>(candidate - m_knob.trackLeft() + halfKnob);
    const int volume = static_cast<int>(std::trunc(static_cast<double>(offset) / m_state.VolumeStep));
    m_player.setVolume(volume);
    m_state.Volume = volume;
    m_knob.setKnobHint(QString::number(volume));
}

void VolumeControl::IMVolumeMouseUp()
{
    storeVolume();
}

void VolumeControl::SetVolume(int volume)
{
    m_state.Volume = volume;
    showVolume();
    storeVolume();
}

void VolumeControl::storeVolume()
{
    SettingsFile settings(m_state.settingsPath());
    if (!settings.writeLastVolume(m_state.Volume))
        m_state.Volume = 50; // the player keeps what was set; the next showing of the volume takes 50
}

} // namespace zelvio
