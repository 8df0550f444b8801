#pragma once

#include "app/notify/NotificationBus.h"

#include <QDBusConnection>
#include <QObject>

namespace zelvio {

// org.freedesktop.Notifications on the session bus through QtDBus, asked asynchronously. The program's notifications
// name it as "Zelvio" with its icon, and stay until the server takes them away.
class QtNotificationBus final : public QObject, public NotificationBus
{
public:
    explicit QtNotificationBus(const QDBusConnection& bus);

    void askCapabilities(std::function<void(const QStringList& capabilities)> answered) override;
    void notify(const Notification& notification, std::function<void(std::optional<quint32> id)> answered) override;

private:
    QDBusConnection m_bus;
};

} // namespace zelvio
