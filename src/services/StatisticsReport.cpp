/*
 * Reports a starting station to a server and turns a positive answer into a message box. send()
 * builds the request, hands it to the HTTP client and keeps the handle in m_pending. The callback
 * clears that handle and passes only an answered request on to handleAnswer(), which checks the
 * user's option, the once-per-run flag and the answer before it notifies.
 */
#include "services/StatisticsReport.h"

#include "common/Cp1250.h"
#include "common/FileVersion.h"

#include <QCoreApplication>

namespace zelvio {

HttpRequest statisticsRequest(const Station& station, const QByteArray& host, const QByteArray& version)
{
    QByteArray target = "/service/radio_stat.asp?RStation=" + station.name + "&RQuality=" + station.quality
        + "&RLink=" + station.url + "&RVersion=" + version;
    // Runs over the joined target, so a blank in any of the values is covered: "Radio One" becomes
    // "Radio%20One".
    target.replace(' ', "%20");
    return {host,
            target,
            {"Host: " + host, "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff",
             "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript",
             "From: Kantovar/Ostrel-version-1.0", "Content-type: application/x-www-form-urlencoded"}};
}

bool announcesNewVersion(const QByteArray& answer)
{
    static constexpr QByteArrayView kMarker = "<body>";
    const qsizetype at = answer.indexOf(kMarker);
    // mid() gives an empty array when the marker ends the answer, which counts as no. Only the
    // very next byte matters: "<body>1" and "<body>10" match, "<body> 1" does not.
    return at >= 0 && answer.mid(at + kMarker.size(), 1) == "1";
}

Message newVersionNotice(const QByteArray& host)
{
    return infoMessage(QStringLiteral("Na serveru ") + fromCp1250(host)
                       + QStringLiteral(" je k dispozici novější verze\n"
                                        "programu Zelvio.\n\n"
                                        "Pokud nechcete informovat o nových verzích programu, stačí\n"
                                        "odtrhnout položku 'Oznamovat vydání novější verze programu Zelvio'\n"
                                        "v nastavení na záložce 'Ostatní nastavení'.\n"));
}

StatisticsReport::StatisticsReport(HttpClient& http, MessageBoxes& boxes, const StartupOptions& options)
    : m_http(http)
    , m_boxes(boxes)
    , m_options(options)
{
}

void StatisticsReport::send(const Station& station, const QByteArray& host)
{
    const QByteArray version = fileVersionText(QCoreApplication::applicationFilePath()).toLatin1();
    // Assigning the new handle destroys the previous one. The callback holds its own copy of host,
    // as the caller's reference need not last until the answer.
    m_pending = m_http.get(statisticsRequest(station, host, version),
                           [this, host](HttpOutcome outcome, const QByteArray& answer, const HttpDetail&) {
                               m_pending.reset();
                               if (outcome == HttpOutcome::Answered)
                                   handleAnswer(answer, host);
                           });
}

void StatisticsReport::cancel()
{
    m_pending.reset();
}

void StatisticsReport::handleAnswer(const QByteArray& answer, const QByteArray& host)
{
    if (!m_options.checkNewVersion || m_noticeShown || !announcesNewVersion(answer))
        return;
    // Set before notify(), so an answer handled while that call still runs shows no second notice.
    m_noticeShown = true;
    m_boxes.notify(newVersionNotice(host));
}

} // namespace zelvio
