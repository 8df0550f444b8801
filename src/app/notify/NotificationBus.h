#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zelvio {

// One notification as the desktop's notification server takes it.
struct Notification
{
    QString summary;
    QString body;
    quint32 replacesId = 0; // the server's id of the notification to replace in place; 0 for a new one

    friend bool operator==(const Notification&, const Notification&) = default;
};

// What the program asks of the desktop's notification server. Nothing waits: each answer comes later through its
// callback; without a bus at all it may never come.
class NotificationBus
{
public:
    virtual ~NotificationBus() = default;

    // The server's capabilities; empty when there is no server or it failed.
    virtual void askCapabilities(std::function<void(const QStringList& capabilities)> answered) = 0;
    // The id the server gave the notification; none when there is no server or it refused.
    virtual void notify(const Notification& notification, std::function<void(std::optional<quint32> id)> answered) = 0;
};

} // namespace zelvio
