#pragma once

#include "common/UpdatePageView.h"
#include "player/HttpClient.h"

#include <QString>

namespace zelvio {

// Brings the station catalogue up to date from the maker's update service: one request, the update text kept as
// rwebupdate.ini while it is merged, and the merge, each step shown on the update page.
class CatalogueUpdate
{
public:
    // `serviceHost`: "name" or "name:port" of the service.
    CatalogueUpdate(HttpClient& http, QByteArray serviceHost, QString programDir);

    // Runs one update on `page`; it returns when the answer has been merged or the update has failed. A failure
    // shows no message: the page keeps the texts of the step at which it stopped, and no totals.
    void run(UpdatePageView& page);

private:
    void merge(const QByteArray& body, UpdatePageView& page);

    HttpClient& m_http;
    QByteArray m_serviceHost;
    QString m_programDir;
};

} // namespace zelvio
