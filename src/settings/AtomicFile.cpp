#include "settings/AtomicFile.h"

#include <QSaveFile>

#include <unistd.h>

namespace zelvio {

bool replaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    // Unbuffered, so that write() itself reports a full disk: a buffered QSaveFile writes only in commit(), which
    // ignores that failure and puts the short file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
        return false;
    // commit() syncs too but ignores the result; a write error the file system reports late shows here.
    if (::fsync(file.handle()) != 0)
        return false;
    return file.commit();
}

} // namespace zelvio
