#pragma once

#include "player/CurlMulti.h"
#include "player/HttpClient.h"

#include <chrono>

namespace zelvio {

// The web services' client over libcurl. Each get() drives its own transfer through a local event loop, so the call
// blocks while timers, repaints and clicks are still served. The request line and the header lines go out exactly
// as given (curl adds only a Host line when none is given); redirects are followed here, not by libcurl, because
// libcurl would send the custom request target again on every hop. The whole call, redirects included, ends within
// the time limit. The target is sent whole: cutting it at some length would drop the keys at its end.
class CurlHttpClient final : public HttpClient
{
public:
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{10'000};
    static constexpr qsizetype kMaxBody = 4 * 1024 * 1024; // a larger answer is a failed request
    static constexpr int kMaxRedirects = 5;

    // libcurl is loaded from the library file at the first get(); without it every get() fails.
    explicit CurlHttpClient(std::chrono::milliseconds timeLimit = kDefaultTimeLimit,
                            const char* libraryFile = kCurlLibraryFile);

    // Not to be destroyed while a get() of it runs.
    HttpOutcome get(const HttpRequest& request,
                    const std::function<void(const QByteArray& body)>& onSuccess) override;

private:
    std::chrono::milliseconds m_timeLimit;
    const char* m_libraryFile;
};

} // namespace zelvio
