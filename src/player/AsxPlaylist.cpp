#include "player/AsxPlaylist.h"

#include "player/StreamText.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zelvio {
namespace {

// The text is decoded here (an XML encoding declaration is then ignored): metafiles are UTF-8 or a Czech code page
// whatever they declare.
QString escapeBareAmpersands(const QByteArray& document)
{
    static const QRegularExpression bare(QStringLiteral("&(?!(?:[A-Za-z]+|#[0-9]+|#x[0-9A-Fa-f]+);)"));
    return decodeStreamText(document).replace(bare, QStringLiteral("&amp;"));
}

bool isNamed(const QXmlStreamReader& xml, QLatin1String name)
{
    return xml.name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace

QString firstAsxReference(const QByteArray& document)
{
    QXmlStreamReader xml(escapeBareAmpersands(document));
    if (!xml.readNextStartElement() || !isNamed(xml, QLatin1String("asx")))
        return {};
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || !isNamed(xml, QLatin1String("ref")))
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name().compare(QLatin1String("href"), Qt::CaseInsensitive) == 0)
                return attribute.value().trimmed().toString();
        }
    }
    return {};
}

} // namespace zelvio
