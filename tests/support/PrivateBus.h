#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace zelvio::testing {

// A bus of the test's own (a dbus-daemon with the session configuration), ended with the test.
struct PrivateBus
{
    PrivateBus()
    {
        daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
        if (daemon.waitForReadyRead(5000))
            address = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon.kill();
        daemon.waitForFinished();
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // A connection of its own to the bus under `name` (a name of this bus's alone: another test's bus may have had
    // a connection of the same name).
    [[nodiscard]] QDBusConnection connect(const QString& name) const
    {
        return QDBusConnection::connectToBus(address, name + QLatin1Char('@') + address);
    }

    QProcess daemon;
    QString address;
};

} // namespace zelvio::testing
