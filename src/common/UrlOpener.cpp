/*
 * Accepts an address by its scheme prefix alone, in any letter case.
 */
#include "common/UrlOpener.h"

namespace zelvio {

bool isWebAddress(const QString& address)
{
    return address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

} // namespace zelvio
