#include "catalogue/Catalogue.h"

namespace zelvio {
namespace {

// What the reader trims around a value.
bool isTrimmed(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

// The reader drops blanks around a value and then one pair of quotation marks around what is left,
// so such a value goes into the file within one more pair.
QByteArray storedForm(const QByteArray& value)
{
    if (value.isEmpty())
        return value;
    const bool trimmed = isTrimmed(value.front()) || isTrimmed(value.back());
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return trimmed || quoted ? '"' + value + '"' : value;
}

} // namespace

Catalogue::Catalogue(const QString& path)
    : m_ini(path)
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

bool Catalogue::exists(const QByteArray& station)
{
    return m_ini.sectionHasKeys(station);
}

bool Catalogue::write(const QByteArray& station, const QByteArray& key, const QByteArray& value)
{
    return m_ini.writeString(station, key, storedForm(value));
}

bool Catalogue::writeCount(const QByteArray& station, qint32 count)
{
    return m_ini.writeInteger(station, "Count", count);
}

bool Catalogue::erase(const QByteArray& station)
{
    return m_ini.eraseSection(station);
}

bool Catalogue::canStore(const QByteArray& value)
{
    return !value.contains('\0') && !value.contains('\r') && !value.contains('\n')
        && value.size() <= IniDocument::kMaxValueLength;
}

} // namespace zelvio
