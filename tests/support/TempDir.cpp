/*
 * Writes and reads a test's fixture files below one temporary folder, ending the program when a
 * fixture cannot be written.
 */
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvio::testing {

TempDir::TempDir() = default;

void TempDir::write(const QString& name, const QByteArray& bytes) const
{
    // A name such as "a/b.ini" needs its parent folder made first.
    QDir().mkpath(QFileInfo(file(name)).absolutePath());
    QFile out(file(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write test fixture %s", qPrintable(file(name)));
}

QByteArray TempDir::read(const QString& name) const
{
    QFile in(file(name));
    // A missing file reads as empty bytes.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QString unwritableDir(const TempDir& dir)
{
    dir.write(QStringLiteral("not-a-folder"), "x");
    return dir.file(QStringLiteral("not-a-folder/program/"));
}

} // namespace zelvio::testing
