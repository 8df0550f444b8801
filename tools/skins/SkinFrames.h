#pragma once

#include "skin/Control.h"

#include <QList>
#include <QRect>

namespace zelvio::skinmaker {

enum class TextRole { Title, Info, Status, Time, Brand };

struct LabelPlace
{
    Control name;
    QPoint at;
    int pixels = 0; // character height
    bool bold = false;
    TextRole role = TextRole::Title;
};

struct ButtonPlace
{
    Control name;
    QRect place;
};

// Where everything stands in one size of the window. Both sizes share the width and the row of window
// buttons at the top right, so the size toggle stays under the mouse.
struct SizeFrame
{
    QSize window;
    QRect display;
    int dividerX = 0; // a thin line in the display between the time and the title; 0 for none
    QList<ButtonPlace> buttons;
    QList<LabelPlace> labels;
    QRect emblem;  // the brand's mark beside the brand text; empty for none
    QRect speaker; // drawn left of the volume track; empty where there is no volume
    QRect track;
    QSize knob;

    [[nodiscard]] int knobTop() const { return track.top() + (track.height() - knob.height()) / 2; }
};

[[nodiscard]] const SizeFrame& mainFrame();
[[nodiscard]] const SizeFrame& slimFrame();

} // namespace zelvio::skinmaker
