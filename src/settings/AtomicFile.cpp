#include "settings/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvio {
namespace {

// The new file of a replacement is hidden and named after its target with a mark and eight hex digits, a name that
// no user's file has: what a killed write left behind can then be removed by its name alone. (QSaveFile appends six
// random letters, which a user's "kantovar.ini.backup" matches too.)
QString newFilePrefix(const QString& fileName)
{
    return u'.' + fileName + QStringLiteral(".zelvio-");
}
constexpr int kRandomDigits = 8;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

// The file that `path` names, through any links, so that a link stays and the file it names is replaced.
QString linkedFile(const QString& path)
{
    QFileInfo file(path);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.filePath();
}

// Creates the new file beside `target`, one that nobody else has opened; its name goes to `newPath`. As any new
// file, it gets the permissions the user's umask leaves of read and write for all.
int createNewFile(const QString& target, QByteArray& newPath)
{
    const QFileInfo info(target);
    const QString prefix = info.path() + u'/' + newFilePrefix(info.fileName());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const quint32 random = QRandomGenerator::global()->generate();
        newPath = QFile::encodeName(prefix + QStringLiteral("%1").arg(random, kRandomDigits, 16, QLatin1Char('0')));
        const int fd = ::open(newPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

bool replaceFileAtomically(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(linkedFile(path));
    QByteArray newPath;
    const int fd = createNewFile(QFile::decodeName(target), newPath);
    if (fd < 0)
        return false;
    struct stat old
    {};
    const bool keepsPermissions = ::stat(target.constData(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0;
    // fsync() reports what the file system notices only late, a full disk among it.
    const bool written = keepsPermissions && writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (::close(fd) == 0 && written && std::rename(newPath.constData(), target.constData()) == 0)
        return true;
    ::unlink(newPath.constData());
    return false;
}

void removeUnfinishedReplacements(const QString& folder, const QStringList& fileNames)
{
    // Matched by hand: name filters would compile patterns, which costs the idle program more memory than the
    // listing itself.
    const auto isLeftover = [&fileNames](const QString& entry) {
        return std::any_of(fileNames.begin(), fileNames.end(), [&entry](const QString& name) {
            const QString prefix = newFilePrefix(name);
            return entry.size() == prefix.size() + kRandomDigits && entry.startsWith(prefix)
                && std::all_of(entry.begin() + prefix.size(), entry.end(), [](QChar c) { return isHexDigit(c); });
        });
    };
    QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted)) {
        if (isLeftover(entry))
            dir.remove(entry);
    }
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
