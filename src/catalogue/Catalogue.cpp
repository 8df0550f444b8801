/*
 * Maps stations and their numbered qualities onto sections and keys of an INI file. Reads and
 * writes go through m_ini; text values pass through IniDocument::storedForm on their way in, and
 * addresses are unscrambled on their way out.
 */
#include "catalogue/Catalogue.h"

#include "common/Scramble.h"

namespace zelvio {
Catalogue::Catalogue(const QString& path, IniFile::Reach reach)
    : m_ini(path, reach)
{
}

QList<QByteArray> Catalogue::stations()
{
    return m_ini.sectionNames();
}

QByteArray Catalogue::read(const QByteArray& station, const QByteArray& key, const QByteArray& fallback)
{
    return m_ini.readString(station, key, fallback);
}

qint32 Catalogue::count(const QByteArray& station)
{
    return m_ini.readInteger(station, "Count", 0);
}

QByteArray Catalogue::qualityName(const QByteArray& station, qint32 n)
{
    return qualityCaption(m_ini.readString(station, qualityKey(n), "0"));
}

QByteArray Catalogue::address(const QByteArray& station, qint32 n)
{
    // The same function and key that scrambled the address for storing turn it back.
    return scrambleText(m_ini.readString(station, urlKey(n)), kScrambleKey);
}

QByteArray Catalogue::qualityCaption(const QByteArray& value)
{
    const qsizetype blank = value.indexOf(' ');
    // mid() starts at the blank itself, so the blank before the codec is kept.
    return blank < 0 ? value + " kbps" : value.left(blank) + " kbps" + value.mid(blank);
}

bool Catalogue::exists(const QByteArray& station)
{
    return m_ini.sectionHasKeys(station);
}

Result<> Catalogue::write(const QByteArray& station, const QByteArray& key, const QByteArray& value)
{
    return m_ini.writeString(station, key, IniDocument::storedForm(value));
}

// values is a copy of the caller's list, so it can be changed in place.
Result<> Catalogue::writeKeys(const QByteArray& station, IniDocument::KeyValues values)
{
    for (auto& [key, value] : values)
        value = IniDocument::storedForm(value);
    return m_ini.writeStrings(station, values);
}

Result<> Catalogue::writeCount(const QByteArray& station, qint32 count)
{
    return m_ini.writeInteger(station, "Count", count);
}

Result<> Catalogue::erase(const QByteArray& station)
{
    return m_ini.eraseSection(station);
}

QByteArray Catalogue::selectionMarker(const QByteArray& station)
{
    // The blank ends each row, so the second row follows the name directly and the marker ends in
    // a blank: a name of 5 bytes gives 47.
    const QByteArray stars = QByteArray(20, '*') + ' ';
    return stars + station + stars;
}

bool Catalogue::canStore(const QByteArray& value)
{
    return !value.contains('\0') && !value.contains('\r') && !value.contains('\n')
        && value.size() <= IniDocument::kMaxValueLength;
}

} // namespace zelvio
