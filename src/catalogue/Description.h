#pragma once

#include <QByteArray>

namespace zelvio {

// A description may have several lines, which one catalogue value cannot hold. In the file each line break is
// written as the two characters "\n" and a backslash as "\\", so the value stays readable; on reading, any other
// backslash stands for itself, as in descriptions that were written without this rule.
[[nodiscard]] QByteArray encodeDescription(const QByteArray& text);
// The text with its line breaks as LF.
[[nodiscard]] QByteArray decodeDescription(const QByteArray& stored);

} // namespace zelvio
