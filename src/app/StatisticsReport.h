#pragma once

#include "common/MessageBoxes.h"
#include "common/Station.h"
#include "player/HttpClient.h"
#include "settings/StartupOptions.h"

#include <chrono>

namespace zelvio {

// The report of a station about to play, as the maker's service has always received it: the values go into the
// query as they are (their own "?", "&", "#" and Windows-1250 bytes included), only blanks become "%20".
[[nodiscard]] HttpRequest statisticsRequest(const Station& station, const QByteArray& host, const QByteArray& version);
// The service's answer says that a newer version exists: "1" right after the first "<body>", written in lower case.
[[nodiscard]] bool announcesNewVersion(const QByteArray& answer);
// The notice of a newer version on `host`.
[[nodiscard]] Message newVersionNotice(const QByteArray& host);

// Tells the maker's service which station is about to play; its answer may announce a newer version, which is
// shown once per run when the user wants such notices. Nothing of a failed report is shown.
class StatisticsReport
{
public:
    // `options` are read when an answer arrives, as the settings dialog may change them during the run. `pause`
    // follows every report that reached the service (tests make it zero).
    StatisticsReport(HttpClient& http, MessageBoxes& boxes, const StartupOptions& options,
                     std::chrono::milliseconds pause);

    // Returns once the answer has been handled and the pause is over. The client bounds the request's time, so a
    // service that never answers cannot hold the station's start for long.
    void send(const Station& station, const QByteArray& host);

private:
    void handleAnswer(const QByteArray& answer, const QByteArray& host);
    void pause() const;

    HttpClient& m_http;
    MessageBoxes& m_boxes;
    const StartupOptions& m_options;
    std::chrono::milliseconds m_pause;
    bool m_noticeShown = false;
};

} // namespace zelvio
