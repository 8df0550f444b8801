#pragma once

#include <QByteArray>
#include <QString>

namespace zelvio {

// Stream names and titles come as raw bytes: valid UTF-8 is kept; anything else is taken as one of the Czech
// 8-bit code pages, Windows-1250 or ISO-8859-2, whichever reads as more Czech (Windows-1250 when they tie).
// A text longer than kMaxStreamText characters is cut to that: no window shows more of one line, and every status
// tick lays out what it is given.
[[nodiscard]] QString decodeStreamText(const QByteArray& bytes);

inline constexpr qsizetype kMaxStreamText = 1024;

} // namespace zelvio
