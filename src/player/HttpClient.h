#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace zelvio {

// One GET to the maker's web service, sent byte for byte as composed.
struct HttpRequest
{
    QByteArray host;             // "name" or "name:port" (port 80 when none)
    QByteArray target;           // path and query as sent; only blanks are already turned into "%20"
    QList<QByteArray> headers;   // whole header lines without line ends, in order; none added by the client
};

// How a GET ended.
enum class HttpOutcome {
    Answered,  // a status below 299: onSuccess has run
    NoAnswer,  // the server answered with another status (400 and above, or one that is no answer)
    Failed,    // no connection, no name, a broken or endless transfer, an answer over the size cap, a refused target
};

// A blocking GET with a success callback: the call returns only after the answer has been handled, while the Qt
// event loop keeps dispatching (timers, repaints). Redirects 300-302 are followed. The request goes out as HTTP/1.0.
class HttpClient
{
public:
    virtual ~HttpClient() = default;
    virtual HttpOutcome get(const HttpRequest& request,
                            const std::function<void(const QByteArray& body)>& onSuccess) = 0;
};

// The client the program uses, over libcurl.
[[nodiscard]] std::unique_ptr<HttpClient> createHttpClient();

} // namespace zelvio
