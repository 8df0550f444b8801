#include "player/CurlHttpClient.h"

#include "player/CurlLibrary.h"
#include "player/CurlMulti.h"

#include <QDeadlineTimer>
#include <QEventLoop>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>

namespace zelvio {
namespace {

using OnSuccess = std::function<void(const QByteArray& body)>;

bool answered(long status)
{
    return status < 299;
}

bool followed(long status)
{
    return status >= 300 && status <= 302;
}

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isHostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
           || c == '_' || c == ':' || c == '[' || c == ']';
}

// A name or address with an optional port: nothing ("@", "/", "?", "#", ...) that would make the URL name another
// host than the one written.
bool sendableHost(const QByteArray& host)
{
    return !host.isEmpty() && std::all_of(host.begin(), host.end(), isHostCharacter);
}

// A control byte could end the request line and add lines of its own; a blank would end the target early (the
// composer has turned the blanks into "%20").
bool sendableTarget(const QByteArray& target)
{
    return target.startsWith('/')
           && std::none_of(target.begin(), target.end(), [](char c) { return isControl(c) || c == ' '; });
}

// "Name: value", the name without blanks, no control byte anywhere.
bool sendableHeader(const QByteArray& line)
{
    const qsizetype colon = line.indexOf(':');
    return colon > 0 && !line.first(colon).contains(' ')
           && std::none_of(line.begin(), line.end(), isControl);
}

bool sendable(const HttpRequest& request)
{
    return sendableHost(request.host) && sendableTarget(request.target)
           && std::all_of(request.headers.begin(), request.headers.end(), sendableHeader);
}

bool hasName(const QByteArray& line, QByteArrayView name)
{
    return line.size() > name.size() && line.at(name.size()) == ':'
           && QByteArrayView(line).first(name.size()).compare(name, Qt::CaseInsensitive) == 0;
}

struct HeaderListFree
{
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->slistFreeAll(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;

// libcurl's list of the header lines. An empty value goes in libcurl's "Name;" form, since "Name:" would only
// remove libcurl's own header of that name. That is how its own "Accept: */*" is removed when no Accept is given.
std::optional<HeaderList> headerList(const CurlLibrary& curl, const QList<QByteArray>& lines)
{
    HeaderList list(nullptr, HeaderListFree{&curl});
    const auto append = [&list, &curl](const QByteArray& line) {
        curl_slist* longer = curl.slistAppend(list.get(), line.constData());
        if (!longer)
            return false; // the list so far is left as it was
        if (!list)
            list.reset(longer); // later lines go behind the same first item
        return true;
    };
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        const bool empty = line.sliced(colon + 1).trimmed().isEmpty();
        if (!append(empty ? line.first(colon) + ';' : line))
            return std::nullopt;
    }
    const bool accepts = std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return hasName(line, "Accept");
    });
    if (!accepts && !append("Accept:"))
        return std::nullopt;
    return list;
}

