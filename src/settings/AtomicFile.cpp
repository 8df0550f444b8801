#include "settings/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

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

bool writeFileAfresh(const QString& path, const std::function<bool(const QString& newPath)>& write)
{
    const QString newPath = path + QStringLiteral(".new");
    QFile::remove(newPath); // left behind by a run that was killed
    if (!QFileInfo::exists(newPath) && write(newPath)
        && std::rename(QFile::encodeName(newPath).constData(), QFile::encodeName(path).constData()) == 0)
        return true;
    QFile::remove(newPath);
    return false;
}

} // namespace zelvio
