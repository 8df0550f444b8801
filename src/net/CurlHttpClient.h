#pragma once

#include "net/CurlMulti.h"
#include "net/HttpClient.h"

#include <QObject>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace zelvio {

// The web services' client over libcurl's multi interface, on the event loop of this thread. The request line and
// the header lines go out exactly as given (curl adds only a Host line when none is given); redirects are followed
// here, not by libcurl, because libcurl would send the custom request target again on every hop. A GET, redirects
// included, ends within the time limit. The target is sent whole: cutting it at some length would drop the keys at
// its end.
class CurlHttpClient final : public QObject, public HttpClient
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{10'000};
    static constexpr qsizetype kMaxBody = 4 * 1024 * 1024; // a larger answer is a failed request
    static constexpr int kMaxRedirects = 5;

    // libcurl is loaded from the library file at the first get(); without it every get() fails.
    explicit CurlHttpClient(std::chrono::milliseconds timeLimit = kDefaultTimeLimit,
                            const char* libraryFile = kCurlLibraryFile);
    ~CurlHttpClient() override;

    [[nodiscard]] std::unique_ptr<Pending> get(const HttpRequest& request, Done done) override;

private:
    class Get;
    // A GET and what its caller waits for.
    struct Call
    {
        Call();
        ~Call();
        std::unique_ptr<Get> get; // none when libcurl could not be had
        Done done;
        std::optional<std::tuple<HttpOutcome, QByteArray, HttpDetail>> result; // once ended, until delivered
    };

    // The transfers of every GET; nullptr when libcurl cannot be had.
    [[nodiscard]] CurlMulti* multi();
    void end(quint64 id, HttpOutcome outcome, QByteArray body, HttpDetail detail);
    void deliver(quint64 id);

    std::chrono::milliseconds m_timeLimit;
    const char* m_libraryFile;
    const CurlLibrary* m_lib = nullptr;
    std::unique_ptr<CurlMulti> m_multi; // made at the first get()
    std::map<quint64, Call> m_calls;    // declared after the multi: a GET under way leaves it before it goes
    quint64 m_lastId = 0;
};

} // namespace zelvio
