#pragma once

#include <QObject>
#include <QSystemTrayIcon>

#include <memory>

class QMenu;
class QWidget;

namespace zelvio {

// The program's place in the notification area while its window is minimized to it. On a desktop without a
// notification area the window is minimized to the taskbar instead, so the user always has a way back.
class TrayPresence final : public QObject
{
    Q_OBJECT
public:
    TrayPresence(QWidget& window, QMenu& menu);

    // Hides the program's windows and shows the icon.
    void minimize();
    // Shows, raises and activates the window and hides the icon.
    void restore();
    void hideIcon();
    // A hint of 64 characters or more is not taken; the icon keeps the one it had.
    void setHint(const QString& hint);
    [[nodiscard]] QString hint() const { return m_hint; }

    [[nodiscard]] bool minimizedToTray() const { return m_icon && m_icon->isVisible(); }
    [[nodiscard]] static bool desktopHasTray();

Q_SIGNALS:
    // The window is about to hide in the tray, and about to come back from it: placed then, it appears in place.
    void hidingInTray();
    void comingBackFromTray();

private:
    QSystemTrayIcon& icon();

    QWidget& m_window;
    QMenu& m_menu;
    QString m_hint;
    // Made when it is first shown: making it asks the desktop for a notification area, which the start need not
    // wait for.
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace zelvio
