/*
 * Turns the title history into CSV text and back. Writing puts an apostrophe before fields that
 * look like formulas and then quotes them where needed; reading goes the opposite way, from
 * decoded text through splitRecords() to fields whose apostrophe is taken off again. Both
 * directions share the header and the time format, so a change to either makes files written
 * earlier unreadable. The first problem found ends the reading with a failure, and no partial list
 * is returned.
 */
#include "history/HistoryCsv.h"

#include <QStringDecoder>
#include <QStringList>

namespace zelvio {
namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QStringList kHeader = {QStringLiteral("Čas"), QStringLiteral("Rádio"), QStringLiteral("Kvalita"),
                             QStringLiteral("Titul")};

// Apostrophes in front are looked past, so that one more of them can always be told from the field's own.
bool looksLikeFormula(const QString& field)
{
    qsizetype start = 0;
    while (start < field.size() && field[start] == QLatin1Char('\''))
        ++start;
    return start < field.size() && QStringView(u"=+-@\t\r").contains(field[start]);
}

// The apostrophe goes in before the quoting, so it ends up inside the quotes: =A,B becomes
// "'=A,B". A field that already reads '=A gets a second one and becomes ''=A.
QString quoted(const QString& field)
{
    const QString text = looksLikeFormula(field) ? QLatin1Char('\'') + field : field;
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Takes off just one apostrophe, and only where quoted() would have put one: ''=A gives '=A, while
// 'Til stays whole because T starts no formula.
QString unprotected(const QString& field)
{
    return field.startsWith(QLatin1Char('\'')) && looksLikeFormula(field) ? field.mid(1) : field;
}

struct Record
{
    QStringList fields;
    int line = 0; // where it begins, from 1
};

Failure failureOnLine(const char* what, int line)
{
    return Failure{QString::fromUtf8(what).arg(line)};
}

// RFC 4180 records; a record may span lines inside quotes. Blank lines are skipped.
Result<std::vector<Record>> splitRecords(QStringView text)
{
    std::vector<Record> records;
    Record record{{}, 1};
    QString field;
    bool inQuotes = false;
    bool afterQuotes = false; // a quoted field has ended: only a comma or the record's end may follow
    int line = 1;
    const auto endField = [&] {
        record.fields.append(field);
        field.clear();
        afterQuotes = false;
    };
    const auto endRecord = [&] {
        endField();
        // A blank line arrives here as one empty field and is dropped; so is a line holding
        // nothing but a pair of quotes.
        if (record.fields != QStringList{QString()})
            records.push_back(std::move(record));
        // Takes the current line as the start of the next record, so the line count has to be
        // raised before this runs.
        record = {{}, line};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        if (inQuotes) {
            if (c == QLatin1Char('"') && next == QLatin1Char('"')) {
                field += c;
                // Steps over the second quote of a doubled pair, which stands for one quote in the
                // field.
                ++i;
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
                afterQuotes = true;
            } else {
                // Only LF counts, so a CR LF inside quotes is one line.
                line += c == QLatin1Char('\n');
                field += c;
            }
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\n') || (c == QLatin1Char('\r') && next == QLatin1Char('\n'))) {
            // At a CR LF this moves on to the LF, and the loop's own step then passes it.
            i += c == QLatin1Char('\r');
            ++line;
            endRecord();
        } else if (afterQuotes || c == QLatin1Char('\r') || (c == QLatin1Char('"') && !field.isEmpty())) {
            return failureOnLine("chybné uvozovky na řádku %1", line);
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else {
            field += c;
        }
    }
    // Names the line where the record begins, since the scan has by now run to the end of the
    // text.
    if (inQuotes)
        return failureOnLine("neukončené uvozovky na řádku %1", record.line);
    // Closes a last record without a line break; the three tests also catch endings such as a lone
    // comma, where the last field is empty.
    if (!field.isEmpty() || afterQuotes || !record.fields.isEmpty())
        endRecord();
    return records;
}

bool holdsControlCharacters(QStringView text)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\r' && code != u'\n') || code == 0x7f)
            return true;
    }
    return false;
}

} // namespace

QByteArray historyCsv(const std::vector<HistoryEntry>& entries)
{
    QString text = kHeader.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const HistoryEntry& entry : entries) {
        text += quoted(entry.time.toString(kTimeFormat)) + QLatin1Char(',') + quoted(entry.station) + QLatin1Char(',')
            + quoted(entry.quality) + QLatin1Char(',') + quoted(entry.title) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

Result<std::vector<HistoryEntry>> parseHistoryCsv(const QByteArray& bytes)
{
    // Stateless makes a character cut off at the end of the bytes an error; otherwise the decoder
    // would keep it for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return Failure{QStringLiteral("není to text v kódování UTF-8")};
    if (holdsControlCharacters(text))
        return Failure{QStringLiteral("obsahuje řídicí znaky")};
    Result<std::vector<Record>> records = splitRecords(text);
    if (!records)
        return records.error();
    // A text without records is an empty history, not a missing header.
    if (records->empty())
        return std::vector<HistoryEntry>{};
    if (records->front().fields != kHeader)
        return Failure{QStringLiteral("chybí záhlaví ") + kHeader.join(QLatin1Char(','))};

    std::vector<HistoryEntry> entries;
    for (auto record = records->begin() + 1; record != records->end(); ++record) {
        // Checked before the fields are taken by index below.
        if (record->fields.size() != kHeader.size())
            return failureOnLine("řádek %1 nemá 4 sloupce", record->line);
        const QStringList fields = record->fields;
        const QDateTime time = QDateTime::fromString(unprotected(fields[0]), kTimeFormat);
        if (!time.isValid())
            return failureOnLine("chybný čas na řádku %1", record->line);
        entries.push_back({time, unprotected(fields[1]), unprotected(fields[2]), unprotected(fields[3])});
    }
    return entries;
}

} // namespace zelvio
