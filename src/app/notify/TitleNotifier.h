#pragma once

#include "app/notify/NotificationBus.h"

#include <QObject>

#include <memory>
#include <optional>

namespace zelvio {

class Controller;

// With the option TitleNotify, tells the desktop of each new title the playing stream announces: the station as the
// summary, the title as the body, each one replacing the one before in place. Nothing while the main window is the
// active window (the user sees the title there), and never the same title of a station twice in a row. The server's
// capabilities are asked once, before the first notification, to know whether the body is read as markup. One
// call at a time is on its way: a title that comes meanwhile waits, and only the newest waits.
class TitleNotifier final : public QObject
{
public:
    TitleNotifier(Controller& controller, std::unique_ptr<NotificationBus> bus);

private:
    void playbackChanged();
    void sendWaiting();
    void capabilitiesAnswered(const QStringList& capabilities);
    void notifyAnswered(std::optional<quint32> id);

    Controller& m_controller;
    std::unique_ptr<NotificationBus> m_bus;
    QString m_lastTitle; // the station and the title last announced, whether told or not
    std::optional<Notification> m_waiting;
    bool m_calling = false;
    enum class Markup { Unasked, Asking, Plain, Escaped } m_markup = Markup::Unasked;
    quint32 m_shownId = 0; // the server's id of the notification on the screen
};

} // namespace zelvio
