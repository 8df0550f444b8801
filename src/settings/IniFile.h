#pragma once

#include "common/Result.h"
#include "settings/IniDocument.h"

#include <QString>

namespace zelvio {

// One INI file of the program: parsed once, re-read only when the file changed on disk, and written through at
// once by replacing the file atomically. A missing or unreadable file reads as empty; reading never fails.
// Every write either reaches the disk or fails with "Unable to write to <path>".
class IniFile
{
public:
    // How much of the file reading takes in. Writing always takes in the whole file.
    enum class Reach {
        WholeFile,
        // Only the sections whose names the section list holds: a reader that lists the sections and reads keys of
        // listed ones finds all it can use there, and a file of any length then costs what fits the list.
        ListedSections,
    };

    explicit IniFile(QString path, Reach reach = Reach::WholeFile);

    [[nodiscard]] const QString& path() const { return m_path; }

    [[nodiscard]] QByteArray readString(const QByteArray& section, const QByteArray& key,
                                        const QByteArray& fallback = {});
    [[nodiscard]] qint32 readInteger(const QByteArray& section, const QByteArray& key, qint32 fallback);
    [[nodiscard]] bool readBool(const QByteArray& section, const QByteArray& key, bool fallback);

    // Section names in file order, as many as the reader's 16384-byte buffer holds.
    [[nodiscard]] QList<QByteArray> sectionNames();
    [[nodiscard]] bool sectionHasKeys(const QByteArray& section);

    Result<> writeString(const QByteArray& section, const QByteArray& key, const QByteArray& value);
    // Writes several keys of one section in order: all of them, or none when one of them cannot be stored.
    Result<> writeStrings(const QByteArray& section, const IniDocument::KeyValues& values);
    // As writeStrings(), and the file is replaced even when it already held every value: for the writes that a
    // person or another program may look for on the disk (what the program keeps at its close).
    Result<> rewriteStrings(const QByteArray& section, const IniDocument::KeyValues& values);
    Result<> writeInteger(const QByteArray& section, const QByteArray& key, qint32 value);
    Result<> writeBool(const QByteArray& section, const QByteArray& key, bool value);
    Result<> eraseSection(const QByteArray& section);

    // While a batch is open, writes change the file's text in memory only; commitBatch() stores them at once.
    // A batch that is not committed is dropped.
    void beginBatch();
    Result<> commitBatch();
    void dropBatch();
    // While a batch is open: the file's text as the batch has changed it so far.
    [[nodiscard]] const IniDocument& batch() const { return m_document; }

    // The file is there but cannot be read; it then reads as empty and is never written over.
    [[nodiscard]] bool unreadable();

    static constexpr qsizetype kSectionListBuffer = 16384;

private:
    struct DiskStamp
    {
        bool exists = false;
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
    };

    [[nodiscard]] DiskStamp stampOnDisk() const;
    const IniDocument& current() { return load(m_reach); }
    // The whole file, as a write needs it.
    IniDocument& whole();
    const IniDocument& load(Reach reach);
    [[nodiscard]] bool changed();
    Result<> store();
    [[nodiscard]] Failure failure() const;

    QString m_path;
    Reach m_reach;
    IniDocument m_document;
    DiskStamp m_stamp;
    bool m_loaded = false;
    bool m_loadedWhole = false;
    bool m_unreadable = false;
    bool m_inBatch = false;
};

} // namespace zelvio
