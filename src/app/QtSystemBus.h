#pragma once

#include "app/SystemBus.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

#include <array>

namespace zelvio {

// The system bus through QtDBus: logind's PrepareForSleep and Inhibit, NetworkManager's StateChanged. Nothing waits
// for an answer: a lock is asked for asynchronously and held as the file descriptor logind hands back.
class QtSystemBus final : public SystemBus
{
    Q_OBJECT
public:
    explicit QtSystemBus(const QDBusConnection& bus);

    void holdLock(SleepLock lock, bool hold) override;

private Q_SLOTS:
    void prepareForSleep(bool sleeping);
    void networkStateChanged(uint state);

private:
    struct Lock
    {
        bool wanted = false;
        bool asked = false; // an Inhibit call has not been answered yet
        QDBusUnixFileDescriptor held;
    };

    void ask(SleepLock lock);
    void answered(SleepLock lock, const QDBusUnixFileDescriptor& descriptor);

    QDBusConnection m_bus;
    std::array<Lock, 2> m_locks;
};

} // namespace zelvio
