/*
 * Turns volumes into knob places and back, and drives the knob from the mouse. A press stores the
 * grab point, each move goes through draggedKnobLeft() and volumeAtKnobLeft() and reports the
 * volume, and the release ends the hold. While the knob is held, setValue() leaves it alone, so a
 * volume set from outside cannot pull it from under the pointer.
 */
#include "window/VolumeKnob.h"

#include "skin/Control.h"
#include "skin/SkinBounds.h"

#include <QAccessible>
#include <QMouseEvent>

#include <cmath>

namespace zelvio {

float volumeStep(int trackWidth)
{
    return static_cast<float>(trackWidth * 0.01);
}

int knobLeftFor(int volume, int trackLeft, int knobWidth, float step)
{
    // In double precision, so that no volume or track place can overflow; the place is cut toward zero.
    return usablePlace(static_cast<double>(trackLeft) - knobWidth / 2 + volume * static_cast<double>(step));
}

std::optional<int> draggedKnobLeft(int knobLeft, int knobWidth, int grabX, int x, int trackLeft, int trackWidth)
{
    const int halfKnob = knobWidth / 2;
    // With left 45, width 10 and grab 4, a pointer at 6 gives 45 - 6 + 6 = 45: the knob rests when
    // x equals width less grab.
    const int candidate = knobLeft - (knobWidth - grabX) + x;
    if (candidate < trackLeft - halfKnob || candidate > trackLeft + trackWidth - halfKnob)
        return std::nullopt;
    return candidate;
}

int volumeAtKnobLeft(int knobLeft, int trackLeft, int knobWidth, float step)
{
    // Adds back the half knob that knobLeftFor() takes off. On a track 62 wide an offset of 10
    // gives 10 / 0.62 = 16.1, so 16.
    const auto offset = static_cast<float>(knobLeft - trackLeft + knobWidth / 2);
    return static_cast<int>(std::trunc(static_cast<double>(offset) / step));
}

VolumeKnob::VolumeKnob(const SkinnedImage& track, QWidget* parent)
    : SkinnedImage(controlName(Control::VolumeKnob), parent)
    , m_track(track)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Hlasitost"));
    setFocusPolicy(Qt::TabFocus); // its keys are the window's: the volume is the player's, not the knob's
}

void VolumeKnob::setValue(int volume)
{
    if (m_held)
        return;
    move(knobLeftFor(volume, m_track.x(), width(), step()), y());
    repaint();
    showVolume(volume);
}

void VolumeKnob::choose(int volume)
{
    setValue(volume);
    Q_EMIT chosen(volume);
}

// The hint and a screen reader say the volume the knob stands for.
void VolumeKnob::showVolume(int volume)
{
    setToolTip(QString::number(volume));
    if (volume == m_volume)
        return;
    // Stored before the event goes out, so a screen reader that asks value() in answer gets the
    // new volume.
    m_volume = volume;
    QAccessibleValueChangeEvent changed(this, volume);
    QAccessible::updateAccessibility(&changed);
}

void VolumeKnob::mousePressEvent(QMouseEvent* event)
{
    m_grabX = event->position().toPoint().x();
    m_held = true;
}

void VolumeKnob::mouseMoveEvent(QMouseEvent* event)
{
    // A track without width has a step of 0, by which volumeAtKnobLeft() would divide.
    if (!(event->buttons() & Qt::LeftButton) || step() <= 0)
        return;
    const auto left =
        draggedKnobLeft(x(), width(), m_grabX, event->position().toPoint().x(), m_track.x(), m_track.width());
    if (!left)
        return;
    move(*left, y());
    repaint();
    const int volume = volumeAtKnobLeft(*left, m_track.x(), width(), step());
    showVolume(volume);
    Q_EMIT dragged(volume);
}

void VolumeKnob::mouseReleaseEvent(QMouseEvent*)
{
    m_held = false;
    Q_EMIT released();
}

} // namespace zelvio
