/*
 * Applies a repeating key by exclusive or; an empty key returns early, before the modulo by its
 * size.
 */
#include "common/Scramble.h"

namespace zelvio {

QByteArray scrambleText(const QByteArray& text, const QByteArray& key)
{
    if (key.isEmpty())
        return text;
    QByteArray result(text);
    for (qsizetype i = 0; i < result.size(); ++i)
        result[i] = static_cast<char>(result[i] ^ key[i % key.size()]);
    return result;
}

} // namespace zelvio
