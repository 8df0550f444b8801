#pragma once

#include "app/SystemBus.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace zelvio {

class Controller;

// Keeps a playing station playing across the computer's sleep and the network's return. While a station plays it
// holds a delay lock, and with the option InhibitSleep also a block lock. Before the computer sleeps the stream is
// closed, and the delay lock let go of once the player has released the connection; on waking the station opens
// again at once. The station counts as playing throughout: the user stopped nothing. When the network is connected
// again, a stream waiting to be reopened tries at once.
class SleepKeeper final : public QObject
{
public:
    // `releaseCheck`: how often the player is asked whether it still holds the connection closed for sleep.
    SleepKeeper(Controller& controller, SystemBus& bus,
                std::chrono::milliseconds releaseCheck = std::chrono::milliseconds(50));

private:
    void holdLocks();
    void sleepComing();
    void wokeUp();
    void letGoOnceReleased();

    Controller& m_controller;
    SystemBus& m_bus;
    QTimer m_releaseCheck;
    int m_checksLeft = 0;
    bool m_sleeping = false; // between logind's word before sleep and its word after
};

} // namespace zelvio
