#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

class QObject;

namespace zelvio {

// Time as the program sees it; tests set it by hand.
class Clock
{
public:
    virtual ~Clock() = default;
    // Milliseconds of a clock that never jumps, for durations.
    [[nodiscard]] virtual qint64 steadyMilliseconds() const = 0;
    // The local date and time, for what is written down.
    [[nodiscard]] virtual QDateTime now() const = 0;
    // Calls `tick` every `interval` from the event loop until `owner` is destroyed.
    virtual void every(std::chrono::milliseconds interval, QObject& owner, std::function<void()> tick) = 0;
};

class SystemClock final : public Clock
{
public:
    [[nodiscard]] qint64 steadyMilliseconds() const override;
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
    void every(std::chrono::milliseconds interval, QObject& owner, std::function<void()> tick) override;
};

} // namespace zelvio
