/*
 * Formats whole seconds modulo one day, so 90061000 ms, a day and 3661 s, gives "1:01:01".
 */
#include "common/ElapsedTime.h"

namespace zelvio {

QString elapsedTimeText(qint64 milliseconds)
{
    constexpr qint64 secondsPerDay = 24 * 60 * 60;
    qint64 seconds = (milliseconds / 1000) % secondsPerDay;
    // The remainder keeps the sign in C++: -1 s becomes 86399, shown as 23:59:59.
    if (seconds < 0)
        seconds += secondsPerDay;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zelvio
