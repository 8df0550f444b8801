#pragma once

#include "settings/IniFile.h"

namespace zelvio {

// The station catalogue kantovar.def: one section per station, named by the station, read and written key by key.
// Keeps one parsed copy of the file, which it reads again only when the file changed on disk.
class Catalogue
{
public:
    // ListedSections: reading takes in only the stations that stations() can list (writes still see the whole file).
    explicit Catalogue(const QString& path, IniFile::Reach reach = IniFile::Reach::WholeFile);

    // Station names in file order, as many as the reader's section list holds.
    [[nodiscard]] QList<QByteArray> stations();
    [[nodiscard]] QByteArray read(const QByteArray& station, const QByteArray& key, const QByteArray& fallback = {});
    // Count as an integer; missing or not a number reads as 0.
    [[nodiscard]] qint32 count(const QByteArray& station);
    // The n-th quality as the lists name it: qualityCaption() of its value, "0 kbps" when missing.
    [[nodiscard]] QByteArray qualityName(const QByteArray& station, qint32 n);
    // The n-th quality's stream address, unscrambled; empty when missing.
    [[nodiscard]] QByteArray address(const QByteArray& station, qint32 n);
    // A station exists when its section holds at least one key.
    [[nodiscard]] bool exists(const QByteArray& station);

    // Writes the value so that it reads back exactly: a value that the reader would trim or unquote is
    // stored within quotation marks. Fails when the value cannot be stored or the file cannot be written.
    Result<> write(const QByteArray& station, const QByteArray& key, const QByteArray& value);
    // Several keys of one station as write() stores each, in order: all of them, or none when one cannot be stored.
    Result<> writeKeys(const QByteArray& station, IniDocument::KeyValues values);
    Result<> writeCount(const QByteArray& station, qint32 count);
    Result<> erase(const QByteArray& station);

    // Writes between these two reach the disk together, as one replacement of the file.
    void beginBatch() { m_ini.beginBatch(); }
    Result<> commitBatch() { return m_ini.commitBatch(); }
    // Forgets the writes since beginBatch(): the file stays as it was.
    void dropBatch() { m_ini.dropBatch(); }

    // A quality's value as the lists show it: the bit rate followed by " kbps", and after it whatever the value holds
    // past the first blank (a codec: "128 AAC" shows as "128 kbps AAC").
    [[nodiscard]] static QByteArray qualityCaption(const QByteArray& value);
    [[nodiscard]] static QByteArray qualityKey(qint32 n) { return "Quality_" + QByteArray::number(n); }
    [[nodiscard]] static QByteArray urlKey(qint32 n) { return "URL_" + QByteArray::number(n); }
    // The value of a station's Sel key: its name between two rows of twenty asterisks and a blank.
    [[nodiscard]] static QByteArray selectionMarker(const QByteArray& station);

    // Whether write() can store the value so that it reads back exactly: no NUL, CR or LF, and not longer than
    // the reader takes.
    [[nodiscard]] static bool canStore(const QByteArray& value);

    // The most qualities a station lists; a larger Count is taken as this many.
    static constexpr qint32 kMaxQualities = 999;

private:
    IniFile m_ini;
};

} // namespace zelvio
