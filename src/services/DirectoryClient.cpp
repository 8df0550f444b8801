/*
 * Searches the radio directory with one GET at a time: for the list of servers when none is known,
 * then for the page of results. searchOn() sends the query, and searched() either passes the page
 * to finish() or drops the failed server and tries another. m_search holds whichever GET is on its
 * way, and finish() takes m_answer out, so a search is answered at most once. Clicks travel
 * separately in m_click and leave the search alone.
 */
#include "services/DirectoryClient.h"

#include "services/DirectoryApi.h"

#include "Version.h"

#include <QRandomGenerator>

#include <utility>

namespace zelvio {
namespace {

bool isTestHost(const QByteArray& host)
{
    return host == "127.0.0.1" || host.startsWith("127.0.0.1:");
}

// A client error is the request's fault: another server would refuse it too.
bool anotherServerMayAnswer(const HttpDetail& detail)
{
    // A 404 ends the search, while a 503 or a timeout lets it go on to another server.
    return detail.failure != HttpFailure::Status || detail.status < 400 || detail.status >= 500;
}

} // namespace

DirectoryClient::DirectoryClient(HttpClient& http, QByteArray directoryHost, PickServer pick)
    : m_http(http)
    , m_fixedHost(std::move(directoryHost))
    , m_pick(std::move(pick))
{
}

DirectoryClient::~DirectoryClient() = default;

void DirectoryClient::search(const DirectoryQuery& query, Answer answer)
{
    // The old GET must go before the query and the answer are replaced, or its late result would
    // reach the new caller.
    cancel();
    m_query = query;
    m_answer = std::move(answer);
    m_tries = 0;
    if (!m_fixedHost.isEmpty())
        return searchOn(m_fixedHost);
    if (!m_host.isEmpty())
        return searchOn(m_host);
    // Empty before the first list has come and again once every listed server has failed; the list
    // is then fetched anew.
    if (m_servers.isEmpty())
        return askForServers();
    searchOnAServer();
}

void DirectoryClient::cancel()
{
    // The chosen server and the list stay, so the next search carries on with them.
    m_search.reset();
    m_answer = nullptr;
}

void DirectoryClient::countClick(const QString& uuid)
{
    const std::optional<QByteArray> target = directoryClickTarget(uuid);
    const QByteArray host = m_fixedHost.isEmpty() ? m_host : m_fixedHost;
    // Without a fixed host there is no server until a search has picked one, nor after that one
    // failed; the click is then dropped.
    if (!target || host.isEmpty())
        return;
    // The answer tells nothing of use. A click while the last one is on its way drops that one.
    m_click = m_http.get(request(host, *target),
                         [this](HttpOutcome, const QByteArray&, const HttpDetail&) { m_click.reset(); });
}

HttpRequest DirectoryClient::request(const QByteArray& host, QByteArray target) const
{
    const QList<QByteArray> headers{"User-Agent: Zelvio/" ZELVIO_VERSION, "Accept: application/json"};
    // The last field is false only for the test host, the one case of plain HTTP.
    return {host, std::move(target), headers, !isTestHost(host)};
}

void DirectoryClient::askForServers()
{
    // Kept in m_search like the query itself, so cancel() also stops a search still waiting for
    // the list. This GET does not count towards m_tries.
    m_search = m_http.get(request(kServerListHost, "/json/servers"),
                          [this](HttpOutcome outcome, const QByteArray& body, const HttpDetail& detail) {
                              m_search.reset();
                              if (outcome != HttpOutcome::Answered)
                                  return finish(directoryFailure(detail));
                              m_servers = parseDirectoryServers(body);
                              if (m_servers.isEmpty())
                                  return finish(Failure{QStringLiteral("Adresář rádií nenabízí žádný server")});
                              searchOnAServer();
                          });
}

void DirectoryClient::searchOnAServer()
{
    // The list must not be empty here, which each caller checks first. The clamp keeps any picked
    // index inside it: with three servers, 7 becomes 2 and -1 becomes 0.
    m_host = m_servers.at(std::clamp<qsizetype>(m_pick(m_servers.size()), 0, m_servers.size() - 1));
    searchOn(m_host);
}

void DirectoryClient::searchOn(const QByteArray& host)
{
    ++m_tries;
    m_search = m_http.get(request(host, directorySearchTarget(m_query)),
                          [this](HttpOutcome outcome, const QByteArray& body, const HttpDetail& detail) {
                              m_search.reset();
                              searched(outcome, body, detail);
                          });
}

void DirectoryClient::searched(HttpOutcome outcome, const QByteArray& body, const HttpDetail& detail)
{
    // An answer ends the search even if it cannot be parsed: the caller gets that failure and the
    // server is kept.
    if (outcome == HttpOutcome::Answered)
        return finish(parseDirectoryPage(body));
    if (m_fixedHost.isEmpty()) {
        // The failed server leaves the list for later searches too, whatever the failure was. A
        // fixed host skips all this and gets one try.
        m_servers.removeAll(m_host);
        m_host.clear();
        // With a limit of three, failures one and two may move on; the third is reported, with the
        // detail of the last server asked.
        if (anotherServerMayAnswer(detail) && m_tries < kServersPerSearch && !m_servers.isEmpty())
            return searchOnAServer();
    }
    finish(directoryFailure(detail));
}

void DirectoryClient::finish(const Result<DirectoryPage>& page)
{
    // Emptied before the call, because the callback may start a new search, whose own m_answer
    // must not be wiped afterwards.
    const Answer answer = std::exchange(m_answer, nullptr);
    if (answer)
        answer(page);
}

std::unique_ptr<DirectorySearch> createDirectorySearch(HttpClient& http, QByteArray directoryHost)
{
    return std::make_unique<DirectoryClient>(http, std::move(directoryHost), [](qsizetype count) {
        // The upper bound is exclusive, so a count of 5 gives 0 to 4.
        return qsizetype(QRandomGenerator::global()->bounded(qint64(count)));
    });
}

Failure directoryFailure(const HttpDetail& detail)
{
    switch (detail.failure) {
    case HttpFailure::Status: return {QStringLiteral("Adresář rádií neodpovídá (chyba serveru %1)").arg(detail.status)};
    case HttpFailure::TimedOut: return {QStringLiteral("Adresář rádií neodpověděl včas")};
    case HttpFailure::TooLarge: return {QStringLiteral("Odpověď adresáře rádií je příliš velká")};
    case HttpFailure::TooManyRedirects: return {QStringLiteral("Adresář rádií přesměrovává stále dokola")};
    case HttpFailure::Untrusted: return {QStringLiteral("Adresář rádií se neprokázal platným certifikátem")};
    case HttpFailure::None:
    // Kinds without a wording of their own leave the switch for the general line below.
    case HttpFailure::Unreachable: break;
    }
    return {QStringLiteral("Adresář rádií je nedostupný")};
}

} // namespace zelvio
