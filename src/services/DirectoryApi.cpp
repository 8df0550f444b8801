#include "services/DirectoryApi.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <optional>

namespace zelvio {
namespace {

constexpr qsizetype kMaxName = 200;
constexpr qsizetype kMaxTags = 300;
constexpr qsizetype kMaxCodec = 20;
constexpr qsizetype kMaxUrl = 2000;
constexpr qsizetype kMaxUuid = 64;
constexpr qsizetype kMaxHostName = 253;

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// At most `length` UTF-16 units, never half a surrogate pair.
QString bounded(QString text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    text.truncate(text.at(length - 1).isHighSurrogate() ? length - 1 : length);
    return text;
}

// A string field as one line of plain text: control characters become blanks, runs of blanks one blank. Any other
// type reads as empty.
QString cleanText(const QJsonValue& value, qsizetype length)
{
    QString text = value.toString();
    std::replace_if(text.begin(), text.end(), isControl, QChar(u' '));
    return bounded(text.simplified(), length);
}

// An http or https address with a host, written as is; nothing when it holds a control character or a blank (the
// address must reach the player as the directory wrote it, or not at all).
std::optional<QString> webAddress(const QJsonValue& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty() || text.size() > kMaxUrl
        || std::any_of(text.begin(), text.end(), [](QChar c) { return isControl(c) || c.isSpace(); }))
        return std::nullopt;
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    return text;
}

bool isUuidCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u'-';
}

bool isUuid(const QString& text)
{
    return !text.isEmpty() && text.size() <= kMaxUuid && std::all_of(text.begin(), text.end(), isUuidCharacter);
}

// A whole number in [0, limit]; 0 for anything else.
int count(const QJsonValue& value, int limit)
{
    const double number = value.toDouble(0);
    return number >= 0 && number <= limit ? int(number) : 0;
}

QString countryCode(const QJsonValue& value)
{
    const QString code = value.toString().toUpper();
    const bool letters =
        code.size() == 2 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    return letters ? code : QString();
}

// Broken unless the check said so; the directory writes 1 or 0, older servers true or false.
bool checkedOk(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    return !value.isDouble() || value.toDouble() != 0;
}

std::optional<DirectoryStation> stationOf(const QJsonObject& entry)
{
    const QString uuid = entry.value(u"stationuuid").toString();
    if (!isUuid(uuid))
        return std::nullopt;
    // The address after the directory followed the redirects and playlists it could; the one listed otherwise.
    std::optional<QString> url = webAddress(entry.value(u"url_resolved"));
    if (!url)
        url = webAddress(entry.value(u"url"));
    if (!url)
        return std::nullopt;
    DirectoryStation station;
    station.uuid = uuid.toLower();
    station.name = cleanText(entry.value(u"name"), kMaxName);
    station.url = *url;
    station.homepage = webAddress(entry.value(u"homepage")).value_or(QString());
    station.tags = cleanText(entry.value(u"tags"), kMaxTags);
    station.countryCode = countryCode(entry.value(u"countrycode"));
    station.codec = cleanText(entry.value(u"codec"), kMaxCodec);
    station.bitrate = count(entry.value(u"bitrate"), 100'000);
    station.clickCount = count(entry.value(u"clickcount"), std::numeric_limits<int>::max());
    station.lastCheckOk = checkedOk(entry.value(u"lastcheckok"));
    return station;
}

// The answer as JSON; bytes that are no UTF-8 become U+FFFD first, since Qt's parser refuses the whole text for them.
std::optional<QJsonArray> jsonArray(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QString::fromUtf8(json).toUtf8());
    if (!document.isArray())
        return std::nullopt;
    return document.array();
}

bool isHostName(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxHostName && !name.startsWith(u'.') && !name.startsWith(u'-')
        && std::all_of(name.begin(), name.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.'
                   || c == u'-';
           });
}

} // namespace

QByteArray directorySearchTarget(const DirectoryQuery& query)
{
    const std::pair<const char*, QString> fields[] = {
        {"name", query.name.trimmed()},
        {"countrycode", query.countryCode.trimmed()},
        {"tag", query.tag.trimmed()},
        {"codec", query.codec.trimmed()},
        {"order", QStringLiteral("clickcount")},
        {"reverse", QStringLiteral("true")},
        {"hidebroken", query.includeBroken ? QStringLiteral("false") : QStringLiteral("true")},
        {"limit", QString::number(kDirectoryPageSize)},
        {"offset", QString::number(std::max(query.offset, 0))},
    };
    QByteArrayList pairs;
    for (const auto& [key, value] : fields) {
        if (!value.isEmpty())
            pairs.append(key + QByteArray("=") + QUrl::toPercentEncoding(value));
    }
    return "/json/stations/search?" + pairs.join('&');
}

std::optional<QByteArray> directoryClickTarget(const QString& uuid)
{
    if (!isUuid(uuid))
        return std::nullopt;
    return "/json/url/" + uuid.toLatin1();
}

Result<DirectoryPage> parseDirectoryPage(const QByteArray& json)
{
    const std::optional<QJsonArray> entries = jsonArray(json);
    if (!entries)
        return unreadableDirectoryAnswer();
    DirectoryPage page;
    for (const QJsonValue& entry : *entries) {
        if (std::optional<DirectoryStation> station = stationOf(entry.toObject()))
            page.stations.push_back(std::move(*station));
    }
    // Counted before the unusable entries were left out: the page was full, so the next may hold more.
    page.more = entries->size() >= kDirectoryPageSize;
    return page;
}

QList<QByteArray> parseDirectoryServers(const QByteArray& json)
{
    QList<QByteArray> names;
    for (const QJsonValue& entry : jsonArray(json).value_or(QJsonArray())) {
        const QString name = entry.toObject().value(u"name").toString();
        if (isHostName(name) && !names.contains(name.toLatin1()))
            names.append(name.toLatin1());
    }
    return names;
}

Failure unreadableDirectoryAnswer()
{
    return {QStringLiteral("Odpověď adresáře rádií nelze přečíst")};
}

} // namespace zelvio
