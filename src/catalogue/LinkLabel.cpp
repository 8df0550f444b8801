#include "catalogue/LinkLabel.h"

#include "catalogue/DialogLook.h"

#include <QMouseEvent>

namespace zelvio {

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(parent)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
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

// The window system reports the leave even when the pointer jumps far in one move.
void LinkLabel::leaveEvent(QEvent* event)
{
    setColour(kNavy);
    QLabel::leaveEvent(event);
}

// While a button is held the label keeps the pointer, so a move outside it comes here rather than as a leave.
void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    setColour(rect().contains(event->position().toPoint()) ? QColor(Qt::red) : kNavy);
    QLabel::mouseMoveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    Q_EMIT clicked();
    setColour(kNavy);
}

} // namespace zelvio
