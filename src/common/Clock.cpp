#include "common/Clock.h"

#include <chrono>

namespace zelvio {

qint64 SystemClock::steadyMilliseconds() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace zelvio
