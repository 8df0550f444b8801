#include "common/widgets/LinkLabel.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace zelvio {
namespace {

const QColor kNavy(0, 0, 128);

} // namespace

LinkLabel::LinkLabel(QWidget* parent)
    : ElidedLabel(parent) // links show host names and catalogue addresses, never markup
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    setColour(kNavy);
}

void LinkLabel::setColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Active, QPalette::WindowText, colour);
    p.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    setColour(Qt::red);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    setColour(kNavy);
    QLabel::leaveEvent(event);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (mouseGrabber() != this)
        grabMouse();
    setColour(Qt::red);
    if (isUnder(event->globalPosition()))
        return;
    releaseMouse();
    setColour(kNavy);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the release that makes the click comes here
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isUnder(event->globalPosition()))
        return;
    Q_EMIT clicked();
    setColour(kNavy);
}

void LinkLabel::hideEvent(QHideEvent* event)
{
    // The dialog may close while the pointer is over the link; the mouse must not stay held then.
    releaseMouse();
    setColour(kNavy);
    QLabel::hideEvent(event);
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: Q_EMIT clicked(); break;
    default: ElidedLabel::keyPressEvent(event);
    }
}

void LinkLabel::focusInEvent(QFocusEvent* event)
{
    setColour(Qt::red);
    ElidedLabel::focusInEvent(event);
}

void LinkLabel::focusOutEvent(QFocusEvent* event)
{
    setColour(kNavy);
    ElidedLabel::focusOutEvent(event);
}

bool LinkLabel::isUnder(const QPointF& screenPosition) const
{
    // The label's rectangle on the screen, its right and bottom edges outside.
    return QRect(mapToGlobal(QPoint(0, 0)), size()).contains(screenPosition.toPoint());
}

} // namespace zelvio
