#pragma once

#include <QImage>
#include <QList>
#include <QRect>

namespace zelvio {

// The gap a label keeps to whatever stops it.
inline constexpr int kLabelGap = 4;

// How wide a label of the main window may grow from its left edge: up to the first thing that stands in its way
// on its row, less a small gap. That is the border of the panel the window picture draws under it (a sharp change
// of colour along the label's middle row; a gentle shade is no border), another control that overlaps its row
// further right, or the window's edge. `picture` is null while no window picture is shown.
[[nodiscard]] int labelRoom(const QRect& label, const QImage& picture, const QList<QRect>& others, int windowWidth);

} // namespace zelvio
