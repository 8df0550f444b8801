/*
 * Runs one HTTP fetch at a time through libcurl and ends it with either the body or a StreamFault.
 * start() sets up an easy handle and gives it to m_multi, collect() gathers the bytes in m_body,
 * and finish() turns the result into an outcome for deliver(). A fetch that cannot begin reaches
 * deliver() through a zero-interval timer instead, so the caller hears of it in the same way.
 */
#include "player/HttpFetch.h"

#include "net/CurlLibrary.h"
#include "player/Logging.h"

namespace zelvio {
namespace {

constexpr qsizetype kMaxBody = 64 * 1024; // a metafile names a few addresses; anything bigger is no playlist

StreamFault faultOf(CURLcode code)
{
    using Kind = StreamFault::Kind;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT: return {Kind::Unreachable};
    case CURLE_OPERATION_TIMEDOUT: return {Kind::NoAnswer};
    case CURLE_PEER_FAILED_VERIFICATION: return {Kind::Certificate};
    case CURLE_SSL_CONNECT_ERROR: return {Kind::Tls};
    case CURLE_WRITE_ERROR: return {Kind::BadPlaylist};
    default: return {Kind::Other};
    }
}

size_t collect(char* data, size_t size, size_t count, void* body)
{
    auto& received = *static_cast<QByteArray*>(body);
    const auto bytes = static_cast<qsizetype>(size * count);
    // A body of exactly 65536 bytes still passes; a chunk that would go beyond that is refused
    // whole, and faultOf() turns the resulting error into BadPlaylist.
    if (received.size() + bytes > kMaxBody)
        return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
    received.append(data, bytes);
    return size * count;
}

} // namespace

// m_multi is built from m_curl, so m_curl must stay declared before it. When the library does not
// load, m_curl is null and start() takes the timer path.
HttpFetch::HttpFetch(QByteArray userAgent, const char* libraryFile)
    : m_userAgent(std::move(userAgent))
    , m_curl(loadCurlLibrary(libraryFile).valueOr(nullptr))
    , m_multi(m_curl)
{
    m_startFailed.setSingleShot(true);
    m_startFailed.setInterval(0);
    m_startFailed.callOnTimeout([this] { deliver(StreamFault{}); });
}

HttpFetch::~HttpFetch()
{
    cancel();
}

void HttpFetch::start(const QString& url, Done done)
{
    cancel();
    m_done = std::move(done);
    m_easy = m_curl ? m_curl->easyInit() : nullptr;
    if (!m_easy) {
        qCWarning(lcPlayer, "libcurl could not start a transfer");
        return m_startFailed.start();
    }
    const QByteArray address = url.toUtf8();
    m_curl->easySetopt(m_easy, CURLOPT_URL, address.constData()); // libcurl copies option strings
    m_curl->easySetopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    m_curl->easySetopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    m_curl->easySetopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
    m_curl->easySetopt(m_easy, CURLOPT_MAXREDIRS, 5L);
    m_curl->easySetopt(m_easy, CURLOPT_CONNECTTIMEOUT, 10L);
    // These 15 s span the whole transfer, the connection phase with its own 10 s limit included.
    m_curl->easySetopt(m_easy, CURLOPT_TIMEOUT, 15L);
    m_curl->easySetopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    m_curl->easySetopt(m_easy, CURLOPT_USERAGENT, m_userAgent.constData());
    m_curl->easySetopt(m_easy, CURLOPT_WRITEFUNCTION, &collect);
    m_curl->easySetopt(m_easy, CURLOPT_WRITEDATA, &m_body);
    if (!m_multi.add(m_easy, [this](int result) { finish(result); })) {
        qCWarning(lcPlayer, "libcurl could not start a transfer");
        m_startFailed.start();
    }
}

void HttpFetch::cancel()
{
    m_startFailed.stop();
    // The handle must leave the multi before it is cleaned up, as libcurl requires.
    if (m_easy) {
        m_multi.remove(m_easy);
        m_curl->easyCleanup(m_easy);
        m_easy = nullptr;
    }
    m_body.clear();
    m_done = nullptr;
}

void HttpFetch::finish(int result)
{
    const auto code = static_cast<CURLcode>(result);
    long status = 0;
    // Redirects have been followed by now, so this is the status of the last response.
    m_curl->easyGetinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    if (code != CURLE_OK)
        deliver(faultOf(code));
    else if (status >= 400)
        deliver(httpStatusFault(static_cast<int>(status)));
    else
        deliver(m_body);
}

void HttpFetch::deliver(const Fetched& fetched)
{
    // done may start another fetch: it is called only after this one is cleared away.
    const Done done = std::move(m_done);
    cancel();
    done(fetched);
}

} // namespace zelvio
