#pragma once

#include <QString>

namespace zelvio {

// A duration shown as a time of day in the Czech long time format (H:mm:ss); whole days are dropped.
[[nodiscard]] QString elapsedTimeText(qint64 milliseconds);

} // namespace zelvio
