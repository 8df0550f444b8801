#pragma once

#include <QColor>
#include <QPixmap>
#include <QStringList>

class QLabel;
class QShowEvent;
class QWidget;

namespace zelvio {

// The light blue-white band at the top of the dialogs: a bold title over a few lines of text, with
// pictures on the right.
[[nodiscard]] QWidget* makeHeaderBand(const QString& title, const QStringList& lines, const QList<QPixmap>& pictures);

// Colours of the dialogs' fields and captions.
inline const QColor kSilver(192, 192, 192);
inline const QColor kNavy(0, 0, 128);

// A field's background, also while it is disabled.
void setFieldBackground(QWidget* field, const QColor& colour);

// Whether a dialog's show event starts a new showing: the window system showing it again after a minimize does not.
[[nodiscard]] bool isNewShowing(const QShowEvent* event);

// Centres a dialog on its owner's window, or on the screen while that window is hidden (the program sits in the
// tray) or minimized; never past the screen's edges.
void centreOnOwner(QWidget& dialog);
// Makes `dialog` centre itself so at each new showing. Qt's own placement guesses the size of a frame that the
// window does not have yet and lands beside the centre.
void keepCentredOnOwner(QWidget& dialog);

// The pictures of the dialogs, drawn at run time.
[[nodiscard]] QPixmap programBanner(); // 89 x 33, the program's name
[[nodiscard]] QPixmap makerLogo();     // 105 x 89
[[nodiscard]] QPixmap portalLogo();    // 89 x 33

// A field's caption whose underlined letter (after "&" in `caption`) takes the focus to `field` with Alt.
[[nodiscard]] QLabel* buddyLabel(const QString& caption, QWidget* field);

void setTextColor(QWidget* widget, const QColor& color);
void setBold(QWidget* widget);

} // namespace zelvio
