#include "settings/IniFile.h"

#include "settings/AtomicFile.h"
#include "settings/IniNumbers.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace zelvio {

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
}

IniFile::DiskStamp IniFile::stampOnDisk() const
{
    struct stat info{};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return {};
    return {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

const IniDocument& IniFile::current()
{
    if (m_loaded && (m_inBatch || !changed()))
        return m_document;
    // Stamp first, then read: a change in between only causes one more read later.
    m_stamp = stampOnDisk();
    m_unreadable = false;
    m_document = IniDocument();
    if (m_stamp.exists) {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly))
            m_document = IniDocument::parse(file.readAll());
        else
            m_unreadable = true; // never overwrite what could not be read
    }
    m_loaded = true;
    return m_document;
}

bool IniFile::changed()
{
    return stampOnDisk() != m_stamp;
}

bool IniFile::unreadable()
{
    (void)current();
    return m_unreadable;
}

QByteArray IniFile::readString(const QByteArray& section, const QByteArray& key, const QByteArray& fallback)
{
    return current().value(section, key).value_or(fallback);
}

qint32 IniFile::readInteger(const QByteArray& section, const QByteArray& key, qint32 fallback)
{
    const auto text = current().value(section, key);
    return text ? parseIniInteger(*text).value_or(fallback) : fallback;
}

bool IniFile::readBool(const QByteArray& section, const QByteArray& key, bool fallback)
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

QList<QByteArray> IniFile::sectionNames()
{
    return current().sectionNames(kSectionListBuffer);
}

bool IniFile::sectionHasKeys(const QByteArray& section)
{
    return current().sectionHasKeys(section);
}

bool IniFile::writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    return writeStrings(section, {{key, value}});
}

bool IniFile::writeStrings(const QByteArray& section, const IniDocument::KeyValues& values)
{
    const auto storable = [](const std::pair<QByteArray, QByteArray>& keyValue) {
        return IniDocument::canHoldKeyName(keyValue.first) && IniDocument::canHoldValue(keyValue.second);
    };
    if (!IniDocument::canHoldSectionName(section) || !std::all_of(values.begin(), values.end(), storable))
        return fail();
    (void)current();
    if (m_unreadable)
        return fail();
    m_document.setValues(section, values);
    return m_inBatch || store();
}

bool IniFile::writeInteger(const QByteArray& section, const QByteArray& key, qint32 value)
{
    return writeString(section, key, QByteArray::number(value));
}

bool IniFile::writeBool(const QByteArray& section, const QByteArray& key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

bool IniFile::eraseSection(const QByteArray& section)
{
    (void)current();
    if (m_unreadable)
        return fail();
    // Nothing to erase, nothing to write: a missing file stays missing.
    if (!m_document.eraseSection(section))
        return true;
    return m_inBatch || store();
}

void IniFile::beginBatch()
{
    (void)current();
    m_inBatch = true;
}

bool IniFile::commitBatch()
{
    m_inBatch = false;
    return store();
}

void IniFile::dropBatch()
{
    m_inBatch = false;
    m_loaded = false;
}

bool IniFile::store()
{
    if (!replaceFileAtomically(m_path, m_document.serialize())) {
        m_loaded = false; // what is in memory did not reach the disk: read the file again next time
        return fail();
    }
    m_stamp = stampOnDisk();
    return true;
}

bool IniFile::fail()
{
    m_errorText = QStringLiteral("Unable to write to %1").arg(m_path);
    return false;
}

} // namespace zelvio
