#include "app/SleepKeeper.h"

#include "app/Controller.h"

namespace zelvio {
namespace {

// logind waits for a delay lock five seconds at most; the computer need not wait that long for a player that
// does not let go: two seconds at the usual interval.
constexpr int kReleaseChecks = 40;

} // namespace

SleepKeeper::SleepKeeper(Controller& controller, SystemBus& bus, std::chrono::milliseconds releaseCheck)
    : m_controller(controller)
    , m_bus(bus)
{
    m_releaseCheck.setInterval(releaseCheck);
    connect(&m_releaseCheck, &QTimer::timeout, this, &SleepKeeper::letGoOnceReleased);
    connect(&controller, &Controller::playbackChanged, this, &SleepKeeper::holdLocks);
    connect(&controller, &Controller::optionsChanged, this, &SleepKeeper::holdLocks);
    connect(&bus, &SystemBus::sleepComing, this, &SleepKeeper::sleepComing);
    connect(&bus, &SystemBus::wokeUp, this, &SleepKeeper::wokeUp);
    connect(&bus, &SystemBus::networkConnected, this, [this] {
        if (!m_sleeping && !m_controller.playback().stopped())
            m_controller.retryStream();
    });
    holdLocks();
}

void SleepKeeper::holdLocks()
{
    const bool playing = !m_controller.playback().stopped();
    m_bus.holdLock(SleepLock::Block, playing && m_controller.options().inhibitSleep);
    // Taken again on waking: logind does not wait for a lock taken once it has said that sleep comes.
    if (!m_sleeping)
        m_bus.holdLock(SleepLock::Delay, playing);
}

void SleepKeeper::sleepComing()
{
    m_sleeping = true;
    if (m_controller.playback().stopped()) {
        m_bus.holdLock(SleepLock::Delay, false);
        return;
    }
    m_controller.closeForSleep();
    m_checksLeft = kReleaseChecks;
    letGoOnceReleased();
}

void SleepKeeper::letGoOnceReleased()
{
    if (m_controller.streamReleasing() && m_checksLeft-- > 0) {
        if (!m_releaseCheck.isActive())
            m_releaseCheck.start();
        return;
    }
    m_releaseCheck.stop();
    m_bus.holdLock(SleepLock::Delay, false);
}

void SleepKeeper::wokeUp()
{
    if (!m_sleeping)
        return; // a word after sleep without the word before: nothing was closed
    m_sleeping = false;
    m_releaseCheck.stop();
    m_controller.reopenAfterSleep();
    holdLocks();
}

} // namespace zelvio
