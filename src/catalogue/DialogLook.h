#pragma once

#include <QColor>
#include <QPixmap>
#include <QStringList>

class QShowEvent;
class QWidget;

namespace zelvio {

// The light blue-white band at the top of the catalogue dialogs: a bold title over a few lines of text, with
// pictures on the right.
[[nodiscard]] QWidget* makeHeaderBand(const QString& title, const QStringList& lines, const QList<QPixmap>& pictures);

// Colours of the catalogue dialogs.
inline const QColor kSilver(192, 192, 192);
inline const QColor kNavy(0, 0, 128);

// A field's background, also while it is disabled.
void setFieldBackground(QWidget* field, const QColor& colour);

// Whether a dialog's show event starts a new showing: the window system showing it again after a minimize does not.
[[nodiscard]] bool isNewShowing(const QShowEvent* event);

} // namespace zelvio
