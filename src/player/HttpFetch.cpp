#include "player/HttpFetch.h"

namespace zelvio {
namespace {

constexpr qsizetype kMaxBody = 64 * 1024; // a metafile names a few addresses; anything bigger is no playlist

StreamFault faultOf(CURLcode code)
{
    using Kind = StreamFault::Kind;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return {Kind::Unreachable};
    case CURLE_OPERATION_TIMEDOUT:
        return {Kind::NoAnswer};
    case CURLE_PEER_FAILED_VERIFICATION:
        return {Kind::Certificate};
    case CURLE_SSL_CONNECT_ERROR:
        return {Kind::Tls};
    case CURLE_WRITE_ERROR:
        return {Kind::BadPlaylist};
    default:
        return {Kind::Other};
    }
}

} // namespace

HttpFetch::HttpFetch(QByteArray userAgent)
    : m_userAgent(std::move(userAgent))
    , m_multi(curl_multi_init())
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, &HttpFetch::poll);
}

HttpFetch::~HttpFetch()
{
    cancel();
    curl_multi_cleanup(m_multi);
}

void HttpFetch::start(const QString& url, Done done)
{
    cancel();
    m_easy = curl_easy_init();
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(m_easy, CURLOPT_URL, address.constData()); // libcurl copies option strings
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(m_easy, CURLOPT_TIMEOUT, 15L);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, m_userAgent.constData());
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &HttpFetch::collect);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(m_multi, m_easy);
    m_done = std::move(done);
    m_timer.start();
}

void HttpFetch::cancel()
{
    m_timer.stop();
    if (m_easy) {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        m_easy = nullptr;
    }
    m_body.clear();
    m_done = nullptr;
}

size_t HttpFetch::collect(char* data, size_t size, size_t count, void* self)
{
    auto* fetch = static_cast<HttpFetch*>(self);
    const auto bytes = static_cast<qsizetype>(size * count);
    if (fetch->m_body.size() + bytes > kMaxBody)
        return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
    fetch->m_body.append(data, bytes);
    return size * count;
}

void HttpFetch::poll()
{
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy) {
            finish(message->data.result);
            return;
        }
    }
}

void HttpFetch::finish(CURLcode code)
{
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    Result result;
    if (code != CURLE_OK)
        result.fault = faultOf(code);
    else if (status >= 400)
        result.fault = httpStatusFault(static_cast<int>(status));
    else
        result.body = m_body;
    // The callback may start another fetch: hand it over only after this one is cleared away.
    Done done = std::move(m_done);
    cancel();
    done(result);
}

} // namespace zelvio
