#pragma once

#include "common/Pending.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace zelvio {

// One GET to a web service, sent byte for byte as composed.
struct HttpRequest
{
    QByteArray host;           // "name" or "name:port" (port 80 when none, 443 when secure)
    QByteArray target;         // path and query as sent; only blanks are already turned into "%20"
    QList<QByteArray> headers; // whole header lines without line ends, in order; none added by the client
    bool secure = false;       // over TLS, the server's certificate and name checked against the system's CAs
};

// How a GET ended.
enum class HttpOutcome {
    Answered, // a status below 299, with its body
    NoAnswer, // the server answered with another status (400 and above, or one that is no answer)
    Failed,   // no connection, no name, a broken or endless transfer, an answer over the size cap, a refused target
};

// Why a GET brought no answer, for a message that tells which.
enum class HttpFailure {
    None,             // it was answered
    Status,           // the server answered with a status that is no answer
    Unreachable,      // no name, no connection, a broken transfer, a request that cannot go out
    Untrusted,        // a secure server whose certificate or name did not check out
    TimedOut,         // the time limit passed
    TooLarge,         // the answer is over the size cap
    TooManyRedirects, // more redirects than are followed, or one back to a request made before
};

struct HttpDetail
{
    HttpFailure failure = HttpFailure::None;
    int status = 0; // the status of the last reply; 0 when none came
};

// GETs that run on the event loop of this thread. The request goes out as HTTP/1.0; redirects 300-302 are followed,
// from a secure request only to secure ones.
class HttpClient
{
public:
    // The body is that of an answer; empty for the other outcomes.
    using Done = std::function<void(HttpOutcome outcome, const QByteArray& body, const HttpDetail& detail)>;

    virtual ~HttpClient() = default;
    // Starts the GET and returns at once. `done` runs once, later, from the event loop (never from within get()),
    // unless the returned Pending is destroyed first. The Pending must not outlive the client.
    [[nodiscard]] virtual std::unique_ptr<Pending> get(const HttpRequest& request, Done done) = 0;
};

// The client the program uses, over libcurl.
[[nodiscard]] std::unique_ptr<HttpClient> createHttpClient();

} // namespace zelvio
