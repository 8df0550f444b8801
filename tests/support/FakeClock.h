#pragma once

#include "common/Clock.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <vector>

namespace zelvio::testing {

// Time stands still until a test moves it: advance() moves it on and runs the timers that fall due on the way,
// in the order they fall due.
class FakeClock final : public Clock
{
public:
    [[nodiscard]] qint64 steadyMilliseconds() const override { return steady; }
    [[nodiscard]] QDateTime now() const override { return wall; }
    void every(std::chrono::milliseconds interval, QObject& owner, std::function<void()> tick) override
    {
        m_timers.push_back({interval.count(), interval.count(), &owner, std::move(tick)});
    }

    void advance(std::chrono::milliseconds by)
    {
        for (qint64 left = by.count();;) {
            std::erase_if(m_timers, [](const Timer& timer) { return timer.owner.isNull(); });
            const auto next = std::min_element(m_timers.begin(), m_timers.end(),
                                               [](const Timer& a, const Timer& b) { return a.untilDue < b.untilDue; });
            const qint64 step = next == m_timers.end() ? left : std::min(left, next->untilDue);
            steady += step;
            left -= step;
            for (Timer& timer : m_timers)
                timer.untilDue -= step;
            if (next == m_timers.end() || next->untilDue > 0)
                return;
            next->untilDue = next->interval;
            const std::function<void()> tick = next->tick; // a tick may start further timers
            tick();
        }
    }

    qint64 steady = 1'000'000;
    QDateTime wall{QDate(2026, 3, 12), QTime(20, 15, 7)};

private:
    struct Timer
    {
        qint64 interval;
        qint64 untilDue;
        QPointer<QObject> owner;
        std::function<void()> tick;
    };
    std::vector<Timer> m_timers;
};

} // namespace zelvio::testing
