#include "window/SkinnedButton.h"

#include <QKeyEvent>
#include <QPainter>

namespace zelvio {

SkinnedButton::SkinnedButton(const QString& name, const QString& hint, QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setToolTip(hint);
    setAccessibleName(hint);
    // Reached by Tab; a click gives no focus, so the ring drawn for the keyboard never follows the mouse.
    setFocusPolicy(Qt::TabFocus);
}

void SkinnedButton::setGlyph(const QImage& glyph)
{
    m_glyph.set(glyph);
    update();
}

void SkinnedButton::setDeferredGlyph(std::function<QImage()> draw)
{
    m_glyph.defer(std::move(draw));
    update();
}

void SkinnedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage& glyph = m_glyph.get();
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    const QPoint offset = isDown() ? QPoint(1, 1) : QPoint();
    p.drawImage(
        QRect(QPoint((width() - glyphSize.width()) / 2, (height() - glyphSize.height()) / 2) + offset, glyphSize),
        glyph);
    if (m_hovered || isDown()) {
        const QColor light = isDown() ? QColor(0, 0, 0, 150) : QColor(255, 255, 255, 170);
        const QColor dark = isDown() ? QColor(255, 255, 255, 150) : QColor(0, 0, 0, 170);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.setPen(light);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(dark);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
}

// Space presses a button in every style; Enter does too here, as the window has no default button to take it.
void SkinnedButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

void SkinnedButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SkinnedButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace zelvio
