#pragma once

#include <QByteArray>

namespace zelvio {

// The one-byte key of every stored stream address. With the high bit set, no ASCII character of an address
// can turn into NUL, CR, LF, a blank or a quotation mark, which an INI value could not hold.
inline const QByteArray kScrambleKey("\xA5", 1);

// Exclusive or of each byte with the key's bytes in turn; its own inverse.
[[nodiscard]] QByteArray scrambleText(const QByteArray& text, const QByteArray& key);

} // namespace zelvio
