/*
 * Hands an address to the desktop's handler only if isWebAddress() accepts it.
 */
#include "app/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelvio {

void DesktopUrlOpener::open(const QString& address)
{
    if (isWebAddress(address))
        QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace zelvio
