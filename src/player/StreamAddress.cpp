/*
 * Vets and takes apart stream addresses as text, without opening them; each function trims its
 * input itself.
 */
#include "player/StreamAddress.h"

#include <QStringList>
#include <QUrl>

namespace zelvio {

std::optional<QString> networkStreamAddress(const QString& address)
{
    static const QStringList allowed = {"http", "https", "mms", "mmsh", "mmst", "rtsp", "rtmp"};
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed);
    const qsizetype schemeEnd = trimmed.indexOf(QLatin1String("://"));
    if (!url.isValid() || url.host().isEmpty() || schemeEnd <= 0 || !allowed.contains(url.scheme()))
        return std::nullopt;
    // QUrl gives the scheme in lower case; FFmpeg looks its protocols up by exact name.
    return url.scheme() + trimmed.mid(schemeEnd);
}

bool isAsxAddress(const QString& address)
{
    // The path leaves out the query: "/a.asx?x=1" matches, "/play?f=a.asx" does not.
    const QString path = QUrl(address.trimmed()).path();
    return path.endsWith(QLatin1String(".asx"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".wax"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".wvx"), Qt::CaseInsensitive);
}

QString lastPathPart(const QString& address)
{
    const QUrl url(address.trimmed());
    // Skipping empty parts makes "/radio/live/" give "live"; decoding comes before the split, so
    // an encoded slash splits too.
    const QStringList parts = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? url.host() : parts.last();
}

} // namespace zelvio
