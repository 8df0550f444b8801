#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace zelvio::fuzz {

// A broken rule is a crash, so that the fuzzer keeps the input that shows it.
inline void require(bool holds, const char* rule)
{
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", rule);
        std::abort();
    }
}

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// One folder for the whole run; the readers under test take files by name.
inline const QTemporaryDir& scratchDir()
{
    static const QTemporaryDir dir;
    require(dir.isValid(), "a scratch folder can be made");
    return dir;
}

inline QString writeScratchFile(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchDir().filePath(name);
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            "a scratch file can be written");
    return path;
}

inline QByteArray readScratchFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zelvio::fuzz
