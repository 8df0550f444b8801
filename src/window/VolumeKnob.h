#pragma once

#include "window/SkinnedImage.h"

#include <optional>

namespace zelvio {

// The knob's left edge for a volume: the track's left edge less half the knob, plus the volume times the step,
// cut toward zero and kept within the bounds of a place on the window. The step is a hundredth of the track's width in single precision.
[[nodiscard]] int knobLeftFor(int volume, int trackLeft, int knobWidth, float step);
// Where a drag puts the knob when the pointer, which grabbed the knob at grabX, is at x (both in the knob's
// coordinates when the event came): after the first move the pointer sits at the grab point mirrored across the
// knob. Nothing when that would take the knob's centre past either end of the track.
[[nodiscard]] std::optional<int> draggedKnobLeft(int knobLeft, int knobWidth, int grabX, int x, int trackLeft,
                                                 int trackWidth);
// The volume a knob at `knobLeft` stands for, cut toward zero.
[[nodiscard]] int volumeAtKnobLeft(int knobLeft, int trackLeft, int knobWidth, float step);
[[nodiscard]] float volumeStep(int trackWidth);

// The volume knob, a skinned slider over the track beside it: it is placed by the volume and dragged along the
// track by the mouse. Its hint shows the volume it stands for.
class VolumeKnob final : public SkinnedImage
{
    Q_OBJECT
public:
    VolumeKnob(const SkinnedImage& track, QWidget* parent);

    // Puts the knob where the volume stands on the track; ignored while the knob is held.
    void setValue(int volume);
    // A volume chosen without the mouse (by a screen reader): shown, then handed on.
    void choose(int volume);
    // The volume the knob stands for.
    [[nodiscard]] int value() const { return m_volume; }

Q_SIGNALS:
    // At every move of a drag that moved the knob.
    void dragged(int volume);
    // The knob was let go.
    void released();
    // A volume chosen by choose().
    void chosen(int volume);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] float step() const { return volumeStep(m_track.width()); }
    void showVolume(int volume);

    const SkinnedImage& m_track;
    int m_volume = 0;
    int m_grabX = 0;
    bool m_held = false;
};

} // namespace zelvio
