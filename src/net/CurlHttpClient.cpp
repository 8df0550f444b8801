#include "net/CurlHttpClient.h"

#include "net/CurlLibrary.h"
#include "net/CurlMulti.h"

#include <QDeadlineTimer>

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
    return colon > 0 && !line.first(colon).contains(' ') && std::none_of(line.begin(), line.end(), isControl);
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
    const bool accepts =
        std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) { return hasName(line, "Accept"); });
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

bool startsWithScheme(const QByteArray& location, QByteArrayView scheme)
{
    return QByteArrayView(location).first(std::min(location.size(), scheme.size())).compare(scheme, Qt::CaseInsensitive)
        == 0;
}

// Where a redirect leads: an address of the request's own scheme (its host and target taken as written) or a path on
// the same host. A secure request is never led to a plain one. A Host line names the new host.
std::optional<HttpRequest> redirected(const HttpRequest& request, const QByteArray& location)
{
    HttpRequest next = request;
    if (location.startsWith('/') && !location.startsWith("//")) {
        next.target = location;
        return next;
    }
    const QByteArrayView scheme = request.secure ? "https://" : "http://";
    QByteArray address;
    if (location.startsWith("//"))
        address = location.sliced(2);
    else if (startsWithScheme(location, scheme))
        address = location.sliced(scheme.size());
    else
        return std::nullopt;
    const auto hostEnd =
        std::find_if(address.begin(), address.end(), [](char c) { return c == '/' || c == '?' || c == '#'; });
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

// Cancels its work when it is destroyed.
class CancelOnDestroy final : public Pending
{
public:
    explicit CancelOnDestroy(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    ~CancelOnDestroy() override { m_cancel(); }

private:
    std::function<void()> m_cancel;
};

} // namespace

// One GET with the redirects it follows, a request at a time.
class CurlHttpClient::Get
{
public:
    using Ended = std::function<void(HttpOutcome outcome, QByteArray body, HttpDetail detail)>;

    Get(const CurlLibrary& lib, CurlMulti& multi, HttpRequest request, std::chrono::milliseconds timeLimit, Ended ended)
        : m_lib(lib)
        , m_multi(multi)
        , m_hop(std::move(request))
        , m_deadline(timeLimit)
        , m_ended(std::move(ended))
        , m_easy(nullptr, EasyFree{&lib})
    {
    }
    ~Get()
    {
        if (m_easy)
            m_multi.remove(m_easy.get());
    }
    Get(const Get&) = delete;
    Get& operator=(const Get&) = delete;

    // Sends the request of this hop; false when it cannot go out.
    [[nodiscard]] bool send()
    {
        const qint64 timeLeft = m_deadline.remainingTime();
        if (!sendable(m_hop) || timeLeft <= 0)
            return false;
        m_visited.emplace(m_hop.host, m_hop.target);
        m_easy.reset(m_lib.easyInit());
        m_headers = headerList(m_lib, m_hop.headers);
        if (!m_easy || !m_headers)
            return false;
        m_receiver = {};
        m_receiver.curl = &m_lib;
        m_receiver.easy = m_easy.get();
        // The URL only reaches the host: libcurl would encode the target or cut it at "#".
        const QByteArray scheme = m_hop.secure ? "https" : "http";
        const QByteArray url = scheme + "://" + m_hop.host + "/";
        CURL* curl = m_easy.get();
        const bool ready = setOption(m_lib, curl, CURLOPT_URL, url.constData())
            && setOption(m_lib, curl, CURLOPT_REQUEST_TARGET, m_hop.target.constData())
            && setOption(m_lib, curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0))
            && setOption(m_lib, curl, CURLOPT_HTTPHEADER, m_headers->get())
            && setOption(m_lib, curl, CURLOPT_PROXY, "") // no proxy taken from the environment
            && setOption(m_lib, curl, CURLOPT_PROTOCOLS_STR, scheme.constData())
            && setOption(m_lib, curl, CURLOPT_SSL_VERIFYPEER, 1L) // libcurl's defaults, kept whatever they become
            && setOption(m_lib, curl, CURLOPT_SSL_VERIFYHOST, 2L)
            && setOption(m_lib, curl, CURLOPT_TIMEOUT_MS, long(timeLeft))
            && setOption(m_lib, curl, CURLOPT_NOSIGNAL, 1L)
            && setOption(m_lib, curl, CURLOPT_WRITEFUNCTION, &Receiver::write)
            && setOption(m_lib, curl, CURLOPT_WRITEDATA, &m_receiver);
        return ready && m_multi.add(curl, [this](int code) { hopEnded(code); });
    }

private:
    void hopEnded(int result)
    {
        const auto code = static_cast<CURLcode>(result);
        const std::optional<Reply> reply = replyOf(code);
        m_easy.reset(); // the multi has let go of it
        if (!reply)
            return fail(failureOf(code));
        const HttpDetail status{HttpFailure::Status, int(reply->status)};
        if (answered(reply->status))
            return m_ended(HttpOutcome::Answered, reply->body, {HttpFailure::None, status.status});
        if (!followed(reply->status))
            return m_ended(HttpOutcome::NoAnswer, {}, status);
        std::optional<HttpRequest> next = redirected(m_hop, reply->location);
        if (!next)
            return m_ended(HttpOutcome::NoAnswer, {}, status);
        if (m_redirects == kMaxRedirects || m_visited.count({next->host, next->target}))
            return fail(HttpFailure::TooManyRedirects, status.status);
        ++m_redirects;
        m_hop = std::move(*next);
        if (m_deadline.hasExpired())
            return fail(HttpFailure::TimedOut, status.status);
        if (!send())
            fail(HttpFailure::Unreachable, status.status);
    }

    void fail(HttpFailure failure, int status = 0) { m_ended(HttpOutcome::Failed, {}, {failure, status}); }

    [[nodiscard]] HttpFailure failureOf(CURLcode code) const
    {
        switch (code) {
        case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
        case CURLE_WRITE_ERROR: // the receiver refused more than the cap
            return HttpFailure::TooLarge;
        case CURLE_PEER_FAILED_VERIFICATION: return HttpFailure::Untrusted;
        default: return HttpFailure::Unreachable;
        }
    }

    // What the request of this hop brought back; nothing when it did not end with a reply.
    [[nodiscard]] std::optional<Reply> replyOf(CURLcode code)
    {
        if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && m_receiver.headOnly))
            return std::nullopt;
        Reply reply;
        m_lib.easyGetinfo(m_easy.get(), CURLINFO_RESPONSE_CODE, &reply.status);
        curl_header* location = nullptr;
        if (followed(reply.status)
            && m_lib.easyHeader(m_easy.get(), "Location", 0, CURLH_HEADER, -1, &location) == CURLHE_OK)
            reply.location = location->value;
        reply.body = std::move(m_receiver.body);
        return reply;
    }

    const CurlLibrary& m_lib;
    CurlMulti& m_multi;
    HttpRequest m_hop;
    QDeadlineTimer m_deadline;
    Ended m_ended;
    std::set<std::pair<QByteArray, QByteArray>> m_visited; // host and target of every request made
    int m_redirects = 0;
    // libcurl reads the header list and writes to the receiver until the easy handle is gone: declared after them,
    // it goes first.
    std::optional<HeaderList> m_headers;
    Receiver m_receiver;
    Easy m_easy;
};

