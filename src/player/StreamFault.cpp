/*
 * Turns HTTP statuses and FFmpeg log lines into faults, and faults into the text the user reads. A
 * log line is tested from the most specific sign to the vaguest, and the first match decides.
 */
#include "player/StreamFault.h"

#include <QRegularExpression>

namespace zelvio {

StreamFault httpStatusFault(int status)
{
    const bool gone = status == 404 || status == 410;
    return {gone ? StreamFault::Kind::NotFound : StreamFault::Kind::HttpStatus, status};
}

std::optional<StreamFault> faultFromLogLine(const QByteArray& line)
{
    using Kind = StreamFault::Kind;
    // Every line with this prefix counts as a fault, so a TLS line that says "timed out" gives
    // Tls, not NoAnswer.
    if (line.startsWith("tls:")) {
        const QByteArray lower = line.toLower();
        // "verif" catches both "verify" and "verification", in either case as the line was
        // lowered.
        return StreamFault{lower.contains("certificate") || lower.contains("verif") ? Kind::Certificate : Kind::Tls};
    }
    static const QRegularExpression httpError(QStringLiteral("HTTP error (\\d{3})"));
    // Latin-1 maps each byte to one character, so odd bytes in the line cannot spoil the match.
    // "HTTP error 404" gives NotFound, "HTTP error 503" HttpStatus, both with the number kept.
    const QRegularExpressionMatch match = httpError.match(QString::fromLatin1(line));
    if (match.hasMatch())
        return httpStatusFault(match.captured(1).toInt());
    // Unlike the TLS test, these match FFmpeg's exact case.
    for (const char* unreachable :
         {"Connection refused", "Failed to resolve hostname", "Network is unreachable", "No route to host"}) {
        if (line.contains(unreachable))
            return StreamFault{Kind::Unreachable};
    }
    if (line.contains("timed out"))
        return StreamFault{Kind::NoAnswer};
    return std::nullopt;
}

QString faultText(const StreamFault& fault)
{
    using Kind = StreamFault::Kind;
    switch (fault.kind) {
    case Kind::Unreachable: return QStringLiteral("Chyba: server je nedostupný");
    case Kind::NoAnswer: return QStringLiteral("Chyba: server neodpovídá");
    case Kind::NotFound: return QStringLiteral("Chyba: stream nenalezen (HTTP %1)").arg(fault.httpStatus);
    case Kind::HttpStatus: return QStringLiteral("Chyba: server stream odmítl (HTTP %1)").arg(fault.httpStatus);
    case Kind::NotAudio: return QStringLiteral("Chyba: na adrese není zvukový stream");
    case Kind::NoAudioDevice: return QStringLiteral("Chyba: zvukové zařízení nelze otevřít");
    case Kind::Certificate: return QStringLiteral("Chyba: certifikát serveru není platný");
    case Kind::Tls: return QStringLiteral("Chyba: zabezpečené spojení selhalo");
    case Kind::BadPlaylist: return QStringLiteral("Chyba: seznam stanice neobsahuje použitelnou adresu");
    // Without a default label, compilers can warn when a new kind has no text here.
    case Kind::Other: break;
    }
    return QStringLiteral("Chyba: stream nelze přehrát");
}

} // namespace zelvio
