#pragma once

#include "common/Clock.h"

namespace zelvio::testing {

class FakeClock final : public Clock
{
public:
    [[nodiscard]] qint64 steadyMilliseconds() const override { return steady; }
    [[nodiscard]] QDateTime now() const override { return wall; }

    qint64 steady = 1'000'000;
    QDateTime wall{QDate(2026, 3, 12), QTime(20, 15, 7)};
};

} // namespace zelvio::testing
