#pragma once

#include "net/HttpClient.h"
#include "services/DirectorySearch.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace zelvio {

// The Community Radio Browser over HTTPS. Without a host of its own it asks all.api.radio-browser.info for the
// servers, keeps that list for the run and stays with one server picked at random until it fails; then the search
// goes to another.
class DirectoryClient final : public DirectorySearch
{
public:
    // An index below `count`, picked at random.
    using PickServer = std::function<qsizetype(qsizetype count)>;

    static constexpr char kServerListHost[] = "all.api.radio-browser.info";
    static constexpr int kServersPerSearch = 3; // each may take the whole time limit

    // `directoryHost`: "name" or "name:port" to search on alone; empty to use the list of servers. Plain HTTP only
    // for 127.0.0.1, where tests run their own directory.
    DirectoryClient(HttpClient& http, QByteArray directoryHost, PickServer pick);
    ~DirectoryClient() override;

    void search(const DirectoryQuery& query, Answer answer) override;
    void cancel() override;
    void countClick(const QString& uuid) override;

private:
    [[nodiscard]] HttpRequest request(const QByteArray& host, QByteArray target) const;
    void askForServers();
    void searchOnAServer();
    void searchOn(const QByteArray& host);
    void searched(HttpOutcome outcome, const QByteArray& body, const HttpDetail& detail);
    void finish(const Result<DirectoryPage>& page);

    HttpClient& m_http;
    const QByteArray m_fixedHost;
    PickServer m_pick;
    QList<QByteArray> m_servers; // from the list, less those that failed
    QByteArray m_host;           // the server searched on; empty until one is picked
    DirectoryQuery m_query;
    Answer m_answer;                   // of the search on its way; empty when none is
    int m_tries = 0;                   // servers asked for this search
    std::unique_ptr<Pending> m_search; // the GET of the search, or of the list of servers it waits for
    std::unique_ptr<Pending> m_click;
};

// The directory the program searches: `directoryHost` as the settings file names it, or empty for the public one.
[[nodiscard]] std::unique_ptr<DirectorySearch> createDirectorySearch(HttpClient& http, QByteArray directoryHost);

// The one line the dialog shows for a GET to the directory that brought no answer.
[[nodiscard]] Failure directoryFailure(const HttpDetail& detail);

} // namespace zelvio
