#pragma once

#include <QString>

namespace zelvio {

// Scales the whole program, its skinned window and its dialogs, by the setting Zoom of the settings file in
// `programDir`: 1, 2 or 3 times the skin's pixels whatever the desktop's own factor, which is switched off then; 0
// leaves the size to the desktop. A scale the user set for Qt (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) wins over
// the setting. Qt takes its scale only when the application object is made: call this before, and a changed setting
// applies from the next start.
void applyWindowZoom(const QString& programDir);

} // namespace zelvio
