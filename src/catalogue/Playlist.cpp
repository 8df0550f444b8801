#include "catalogue/Playlist.h"

#include "common/Cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUrl>

#include <algorithm>
#include <map>
#include <optional>

namespace zelvio {
namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
const QString kTooLarge = QStringLiteral("Soubor je větší než 1 MiB; tak velký seznam skladeb načíst nelze.");
const QString kTooManyEntries =
    QStringLiteral("Seznam má víc než %1 položek; tolik rádií najednou přidat nelze.").arg(kMaxPlaylistEntries);

bool isUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes); // the decoder looks at the bytes only when its result is taken
    return !utf8.hasError();
}

// No line of a playlist holds a control character but the tab; such a line is a fault, not an entry.
bool holdsControlCharacter(QByteArrayView line)
{
    for (const char c : line) {
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F)
            return true;
    }
    return false;
}

// A stream has a scheme and a host; anything else (a local file, a path beside the playlist) is none.
bool isNetworkAddress(const QString& address)
{
    const QUrl url(address);
    return address.contains(QLatin1String("://")) && url.isValid() && !url.host().isEmpty();
}

// Hands every non-empty line, trimmed and decoded, to `take`, and nullopt for a line with a control character,
// which it counts; CR, LF and CR LF all end a line. Stops when `take` returns false.
template <typename Take>
void forEachLine(QByteArrayView bytes, Playlist& playlist, const Take& take)
{
    if (bytes.startsWith(kByteOrderMark))
        bytes = bytes.sliced(kByteOrderMark.size());
    const bool utf8 = isUtf8(bytes);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArrayView line = bytes.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty())
            continue;
        std::optional<QString> text;
        if (holdsControlCharacter(line))
            ++playlist.controlLines;
        else
            text = utf8 ? QString::fromUtf8(line) : fromCp1250(line.toByteArray());
        if (!take(text))
            return;
    }
}

// The name of an "#EXTINF:<length> <attributes>,<name>" line: all after the first comma outside quotation marks.
QString extinfName(const QString& line)
{
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == QLatin1Char('"'))
            quoted = !quoted;
        else if (line[i] == QLatin1Char(',') && !quoted)
            return line.sliced(i + 1).trimmed();
    }
    return {};
}

// Files to the entries, keeping the count of what was no address; false once there are too many.
bool addEntry(Playlist& playlist, PlaylistEntry entry)
{
    if (isNetworkAddress(entry.address))
        playlist.entries.push_back(std::move(entry));
    else
        ++playlist.notAddresses;
    return qsizetype(playlist.entries.size()) + playlist.notAddresses <= kMaxPlaylistEntries;
}

Result<Playlist> parseM3u(QByteArrayView bytes)
{
    Playlist playlist;
    QString name; // of the #EXTINF line just above, for the address that follows it
    bool tooMany = false;
    forEachLine(bytes, playlist, [&](const std::optional<QString>& line) {
        if (!line) {
            name.clear(); // a faulty line between a name and its address parts them
            return true;
        }
        if (line->startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            name = extinfName(*line);
            return true;
        }
        if (line->startsWith(QLatin1Char('#')))
            return true; // #EXTM3U and comments
        tooMany = !addEntry(playlist, {std::exchange(name, {}), *line});
        return !tooMany;
    });
    if (tooMany)
        return Failure{kTooManyEntries};
    return playlist;
}

// The number of a "File12" or "Title12" key, when `key` is `prefix` followed by digits.
std::optional<quint64> numberedKey(const QString& key, QLatin1String prefix)
{
    if (!key.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView digits = QStringView(key).sliced(prefix.size());
    const bool digitsOnly = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    bool inRange = false;
    const quint64 n = digits.toULongLong(&inRange);
    return digitsOnly && inRange ? std::optional(n) : std::nullopt;
}

Result<Playlist> parsePls(QByteArrayView bytes)
{
    Playlist playlist;
    std::map<quint64, PlaylistEntry> numbered; // files and titles may come in any order
    qsizetype files = 0;
    bool inPlaylist = false;
    bool tooMany = false;
    forEachLine(bytes, playlist, [&](const std::optional<QString>& line) {
        if (!line)
            return true;
        if (line->startsWith(QLatin1Char('['))) {
            inPlaylist = line->compare(QLatin1String("[playlist]"), Qt::CaseInsensitive) == 0;
            return true;
        }
        const qsizetype equals = line->indexOf(QLatin1Char('='));
        if (!inPlaylist || equals < 0)
            return true;
        const QString key = line->first(equals).trimmed();
        const QString value = line->sliced(equals + 1).trimmed();
        // The first of two keys of the same name counts, as in any INI file.
        if (const auto n = numberedKey(key, QLatin1String("File"))) {
            PlaylistEntry& entry = numbered[*n];
            if (entry.address.isEmpty()) {
                entry.address = value;
                tooMany = ++files > kMaxPlaylistEntries;
            }
        } else if (const auto n = numberedKey(key, QLatin1String("Title"))) {
            PlaylistEntry& entry = numbered[*n];
            if (entry.name.isEmpty())
                entry.name = value;
        }
        return !tooMany;
    });
    if (tooMany)
        return Failure{kTooManyEntries};
    for (auto& [n, entry] : numbered) {
        if (!entry.address.isEmpty())
            addEntry(playlist, std::move(entry)); // a title without its file is no entry
    }
    return playlist;
}

bool isPls(QByteArrayView bytes)
{
    bool pls = false;
    Playlist ignored;
    forEachLine(bytes, ignored, [&pls](const std::optional<QString>& line) {
        pls = line && line->compare(QLatin1String("[playlist]"), Qt::CaseInsensitive) == 0;
        return false; // the first line tells
    });
    return pls;
}

} // namespace

Result<Playlist> parsePlaylist(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return Failure{QStringLiteral("Soubor není seznam skladeb: obsahuje binární data.")};
    return isPls(bytes) ? parsePls(bytes) : parseM3u(bytes);
}

Result<Playlist> readPlaylist(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Failure{QStringLiteral("Soubor neexistuje.")};
    if (!info.isFile())
        return Failure{QStringLiteral("Není to soubor se seznamem skladeb.")};
    if (info.size() > kMaxPlaylistBytes)
        return Failure{kTooLarge};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("Soubor nelze přečíst.")};
    // The file may have grown since it was looked at: no more than the limit is read in any case.
    const QByteArray bytes = file.read(kMaxPlaylistBytes + 1);
    if (bytes.size() > kMaxPlaylistBytes)
        return Failure{kTooLarge};
    return parsePlaylist(bytes);
}

QByteArray m3uText(const std::vector<PlaylistEntry>& entries)
{
    QByteArray text("#EXTM3U\n");
    for (const PlaylistEntry& entry : entries)
        text.append("#EXTINF:-1,").append(entry.name.toUtf8()).append('\n').append(entry.address.toUtf8()).append('\n');
    return text;
}

} // namespace zelvio
