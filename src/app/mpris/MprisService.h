#pragma once

#include "app/mpris/MprisControl.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>

namespace zelvio {

class Controller;

// The program on a bus as an MPRIS media player: its name, the object /org/mpris/MediaPlayer2 with the root and
// the player interface, and the change signals of the player's properties.
class MprisService final : public QObject
{
    Q_OBJECT
public:
    // Null when there is no bus or it refuses the object: the program then simply goes without.
    [[nodiscard]] static std::unique_ptr<MprisService> publish(const QDBusConnection& bus, Controller& controller);
    ~MprisService() override;

    [[nodiscard]] const QString& serviceName() const { return m_serviceName; }

private:
    MprisService(const QDBusConnection& bus, Controller& controller);
    void sendPropertiesChanged(const QVariantMap& changed);

    QDBusConnection m_bus;
    MprisControl m_control;
    QString m_serviceName;
};

} // namespace zelvio
