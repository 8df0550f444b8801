#pragma once

#include <QDateTime>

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
};

class SystemClock final : public Clock
{
public:
    [[nodiscard]] qint64 steadyMilliseconds() const override;
    [[nodiscard]] QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace zelvio
