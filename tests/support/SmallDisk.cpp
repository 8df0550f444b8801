/*
 * Gives a test a size-limited tmpfs mounted over a temporary directory, so that a full or
 * read-only disk can be met for real. The constructor mounts it or keeps the reason it could not.
 * fill() and release() then take and give back the free space through one hidden file, which
 * files() leaves out.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zelvio::testing {
namespace {

const QString kFiller = QStringLiteral(".filler");
constexpr unsigned long kFlags = MS_NOSUID | MS_NODEV | MS_NOEXEC;

} // namespace

SmallDisk::SmallDisk(int kibibytes)
    : m_options("size=" + QByteArray::number(kibibytes) + "k,mode=0700")
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    if (::mount("tmpfs", where.constData(), "tmpfs", kFlags, m_options.constData()) == 0)
        m_mounted = true;
    else
        m_skipReason = "cannot mount a " + std::to_string(kibibytes) + " KiB tmpfs on " + where.toStdString() + " ("
            + std::strerror(errno) + "); the test needs root";
}

SmallDisk::~SmallDisk()
{
    if (!m_mounted)
        return;
    const QByteArray where = QFile::encodeName(m_dir.path());
    if (::umount2(where.constData(), 0) != 0)
        ::umount2(where.constData(), MNT_DETACH); // a file there is still open: let go once it is closed
}

bool SmallDisk::fill() const
{
    const int fd = ::open(QFile::encodeName(m_dir.file(kFiller)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const char block[4096] = {};
    // A write cut short still counts as progress, so the loop ends only once nothing more fits or
    // a write fails.
    while (::write(fd, block, sizeof block) > 0) {}
    // Read before close(), which may overwrite errno.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

void SmallDisk::release() const
{
    QFile::remove(m_dir.file(kFiller));
}

bool SmallDisk::makeReadOnly() const
{
    // A remount replaces the mount's flags, so the original ones are passed again along with
    // MS_RDONLY.
    return ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", kFlags | MS_REMOUNT | MS_RDONLY,
                   m_options.constData())
        == 0;
}

QStringList SmallDisk::files() const
{
    QStringList names;
    const QDir root(m_dir.path());
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = root.relativeFilePath(it.next());
        if (name != kFiller)
            names.append(name);
    }
    // QDirIterator promises no order; sorting lets a test compare whole lists.
    names.sort();
    return names;
}

} // namespace zelvio::testing
