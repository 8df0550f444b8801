#include "app/QtSystemBus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace zelvio {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");

// NetworkManager's NM_STATE_CONNECTED_LOCAL, _SITE and _GLOBAL.
bool isConnected(uint state)
{
    return state == 50 || state == 60 || state == 70;
}

} // namespace

QtSystemBus::QtSystemBus(const QDBusConnection& bus)
    : m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // Only the services' own signals count, whoever else sends one of the same name.
    m_bus.connect(kLogind, kLogindPath, kLogindManager, QStringLiteral("PrepareForSleep"), this,
                  SLOT(prepareForSleep(bool)));
    m_bus.connect(kNetworkManager, kNetworkManagerPath, kNetworkManager, QStringLiteral("StateChanged"), this,
                  SLOT(networkStateChanged(uint)));
}

void QtSystemBus::holdLock(SleepLock which, bool hold)
{
    Lock& lock = m_locks[static_cast<std::size_t>(which)];
    lock.wanted = hold;
    if (!hold)
        lock.held = {}; // closing logind's descriptor lets go of the lock
    else if (!lock.held.isValid() && !lock.asked)
        ask(which);
}

void QtSystemBus::ask(SleepLock which)
{
    if (!m_bus.isConnected())
        return;
    const bool delay = which == SleepLock::Delay;
    QDBusMessage call = QDBusMessage::createMethodCall(kLogind, kLogindPath, kLogindManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Zelvio")
         << (delay ? QStringLiteral("Před uspáním je třeba zavřít spojení s rádiem")
                   : QStringLiteral("Přehrává se rádio"))
         << (delay ? QStringLiteral("delay") : QStringLiteral("block"));
    m_locks[static_cast<std::size_t>(which)].asked = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, which](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *finished;
        // Without logind, or refused: the program goes on without the lock.
        answered(which, reply.isError() ? QDBusUnixFileDescriptor() : reply.value());
    });
}

void QtSystemBus::answered(SleepLock which, const QDBusUnixFileDescriptor& descriptor)
{
    Lock& lock = m_locks[static_cast<std::size_t>(which)];
    lock.asked = false;
    // A lock let go of while it was being asked for is closed at once.
    if (lock.wanted)
        lock.held = descriptor;
}

void QtSystemBus::prepareForSleep(bool sleeping)
{
    if (sleeping)
        Q_EMIT sleepComing();
    else
        Q_EMIT wokeUp();
}

void QtSystemBus::networkStateChanged(uint state)
{
    if (isConnected(state))
        Q_EMIT networkConnected();
}

} // namespace zelvio
