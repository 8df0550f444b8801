#pragma once

#include "SkinFrames.h"
#include "SkinStyle.h"

#include <QImage>

namespace zelvio::skinmaker {

// The colour cut out of the window's outline; nothing inside a window picture has it.
constexpr QRgb kCutColour = 0xFF00FF; // magenta

// The window picture of one size: a rounded body with a shadow band inside its edge, the display and the faces
// under the buttons. Its edge is not smoothed, so the outline cut at kCutColour is exact.
[[nodiscard]] QImage windowPicture(const SizeFrame& frame, const SkinStyle& style, int radius);

// The groove, drawn over a copy of the very pixels of the window picture that it covers, so it needs no
// transparency of its own around the groove.
[[nodiscard]] QImage volumeTrack(const QImage& picture, const SizeFrame& frame, const Palette& palette);

// A fader cap on kCutColour, which the loader draws transparent as the colour of its bottom-left pixel.
[[nodiscard]] QImage volumeKnob(QSize size, const Palette& palette);

} // namespace zelvio::skinmaker
