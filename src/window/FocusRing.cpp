#include "window/FocusRing.h"

#include <QFocusEvent>
#include <QPainter>

#include <algorithm>

namespace zelvio {
namespace {

constexpr int kEdge = 1; // a black or white line on either side of the coloured one
constexpr int kRing = 2;

// Black or white, whichever stands out more against the ring's colour.
QColor contrastTo(const QColor& colour)
{
    return colour.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QColor opposite(const QColor& blackOrWhite)
{
    return blackOrWhite == QColor(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

FocusRing::FocusRing(QWidget* window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    window->installEventFilter(this);
    setGeometry(window->rect());
    hide();
}

void FocusRing::watch(QWidget& control, const QWidget* alongWith)
{
    control.installEventFilter(this);
    m_watched.push_back({&control, alongWith});
}

QRect FocusRing::ringRect() const
{
    if (!m_target || !isVisible())
        return {};
    const auto it =
        std::find_if(m_watched.begin(), m_watched.end(), [this](const Watched& w) { return w.control == m_target; });
    QRect area = m_target->geometry();
    if (it != m_watched.end() && it->alongWith && it->alongWith->isVisible())
        area |= it->alongWith->geometry();
    return area & rect();
}

void FocusRing::showFor(const QWidget* control, bool byKeyboard)
{
    m_target = control;
    m_byKeyboard = byKeyboard;
    setVisible(m_target && m_byKeyboard);
    raise();
    update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
    auto* control = static_cast<QWidget*>(watched); // only the watched controls besides the window
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Coming back to the window keeps whether the ring showed; any other reason but the keyboard's hides it.
        const bool returning = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        showFor(control, returning ? m_byKeyboard : byKeyboard);
        break;
    }
    case QEvent::FocusOut:
        if (control == m_target)
            setVisible(false);
        break;
    case QEvent::MouseButtonPress:
        if (control == m_target)
            showFor(control, false);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (control == m_target)
            update();
        break;
    default: break;
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent*)
{
    const QRect area = ringRect();
    if (area.isEmpty())
        return;
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    QPainter p(this);
    // Filled bands rather than stroked lines: exact pixels at any size, without the pen's half-pixel offsets.
    const auto band = [&p](const QRect& outer, int width, const QColor& c) {
        const QRect inner = outer.adjusted(width, width, -width, -width);
        p.save();
        p.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
        p.fillRect(outer, c);
        p.restore();
    };
    // One edge black and the other white: whatever the skin's colours, one of them stands out of it.
    const QColor edge = contrastTo(colour);
    band(area, kEdge, edge);
    band(area.adjusted(kEdge, kEdge, -kEdge, -kEdge), kRing, colour);
    const int inset = kEdge + kRing;
    band(area.adjusted(inset, inset, -inset, -inset), kEdge, opposite(edge));
}

} // namespace zelvio
