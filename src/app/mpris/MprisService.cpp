/*
 * Puts the player on a D-Bus connection and takes it off again. publish registers the object, then
 * a service name, and hands out the service only when both succeeded. While it lives, changes
 * reported by MprisControl go out as the standard PropertiesChanged signal. m_serviceName stays
 * empty until a name is held, and the destructor unregisters only if it is set.
 */
#include "app/mpris/MprisService.h"

#include "app/mpris/MprisAdaptors.h"

#include <QCoreApplication>
#include <QDBusMessage>

namespace zelvio {

namespace {

const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kServiceName = QStringLiteral("org.mpris.MediaPlayer2.zelvio");

} // namespace

MprisService::MprisService(const QDBusConnection& bus, Controller& controller)
    : m_bus(bus)
    , m_control(controller)
{
    // The adaptors are children of this object, which is how ExportAdaptors finds them and how
    // they get deleted.
    new MprisRootAdaptor(this, m_control);
    new MprisPlayerAdaptor(this, m_control);
    connect(&m_control, &MprisControl::propertiesChanged, this, &MprisService::sendPropertiesChanged);
}

std::unique_ptr<MprisService> MprisService::publish(const QDBusConnection& bus, Controller& controller)
{
    if (!bus.isConnected())
        return nullptr;
    std::unique_ptr<MprisService> service(new MprisService(bus, controller));
    // The object comes before the name, so a client that sees the name appear can call it at once.
    if (!service->m_bus.registerObject(kObjectPath, service.get(), QDBusConnection::ExportAdaptors))
        return nullptr;
    // A second running copy takes the name MPRIS gives further instances.
    const QString instanceName =
        kServiceName + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
    for (const QString& name : {kServiceName, instanceName})
        if (service->m_bus.registerService(name)) {
            service->m_serviceName = name;
            return service;
        }
    // The destructor skips its cleanup while m_serviceName is empty, so the object is taken off
    // here.
    service->m_bus.unregisterObject(kObjectPath);
    return nullptr;
}

MprisService::~MprisService()
{
    if (!m_serviceName.isEmpty()) {
        m_bus.unregisterService(m_serviceName);
        m_bus.unregisterObject(kObjectPath);
    }
}

void MprisService::sendPropertiesChanged(const QVariantMap& changed)
{
    QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // The last list names properties sent without a value; it is empty because the new values
    // travel in the map.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    m_bus.send(signal);
}

} // namespace zelvio
