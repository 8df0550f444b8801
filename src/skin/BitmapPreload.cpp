/*
 * Decodes bitmaps on a thread that starts with the object, and hands them out by path. The map of
 * pictures has no lock: take() first waits for the thread to end, and only then touches it. A
 * separate function lists the files of the skin named in the settings.
 */
#include "skin/BitmapPreload.h"

#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "settings/SettingsFile.h"
#include "skin/Bitmaps.h"
#include "skin/SkinFiles.h"

#include <QFile>

#include <sys/stat.h>

namespace zelvio {

// The thread fills m_pictures at once, so that member must stay declared before m_thread.
BitmapPreload::BitmapPreload(std::function<QStringList()> paths)
    : m_thread([this, paths = std::move(paths)] {
        for (const QString& path : paths()) {
            const auto stamp = stampOf(path); // before reading: a later change shows as a different stamp
            const Result<QImage> image = loadBitmap(path);
            if (stamp && image)
                m_pictures.insert(path, {*image, *stamp});
        }
    })
{
}

BitmapPreload::~BitmapPreload()
{
    // Destroying a thread that is still joinable would end the program.
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<QImage> BitmapPreload::take(const QString& path)
{
    // Waits for the whole list, not just this path; later calls find the thread already joined.
    if (m_thread.joinable())
        m_thread.join();
    if (!m_pictures.contains(path))
        return std::nullopt;
    // Removed before the stamp is compared, so an outdated picture is dropped as well.
    const Picture picture = m_pictures.take(path);
    if (stampOf(path) != picture.stamp)
        return std::nullopt;
    return picture.image;
}

std::optional<BitmapPreload::FileStamp> BitmapPreload::stampOf(const QString& path)
{
    struct stat s
    {};
    if (::stat(QFile::encodeName(path).constData(), &s) != 0)
        return std::nullopt;
    return FileStamp{quint64(s.st_dev), quint64(s.st_ino), qint64(s.st_size),
                     qint64(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec};
}

QStringList startUpBitmapPaths(const QString& programDir)
{
    SettingsFile settings(settingsPath(programDir));
    const QString name = fromCp1250(settings.skin());
    if (!isSkinName(skinsFolder(programDir), name))
        return {};
    QStringList paths;
    for (const QString& file : bitmapFiles(settings.isSlim()))
        paths << skinFilePath(programDir, name, file);
    return paths;
}

} // namespace zelvio
