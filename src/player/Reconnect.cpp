/*
 * Sets the pause before a retry and tells which faults rule one out.
 */
#include "player/Reconnect.h"

#include <algorithm>

namespace zelvio {

std::chrono::milliseconds reconnectDelay(int attempt)
{
    constexpr std::chrono::milliseconds first{1000};
    constexpr std::chrono::milliseconds cap{30000};
    // A negative attempt counts as 0; attempt 3 waits 1 s * 8 = 8 s.
    const int doublings = std::clamp(attempt, 0, 5); // 32 s would pass the cap anyway
    return std::min(first * (1 << doublings), cap);
}

bool isWorthReopening(StreamFault::Kind fault)
{
    return fault != StreamFault::Kind::Certificate && fault != StreamFault::Kind::Tls;
}

} // namespace zelvio