struct EasyFree
{
    const CurlLibrary* curl;
    void operator()(CURL* easy) const { curl->easyCleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyFree>;

// What one request of a get() brought back.
struct Reply
{
    long status = 0;
    QByteArray location; // the Location of a redirect, as written
    QByteArray body;     // only that of an answer
};

// Keeps the body of an answer up to the cap. Any other reply is cut off after its head: its body is of no use.
struct Receiver
{
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    QByteArray body;
    bool headOnly = false;

    static size_t write(char* data, size_t size, size_t count, void* self)
    {
        auto& receiver = *static_cast<Receiver*>(self);
        const auto bytes = static_cast<qsizetype>(size * count);
        long status = 0;
        receiver.curl->easyGetinfo(receiver.easy, CURLINFO_RESPONSE_CODE, &status);
        if (!answered(status))
            receiver.headOnly = true;
        if (receiver.headOnly || receiver.body.size() + bytes > CurlHttpClient::kMaxBody)
            return 0; // libcurl ends the transfer with CURLE_WRITE_ERROR
        receiver.body.append(data, bytes);
        return size * count;
    }
};

template <typename Value>
bool setOption(const CurlLibrary& curl, CURL* easy, CURLoption option, Value value)
{
    return curl.easySetopt(easy, option, value) == CURLE_OK;
}

// One request through a local event loop; nothing when it could not be made or did not end with a reply.
std::optional<Reply> fetch(const CurlLibrary& lib, const HttpRequest& request, qint64 timeLeftMs)
{
    const Easy easy(lib.easyInit(), EasyFree{&lib});
    const std::optional<HeaderList> headers = headerList(lib, request.headers);
    if (!easy || !headers)
        return std::nullopt;
    Receiver receiver;
    receiver.curl = &lib;
    receiver.easy = easy.get();
    // The URL only reaches the host: libcurl would encode the target or cut it at "#".
    const QByteArray url = "http://" + request.host + "/";
    CURL* curl = easy.get();
    const bool ready = setOption(lib, curl, CURLOPT_URL, url.constData())
                       && setOption(lib, curl, CURLOPT_REQUEST_TARGET, request.target.constData())
                       && setOption(lib, curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0))
                       && setOption(lib, curl, CURLOPT_HTTPHEADER, headers->get())
                       && setOption(lib, curl, CURLOPT_PROXY, "") // no proxy taken from the environment
                       && setOption(lib, curl, CURLOPT_PROTOCOLS_STR, "http")
                       && setOption(lib, curl, CURLOPT_TIMEOUT_MS, long(timeLeftMs))
                       && setOption(lib, curl, CURLOPT_NOSIGNAL, 1L)
                       && setOption(lib, curl, CURLOPT_WRITEFUNCTION, &Receiver::write)
                       && setOption(lib, curl, CURLOPT_WRITEDATA, &receiver);
    CurlMulti multi(&lib);
    QEventLoop loop;
    std::optional<int> result;
    if (!ready || !multi.add(curl, [&](int code) { result = code; loop.quit(); }))
        return std::nullopt;
    loop.exec();
    if (!result) { // the application left its event loops
        multi.remove(curl);
        return std::nullopt;
    }
    const auto code = static_cast<CURLcode>(*result);
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && receiver.headOnly))
        return std::nullopt;
    Reply reply;
    lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_header* location = nullptr;
    if (followed(reply.status) && lib.easyHeader(curl, "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK)
        reply.location = location->value;
    reply.body = std::move(receiver.body);
    return reply;
}

// Where a redirect leads: an http:// address (its host and target taken as written) or a path on the same host.
// A Host line names the new host.
std::optional<HttpRequest> redirected(const HttpRequest& request, const QByteArray& location)
{
    HttpRequest next = request;
    if (location.startsWith('/') && !location.startsWith("//")) {
        next.target = location;
        return next;
    }
    QByteArray address;
    if (location.startsWith("//"))
        address = location.sliced(2);
    else if (location.left(7).compare("http://", Qt::CaseInsensitive) == 0)
        address = location.sliced(7);
    else
        return std::nullopt;
    const auto hostEnd = std::find_if(address.begin(), address.end(),
                                      [](char c) { return c == '/' || c == '?' || c == '#'; });
    const qsizetype end = hostEnd - address.begin();
    next.host = address.first(end);
    next.target = address.sliced(end);
    if (!next.target.startsWith('/'))
        next.target.prepend('/');
    if (next.host != request.host) {
        for (QByteArray& line : next.headers) {
            if (hasName(line, "Host"))
                line = "Host: " + next.host;
        }
    }
    return next;
}

} // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds timeLimit, const char* libraryFile)
    : m_timeLimit(timeLimit)
    , m_libraryFile(libraryFile)
{
}

HttpOutcome CurlHttpClient::get(const HttpRequest& request, const OnSuccess& onSuccess)
{
    const QDeadlineTimer deadline(m_timeLimit);
    const CurlLoad curl = loadCurlLibrary(m_libraryFile);
    if (!curl.library)
        return HttpOutcome::Failed;
    std::set<std::pair<QByteArray, QByteArray>> visited; // host and target of every request made
    HttpRequest hop = request;
    for (int redirects = 0;; ++redirects) {
        const qint64 timeLeft = deadline.remainingTime();
        if (!sendable(hop) || timeLeft <= 0)
            return HttpOutcome::Failed;
        visited.emplace(hop.host, hop.target);
        const std::optional<Reply> reply = fetch(*curl.library, hop, timeLeft);
        if (!reply)
            return HttpOutcome::Failed;
        if (answered(reply->status)) {
            if (onSuccess)
                onSuccess(reply->body);
            return HttpOutcome::Answered;
        }
        if (!followed(reply->status))
            return HttpOutcome::NoAnswer;
        std::optional<HttpRequest> next = redirected(hop, reply->location);
        if (!next)
            return HttpOutcome::NoAnswer;
        if (redirects == kMaxRedirects || visited.count({next->host, next->target}))
            return HttpOutcome::Failed;
        hop = std::move(*next);
    }
}

std::unique_ptr<HttpClient> createHttpClient()
{
    return std::make_unique<CurlHttpClient>();
}

} // namespace zelvio
