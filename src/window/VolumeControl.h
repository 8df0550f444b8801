#pragma once

#include "common/MainState.h"
#include "player/MediaPlayer.h"

namespace zelvio {

// The volume knob as the volume control sees it on the window.
class KnobView
{
public:
    virtual ~KnobView() = default;
    [[nodiscard]] virtual int trackLeft() const = 0;
    [[nodiscard]] virtual int trackWidth() const = 0;
    [[nodiscard]] virtual int knobLeft() const = 0;
    [[nodiscard]] virtual int knobWidth() const = 0;
    // Moves the knob and repaints it at once.
    virtual void setKnobLeft(int left) = 0;
    virtual void setKnobHint(const QString& hint) = 0;
};

// The knob's left edge for a volume: the track's left edge less half the knob, plus the volume times the step,
// cut toward zero and kept within the bounds of a place on the window.
[[nodiscard]] int knobLeftFor(int volume, int trackLeft, int knobWidth, float volumeStep);

// The volume knob and the tray levels. Every change goes to the player at once; the settings keep the volume
// when the knob is let go and when a level is picked.
class VolumeControl
{
public:
    VolumeControl(MainState& state, MediaPlayer& player, KnobView& knob);

    [[nodiscard]] int KnobLeft(int volume) const;
    // Player volume, knob place and hint from the current volume.
    void showVolume();

    void IMVolumeMouseDown(int x);
    void IMVolumeMouseMove(int x, bool leftButtonHeld);
    void IMVolumeMouseUp();
    void SetVolume(int volume);

private:
    void storeVolume();

    MainState& m_state;
    MediaPlayer& m_player;
    KnobView& m_knob;
};

} // namespace zelvio
