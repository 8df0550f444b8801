/*
 * Draws the dialogs' pictures in code, so no image files are needed, and offers two small helpers
 * that change a widget's text colour or weight. The three pictures differ only in the size,
 * colours and text they pass to logo().
 */
#include "dialogs/DialogLooks.h"

#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

namespace zelvio {
namespace {

QPixmap logo(QSize size, QColor top, QColor bottom, const QString& text, int pixelSize)
{
    QPixmap pixmap(size);
    // A new pixmap has undefined content; cleared to transparent, it lets the dialog show through
    // at the rounded corners.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setPen(bottom.darker(130));
    painter.setBrush(gradient);
    // The outline is one pixel wide and centred on its path, so the half-pixel inset keeps it
    // whole: at a width of 89 it runs from 0.5 to 88.5.
    painter.drawRoundedRect(QRectF(pixmap.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

} // namespace

QPixmap programBanner()
{
    return logo({89, 33}, QColor(88, 170, 72), QColor(36, 110, 40), QStringLiteral("Zelvio"), 18);
}

QPixmap makerLogo()
{
    return logo({105, 89}, QColor(88, 170, 72), QColor(36, 110, 40), QStringLiteral("Zelvio\nrádio"), 20);
}

QPixmap portalLogo()
{
    return logo({89, 33}, QColor(70, 130, 200), QColor(20, 60, 130), QStringLiteral("portál"), 16);
}

// Changes only the WindowText role, the one labels draw their text with; the other colours stay.
void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

} // namespace zelvio
