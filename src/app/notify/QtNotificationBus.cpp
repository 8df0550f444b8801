/*
 * Sends the two notification calls over D-Bus without blocking and turns each reply into a plain
 * value for the caller's callback. Both methods start an asyncCall and pass the pending call to
 * whenAnswered, which runs a small converter once the reply is in. While the bus is not connected
 * they return at once and drop the callback uncalled.
 */
#include "app/notify/QtNotificationBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace zelvio {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

// Calls `answer` with the reply once it is in; an error reply (no server, a refusal) comes as an error too.
template <typename... Types, typename Answer>
void whenAnswered(QObject* owner, const QDBusPendingCall& pending, Answer answer)
{
    // The watcher is a child of the owner, so destroying the owner also drops the callbacks still
    // waiting for a reply.
    auto* watcher = new QDBusPendingCallWatcher(pending, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [answer = std::move(answer)](QDBusPendingCallWatcher* finished) {
                         // Not a plain delete, as the watcher is still emitting its signal here.
                         finished->deleteLater();
                         // A reply whose types do not match Types counts as an error too.
                         answer(QDBusPendingReply<Types...>(*finished));
                     });
}

} // namespace

QtNotificationBus::QtNotificationBus(const QDBusConnection& bus)
    : m_bus(bus)
{
}

void QtNotificationBus::askCapabilities(std::function<void(const QStringList&)> answered)
{
    if (!m_bus.isConnected())
        return;
    whenAnswered<QStringList>(this, m_bus.asyncCall(call(QStringLiteral("GetCapabilities"))),
                              [answered = std::move(answered)](const QDBusPendingReply<QStringList>& reply) {
                                  answered(reply.isError() ? QStringList() : reply.value());
                              });
}

void QtNotificationBus::notify(const Notification& notification, std::function<void(std::optional<quint32>)> answered)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage message = call(QStringLiteral("Notify"));
    // The argument types form the call's signature, so replacesId must stay a quint32 and the
    // timeout a qint32. The -1 leaves the display time to the server; the empty list and map mean
    // no actions and no hints.
    message << QStringLiteral("Zelvio") << notification.replacesId
            << QStringLiteral("zelvio") // the desktop entry's icon
            << notification.summary << notification.body << QStringList() << QVariantMap() << qint32(-1);
    whenAnswered<quint32>(this, m_bus.asyncCall(message),
                          [answered = std::move(answered)](const QDBusPendingReply<quint32>& reply) {
                              answered(reply.isError() ? std::nullopt : std::optional(reply.value()));
                          });
}

} // namespace zelvio
