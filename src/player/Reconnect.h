#pragma once

#include "player/StreamFault.h"

#include <chrono>

namespace zelvio {

// How long to wait before reopening a dropped stream for the given time (0 for the first): it doubles from one
// second up to half a minute, so a station that is down for long is not hammered.
[[nodiscard]] std::chrono::milliseconds reconnectDelay(int attempt);

// A stream lost this way is worth reopening; a certificate or TLS fault would only fail again.
[[nodiscard]] bool isWorthReopening(StreamFault::Kind fault);

} // namespace zelvio
