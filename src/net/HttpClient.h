#pragma once

#include "common/Pending.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace zelvio {

// One GET to the maker's web service, sent byte for byte as composed.
struct HttpRequest
{
    QByteArray host;           // "name" or "name:port" (port 80 when none)
    QByteArray target;         // path and query as sent; only blanks are already turned into "%20"
    QList<QByteArray> headers; // whole header lines without line ends, in order; none added by the client
};

// How a GET ended.
enum class HttpOutcome {
    Answered, // a status below 299, with its body
    NoAnswer, // the server answered with another status (400 and above, or one that is no answer)
    Failed,   // no connection, no name, a broken or endless transfer, an answer over the size cap, a refused target
};

// GETs that run on the event loop of this thread. The request goes out as HTTP/1.0; redirects 300-302 are followed.
class HttpClient
{
public:
    // The body is that of an answer; empty for the other outcomes.
    using Done = std::function<void(HttpOutcome outcome, const QByteArray& body)>;

    virtual ~HttpClient() = default;
    // Starts the GET and returns at once. `done` runs once, later, from the event loop (never from within get()),
    // unless the returned Pending is destroyed first. The Pending must not outlive the client.
    [[nodiscard]] virtual std::unique_ptr<Pending> get(const HttpRequest& request, Done done) = 0;
};

// The client the program uses, over libcurl.
[[nodiscard]] std::unique_ptr<HttpClient> createHttpClient();

} // namespace zelvio
