/*
 * Reads durations from std::chrono::steady_clock and drives periodic callbacks with QTimer.
 */
#include "common/Clock.h"

#include <QTimer>

namespace zelvio {

qint64 SystemClock::steadyMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::every(std::chrono::milliseconds interval, QObject& owner, std::function<void()> tick)
{
    // As a child of the owner the timer is deleted with it, which ends the ticks.
    auto* timer = new QTimer(&owner);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, &owner, std::move(tick));
    timer->start();
}

} // namespace zelvio
