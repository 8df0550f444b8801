#include "window/TrayPresence.h"

#include "player/StatusView.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace zelvio {

TrayPresence::TrayPresence(QWidget& window, QMenu& menu)
    : m_window(window)
    , m_menu(menu)
{
}

QSystemTrayIcon& TrayPresence::icon()
{
    if (m_icon)
        return *m_icon;
    m_icon = std::make_unique<QSystemTrayIcon>(m_window.windowIcon());
    m_icon->setContextMenu(&m_menu);
    m_icon->setToolTip(m_hint);
    // A StatusNotifier host (KDE, GNOME's AppIndicator extension, waybar) reports a left click as a single
    // activation and never as a double-click, so both bring the window back.
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            restore();
    });
    return *m_icon;
}

bool TrayPresence::desktopHasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayPresence::minimize()
{
    if (!desktopHasTray()) {
        m_window.showMinimized();
        return;
    }
    Q_EMIT hidingInTray();
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    icon().show();
}

void TrayPresence::restore()
{
    if (minimizedToTray())
        Q_EMIT comingBackFromTray();
    m_window.showNormal();
    m_window.raise();
    m_window.activateWindow();
    hideIcon();
}

void TrayPresence::hideIcon()
{
    if (m_icon)
        m_icon->hide();
}

void TrayPresence::setHint(const QString& hint)
{
    // Handed over as it is: tips look for markup only before the first line break, and the hint's first line is
    // the program's name, so the station's texts on the lines below always show as plain text.
    // The status display hands the same hint over at every tick; a desktop that shows the icon is told only of a
    // change, as each hint that is set goes out to it on the bus.
    if (hint.size() >= kTrayHintLimit || hint == m_hint)
        return;
    m_hint = hint;
    if (m_icon)
        m_icon->setToolTip(hint);
}

} // namespace zelvio
