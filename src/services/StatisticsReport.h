#pragma once

#include "common/MessageBoxes.h"
#include "common/Station.h"
#include "net/HttpClient.h"
#include "settings/StartupOptions.h"

#include <memory>

namespace zelvio {

// The report of a station about to play, in the form the maker's service reads: the values go into the
// query as they are (their own "?", "&", "#" and Windows-1250 bytes included), only blanks become "%20".
[[nodiscard]] HttpRequest statisticsRequest(const Station& station, const QByteArray& host, const QByteArray& version);
// The service's answer says that a newer version exists: "1" right after the first "<body>", written in lower case.
[[nodiscard]] bool announcesNewVersion(const QByteArray& answer);
// The notice of a newer version on `host`.
[[nodiscard]] Message newVersionNotice(const QByteArray& host);

// Tells the maker's service which station starts to play; its answer may announce a newer version, which is
// shown once per run when the user wants such notices. Nothing of a failed report is shown. The station plays at
// once: the service needs only the request, and nothing the user does waits for its answer.
class StatisticsReport
{
public:
    // `options` are read when an answer arrives, as the settings dialog may change them during the run.
    StatisticsReport(HttpClient& http, MessageBoxes& boxes, const StartupOptions& options);

    // Sends the report and returns at once. A report still waiting for its answer is dropped: only the latest
    // start is waited for, so quick changes of station never pile up connections to a slow service.
    void send(const Station& station, const QByteArray& host);
    // Drops a report still waiting for its answer.
    void cancel();

private:
    void handleAnswer(const QByteArray& answer, const QByteArray& host);

    HttpClient& m_http;
    MessageBoxes& m_boxes;
    const StartupOptions& m_options;
    std::unique_ptr<Pending> m_pending;
    bool m_noticeShown = false;
};

} // namespace zelvio
