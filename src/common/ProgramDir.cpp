/*
 * Picks the folder for the program's files and, unless the program runs in place, fills it from
 * the installed copy. currentProgramDirSources() gathers the candidate paths and
 * resolveProgramDir() takes the first that applies. The result passes through withSeparator(),
 * because file names are appended to it directly.
 */
#include "common/ProgramDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zelvio {
namespace {

QString withSeparator(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

bool runsInPlace(const QString& executableDir)
{
    const QFileInfo dir(executableDir);
    return QFileInfo(QDir(executableDir).filePath(QStringLiteral("skins"))).isDir() && dir.isWritable();
}

// A folder of the user's own, made when missing and given what it lacks of the installed copy.
QString seeded(const QString& dir, const QString& installedData)
{
    // Made before the copying, since QFile::copy() does not create the folder of its target.
    QDir().mkpath(dir);
    seedMissingFiles(installedData, dir);
    return withSeparator(dir);
}

} // namespace

QString resolveProgramDir(const ProgramDirSources& sources)
{
    // A relative path is resolved against the current directory now, so a later change of
    // directory does not move the program's files.
    if (!sources.zelvioHome.isEmpty())
        return seeded(QDir(sources.zelvioHome).absolutePath(), sources.installedData);
    if (runsInPlace(sources.executableDir))
        return withSeparator(sources.executableDir);
    return seeded(sources.userDataDir, sources.installedData);
}

ProgramDirSources currentProgramDirSources()
{
    // As QCoreApplication::applicationDirPath() finds it, but known before the application object exists.
    const QString exeDir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // With the executable in /usr/bin, the last entry becomes /usr/share/zelvio once cleanPath()
    // has folded the "..".
    return {
        qEnvironmentVariable("ZELVIO_HOME"),
        exeDir,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zelvio"),
        QDir::cleanPath(exeDir + QStringLiteral("/../share/zelvio")),
    };
}

void seedMissingFiles(const QString& from, const QString& to)
{
    const QDir source(from);
    if (from.isEmpty() || !source.exists())
        return;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // The path below `from` is kept: skins/a/b.png there becomes skins/a/b.png under `to`.
        const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
        if (entry.isDir())
            QDir().mkpath(target);
        else if (!QFileInfo::exists(target) && QFile::copy(entry.filePath(), target))
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner); // skins are written back
    }
}

} // namespace zelvio
