#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvio {

// The program's files hold Windows-1250 bytes; these two convert where text meets the user interface.

// Bytes that Windows-1250 leaves undefined come out as U+FFFD.
[[nodiscard]] QString fromCp1250(const QByteArray& bytes);

// Empty when the text holds a character that Windows-1250 cannot hold.
[[nodiscard]] std::optional<QByteArray> toCp1250(const QString& text);

// The bytes with every letter in lower case, as Windows-1250 names are matched without regard to case.
[[nodiscard]] QByteArray caseFoldedCp1250(QByteArrayView bytes);
// The same into `out`, which takes as many bytes as `bytes` holds: for matching without allocating.
void caseFoldCp1250(QByteArrayView bytes, char* out);
// Whether `text` matches `folded`, a name already case-folded, without regard to case.
[[nodiscard]] bool matchesFoldedCp1250(QByteArrayView text, QByteArrayView folded);

} // namespace zelvio
