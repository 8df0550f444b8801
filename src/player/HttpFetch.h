#pragma once

#include "common/Result.h"
#include "net/CurlMulti.h"
#include "player/StreamFault.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <functional>

namespace zelvio {

// Fetches a small document (a station's playlist) over HTTP(S) without blocking the user interface: libcurl's
// transfer runs in the event loop of this thread.
class HttpFetch final
{
public:
    // The body, or why there is none.
    using Fetched = Result<QByteArray, StreamFault>;
    using Done = std::function<void(const Fetched&)>;

    // Loads libcurl from the library file; without it every fetch fails.
    explicit HttpFetch(QByteArray userAgent, const char* libraryFile = kCurlLibraryFile);
    ~HttpFetch();
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // Drops any fetch under way and starts this one; done is called later from the event loop, never from here,
    // also when the fetch cannot even start.
    void start(const QString& url, Done done);
    void cancel();

private:
    void finish(int result);
    void deliver(const Fetched& fetched);

    QByteArray m_userAgent;
    const CurlLibrary* m_curl;
    CurlMulti m_multi;
    void* m_easy = nullptr; // libcurl's handle of the fetch under way
    QByteArray m_body;
    Done m_done;
    QTimer m_startFailed; // tells a fetch that could not start from the event loop
};

} // namespace zelvio
