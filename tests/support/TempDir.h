#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zelvio::testing {

// A temporary folder for one test, with helpers for the files in it.
class TempDir
{
public:
    TempDir();

    [[nodiscard]] QString path() const { return m_dir.path() + QLatin1Char('/'); }
    [[nodiscard]] QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const;
    [[nodiscard]] QByteArray read(const QString& name) const;

private:
    QTemporaryDir m_dir;
};

// A folder path that cannot be created or written, not even by root: its parent is a plain file.
[[nodiscard]] QString unwritableDir(const TempDir& dir);

} // namespace zelvio::testing
