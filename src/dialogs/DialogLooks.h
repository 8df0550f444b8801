#pragma once

#include <QPixmap>

class QWidget;

namespace zelvio {

// The pictures of the dialogs, drawn at run time.
[[nodiscard]] QPixmap programBanner(); // 89 x 33, the program's name
[[nodiscard]] QPixmap makerLogo();     // 105 x 89
[[nodiscard]] QPixmap portalLogo();    // 89 x 33

void setTextColor(QWidget* widget, const QColor& color);
void setBold(QWidget* widget);

} // namespace zelvio
