/*
 * Reads a version stamp from an ELF file without loading the whole file. versionStamp() checks the
 * file header, walks the program header table and hands the contents of note segments to
 * findInNotes(), which looks for the note with the expected owner, type and size. The header sets
 * the word size and byte order that number() and wide() depend on, so it has to be decoded first.
 * Failures along the way give an empty result, which fileVersionText() turns into zeros.
 */
#include "common/FileVersion.h"

#include "common/VersionStamp.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <optional>

namespace zelvio {
namespace {

using Version = std::array<quint16, 4>;

constexpr quint32 kNoteSegment = 4; // PT_NOTE
// Upper limit on what is read into memory for one segment, as the size comes from the file.
constexpr quint64 kMaxNoteSegment = 1 << 20;

// Finds the version stamp in the program headers' note segments of an ELF file, 32 or 64 bits, either byte order.
class ElfFile
{
public:
    explicit ElfFile(const QString& path)
        : m_file(path)
    {
    }

    [[nodiscard]] std::optional<Version> versionStamp();

private:
    [[nodiscard]] QByteArray read(quint64 offset, quint64 size);
    [[nodiscard]] std::optional<Version> findInNotes(const QByteArray& notes, quint64 align) const;

    // The caller has made sure that the bytes hold the number.
    template <typename T>
    [[nodiscard]] T number(const QByteArray& bytes, quint64 at) const
    {
        const char* data = bytes.constData() + at;
        return m_bigEndian ? qFromBigEndian<T>(data) : qFromLittleEndian<T>(data);
    }
    // A field that is 32 bits wide in 32-bit files and 64 bits wide in 64-bit ones.
    [[nodiscard]] quint64 wide(const QByteArray& bytes, quint64 at32, quint64 at64) const
    {
        return m_64 ? number<quint64>(bytes, at64) : number<quint32>(bytes, at32);
    }

    QFile m_file;
    bool m_64 = false;
    bool m_bigEndian = false;
};

std::optional<Version> ElfFile::versionStamp()
{
    if (!m_file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = m_file.read(64);
    // 52 bytes is the length of a 32-bit ELF header, and a 64-bit one takes 64. The literal is
    // split because E is a hex digit and would otherwise be read as part of the \x7f escape.
    if (header.size() < 52
        || !header.startsWith("\x7f"
                              "ELF")
        || (header[4] != 1 && header[4] != 2) || (header[5] != 1 && header[5] != 2))
        return {};
    m_64 = header[4] == 2;
    m_bigEndian = header[5] == 2;
    if (m_64 && header.size() < 64)
        return {};

    const quint64 tableOffset = wide(header, 28, 32);
    const quint16 entrySize = number<quint16>(header, m_64 ? 54 : 42);
    const quint16 entries = number<quint16>(header, m_64 ? 56 : 44);
    // Entries may be longer than the standard 32 or 56 bytes but not shorter, which keeps the
    // field reads below inside the entry.
    if (entrySize < (m_64 ? 56 : 32))
        return {};
    for (quint16 i = 0; i < entries; ++i) {
        const QByteArray entry = read(tableOffset + quint64(i) * entrySize, entrySize);
        // entrySize is not zero here, so empty means that the table runs past the end of the file.
        if (entry.isEmpty())
            return {};
        if (number<quint32>(entry, 0) != kNoteSegment)
            continue;
        const quint64 size = wide(entry, 16, 32);
        if (size > kMaxNoteSegment)
            continue;
        // Notes are padded to 4 bytes unless the segment declares an alignment of 8.
        if (const auto version = findInNotes(read(wide(entry, 4, 8), size), wide(entry, 28, 48) == 8 ? 8 : 4))
            return version;
    }
    return {};
}

QByteArray ElfFile::read(quint64 offset, quint64 size)
{
    // Comparing with the file size first keeps the offset within the range of qint64 for seek().
    if (offset > quint64(m_file.size()) || !m_file.seek(qint64(offset)))
        return {};
    QByteArray bytes = m_file.read(qint64(size));
    // A short read counts as a failure, so callers get all the bytes they asked for or none.
    return quint64(bytes.size()) == size ? bytes : QByteArray();
}

std::optional<Version> ElfFile::findInNotes(const QByteArray& notes, quint64 align) const
{
    // Rounds up to the next multiple: with align 4, size 5 gives 8 and size 8 stays 8.
    const auto padded = [align](quint64 size) { return (size + align - 1) / align * align; };
    const QByteArray owner(stamp::kNoteOwner, sizeof(stamp::kNoteOwner));
    const quint64 end = quint64(notes.size());
    // A note starts with three 32-bit numbers, the owner's size, the description's size and the
    // type, hence the 12 bytes.
    for (quint64 at = 0; at + 12 <= end;) {
        const quint64 ownerSize = number<quint32>(notes, at);
        const quint64 descSize = number<quint32>(notes, at + 4);
        const quint64 desc = at + 12 + padded(ownerSize);
        // The sizes are 32-bit values added in 64 bits, so the sum cannot wrap. A note that
        // overruns ends the search in this segment, and versionStamp() goes on with the next.
        if (desc + descSize > end)
            return {};
        if (number<quint32>(notes, at + 8) == stamp::kNoteType && descSize == stamp::kVersionSize
            && notes.mid(qsizetype(at + 12), qsizetype(ownerSize)) == owner)
            return Version{number<quint16>(notes, desc), number<quint16>(notes, desc + 2),
                           number<quint16>(notes, desc + 4), number<quint16>(notes, desc + 6)};
        // Moves on by at least the 12 header bytes, so the loop ends even when both sizes are
        // zero.
        at = desc + padded(descSize);
    }
    return {};
}

} // namespace

QString fileVersionText(const QString& path)
{
    const Version version = ElfFile(path).versionStamp().value_or(Version{});
    return QStringLiteral("%1.%2.%3.%4").arg(version[0]).arg(version[1]).arg(version[2]).arg(version[3]);
}

} // namespace zelvio
