#pragma once

#include <QByteArray>
#include <QString>

namespace zelvio {

// Stream names and titles come as raw bytes: valid UTF-8 is kept; anything else is taken as one of the Czech
// 8-bit code pages, Windows-1250 or ISO-8859-2, whichever reads as more Czech (Windows-1250 when they tie).
[[nodiscard]] QString decodeStreamText(const QByteArray& bytes);

} // namespace zelvio
