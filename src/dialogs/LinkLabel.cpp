#include "dialogs/LinkLabel.h"

#include "common/UrlOpener.h"
#include "dialogs/DialogLooks.h"

#include <QMouseEvent>

namespace zelvio {

LinkLabel::LinkLabel(const QString& host, UrlOpener& opener, QWidget* parent)
    : QLabel(host, parent)
    , m_opener(opener)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setTextColor(this, Qt::darkBlue);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (mouseGrabber() != this)
        grabMouse();
    setTextColor(this, Qt::red);
    if (isUnder(event->globalPosition()))
        return;
    releaseMouse();
    setTextColor(this, Qt::darkBlue);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // the release that makes the click comes here
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isUnder(event->globalPosition()))
        return;
    m_opener.open(QStringLiteral("http://") + text());
    setTextColor(this, Qt::darkBlue);
}

void LinkLabel::hideEvent(QHideEvent* event)
{
    // The dialog may close while the pointer is over the link; the mouse must not stay held then.
    releaseMouse();
    setTextColor(this, Qt::darkBlue);
    QLabel::hideEvent(event);
}

bool LinkLabel::isUnder(const QPointF& screenPosition) const
{
    // The label's rectangle on the screen, its right and bottom edges outside.
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    return onScreen.contains(screenPosition.toPoint());
}

} // namespace zelvio
