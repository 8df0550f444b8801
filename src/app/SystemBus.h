#pragma once

#include <QObject>

namespace zelvio {

// The locks that hold the computer's sleep back: a delay lock gives the program a moment to close its stream
// before the computer sleeps, a block lock keeps the computer awake.
enum class SleepLock { Delay, Block };

// What the program uses of the system bus: logind's word before and after the computer sleeps and its inhibitor
// locks, and NetworkManager's word that the network is connected again. Without a bus, or without either service,
// nothing is heard and no lock is held.
class SystemBus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes the lock (true) or lets go of it (false); taking a held lock or letting go of a free one changes nothing.
    virtual void holdLock(SleepLock lock, bool hold) = 0;

Q_SIGNALS:
    void sleepComing();
    void wokeUp();
    void networkConnected();
};

} // namespace zelvio
