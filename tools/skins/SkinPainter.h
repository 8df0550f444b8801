#pragma once

#include "SkinFrames.h"
#include "SkinStyle.h"

#include <QImage>

namespace zelvio::skinmaker {

// The colour cut out of the window's outline; nothing inside a window picture has it.
constexpr QRgb kCutColour = 0xFF00FF; // magenta

// Every picture is drawn `scale` times its size in pixels of the window (1 or 2); a picture of twice the size keeps
// the outline of the 1x one pixel for pixel, doubled, since the window's shape follows the 1x picture.

// The window picture of one size: a rounded body with a shadow band inside its edge, the display and the faces
// under the buttons. Its edge is not smoothed, so the outline cut at kCutColour is exact.
[[nodiscard]] QImage windowPicture(const SizeFrame& frame, const SkinStyle& style, int radius, int scale = 1);

// The groove, drawn over a copy of the very pixels of the window picture (of the same scale) that it covers, so it
// needs no transparency of its own around the groove.
[[nodiscard]] QImage volumeTrack(const QImage& picture, const SizeFrame& frame, const Palette& palette, int scale = 1);

// A fader cap on kCutColour, which the loader draws transparent as the colour of its bottom-left pixel.
[[nodiscard]] QImage volumeKnob(QSize size, const Palette& palette, int scale = 1);

} // namespace zelvio::skinmaker
