#include "settings/IniFile.h"

#include "settings/AtomicFile.h"
#include "settings/IniNumbers.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace zelvio {
namespace {

// The file up to the first section whose name no longer fits the section list, read in pieces: however long the
// file is, only that part is ever held.
QByteArray readListedSections(QFile& file)
{
    constexpr qint64 kPiece = 256 * 1024;
    const auto isLineEnd = [](char ch) { return ch == '\r' || ch == '\n'; };
    QByteArray bytes;
    qsizetype scanned = 0; // where the first line not yet looked at begins
    qsizetype listed = 1;  // bytes of the section list taken so far, with the byte that ends the list
    bool first = true;
    for (bool atEnd = false; !atEnd;) {
        const QByteArray piece = file.read(kPiece);
        atEnd = piece.isEmpty();
        bytes += piece;
        if (first && bytes.startsWith("\xEF\xBB\xBF"))
            scanned = 3; // a byte order mark is no part of the first line
        first = false;
        while (scanned < bytes.size()) {
            const qsizetype end = std::find_if(bytes.cbegin() + scanned, bytes.cend(), isLineEnd) - bytes.cbegin();
            if (end == bytes.size() && !atEnd)
                break; // the line goes on in the next piece
            const auto name = IniDocument::headerName(QByteArrayView(bytes).sliced(scanned, end - scanned));
            if (name && !name->isEmpty()) {
                listed += name->size() + 1;
                if (listed > IniFile::kSectionListBuffer) {
                    bytes.truncate(scanned);
                    return bytes;
                }
            }
            scanned = end + 1; // CR LF leaves an empty line behind, which opens no section
        }
    }
    return bytes;
}

} // namespace

IniFile::IniFile(QString path, Reach reach)
    : m_path(std::move(path))
    , m_reach(reach)
{
}

IniFile::DiskStamp IniFile::stampOnDisk() const
{
    struct stat info
    {};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return {};
    return {true, quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

const IniDocument& IniFile::load(Reach reach)
{
    const bool enough = m_loadedWhole || reach == Reach::ListedSections;
    if (m_loaded && enough && (m_inBatch || !changed()))
        return m_document;
    // Stamp first, then read: a change in between only causes one more read later.
    m_stamp = stampOnDisk();
    m_unreadable = false;
    m_document = IniDocument();
    if (m_stamp.exists) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            m_unreadable = true; // never overwrite what could not be read
        else if (reach == Reach::WholeFile)
            m_document = IniDocument::parse(file.readAll());
        else
            m_document = IniDocument::parse(readListedSections(file));
    }
    m_loaded = true;
    m_loadedWhole = reach == Reach::WholeFile;
    return m_document;
}

IniDocument& IniFile::whole()
{
    (void)load(Reach::WholeFile);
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

Result<> IniFile::writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    return writeStrings(section, {{key, value}});
}

Result<> IniFile::writeStrings(const QByteArray& section, const IniDocument::KeyValues& values)
{
    const auto storable = [](const std::pair<QByteArray, QByteArray>& keyValue) {
        return IniDocument::canHoldKeyName(keyValue.first) && IniDocument::canHoldValue(keyValue.second);
    };
    if (!IniDocument::canHoldSectionName(section) || !std::all_of(values.begin(), values.end(), storable))
        return failure();
    IniDocument& document = whole();
    if (m_unreadable)
        return failure();
    // A file that already holds every value as it would be written is not replaced.
    if (!document.setValues(section, values) || m_inBatch)
        return {};
    return store();
}

Result<> IniFile::rewriteStrings(const QByteArray& section, const IniDocument::KeyValues& values)
{
    beginBatch();
    if (Result<> written = writeStrings(section, values); !written) {
        dropBatch();
        return written;
    }
    return commitBatch();
}

Result<> IniFile::writeInteger(const QByteArray& section, const QByteArray& key, qint32 value)
{
    return writeString(section, key, QByteArray::number(value));
}

Result<> IniFile::writeBool(const QByteArray& section, const QByteArray& key, bool value)
{
    return writeString(section, key, value ? "1" : "0");
}

Result<> IniFile::eraseSection(const QByteArray& section)
{
    IniDocument& document = whole();
    if (m_unreadable)
        return failure();
    // Nothing to erase, nothing to write: a missing file stays missing.
    if (!document.eraseSection(section) || m_inBatch)
        return {};
    return store();
}

void IniFile::beginBatch()
{
    (void)whole();
    m_inBatch = true;
}

Result<> IniFile::commitBatch()
{
    m_inBatch = false;
    return store();
}

void IniFile::dropBatch()
{
    m_inBatch = false;
    m_loaded = false;
}

Result<> IniFile::store()
{
    if (!replaceFileAtomically(m_path, m_document.serialize())) {
        m_loaded = false; // what is in memory did not reach the disk: read the file again next time
        return failure();
    }
    m_stamp = stampOnDisk();
    return {};
}

Failure IniFile::failure() const
{
    return {QStringLiteral("Unable to write to %1").arg(m_path)};
}

} // namespace zelvio