CurlHttpClient::Call::Call() = default;
CurlHttpClient::Call::~Call() = default;

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds timeLimit, const char* libraryFile)
    : m_timeLimit(timeLimit)
    , m_libraryFile(libraryFile)
{
}

CurlHttpClient::~CurlHttpClient() = default;

CurlMulti* CurlHttpClient::multi()
{
    if (!m_multi) {
        const CurlLoad curl = loadCurlLibrary(m_libraryFile);
        if (!curl)
            return nullptr;
        m_multi = std::make_unique<CurlMulti>(*curl);
        m_lib = *curl;
    }
    return m_multi->isValid() ? m_multi.get() : nullptr;
}

std::unique_ptr<Pending> CurlHttpClient::get(const HttpRequest& request, Done done)
{
    const quint64 id = ++m_lastId;
    Call& call = m_calls[id];
    call.done = std::move(done);
    if (CurlMulti* transfers = multi()) {
        call.get = std::make_unique<Get>(*m_lib, *transfers, request, m_timeLimit,
                                         [this, id](HttpOutcome outcome, QByteArray body, HttpDetail detail) {
                                             end(id, outcome, std::move(body), detail);
                                         });
        if (!call.get->send())
            end(id, HttpOutcome::Failed, {}, {HttpFailure::Unreachable});
    } else {
        end(id, HttpOutcome::Failed, {}, {HttpFailure::Unreachable});
    }
    return std::make_unique<CancelOnDestroy>([this, id] { m_calls.erase(id); });
}

// The caller hears of it from the event loop: never from within get(), nor from inside libcurl's multi handling,
// and it may cancel or start GETs from there.
void CurlHttpClient::end(quint64 id, HttpOutcome outcome, QByteArray body, HttpDetail detail)
{
    m_calls.at(id).result.emplace(outcome, std::move(body), detail);
    QMetaObject::invokeMethod(
        this, [this, id] { deliver(id); }, Qt::QueuedConnection);
}

void CurlHttpClient::deliver(quint64 id)
{
    const auto found = m_calls.find(id);
    if (found == m_calls.end()) // cancelled meanwhile
        return;
    const Done done = std::move(found->second.done);
    const auto [outcome, body, detail] = std::move(*found->second.result);
    m_calls.erase(found);
    done(outcome, body, detail);
}

std::unique_ptr<HttpClient> createHttpClient()
{
    return std::make_unique<CurlHttpClient>();
}

} // namespace zelvio
