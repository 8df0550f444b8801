#pragma once

#include "player/StreamFault.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <curl/curl.h>

#include <functional>
#include <optional>

namespace zelvio {

// Fetches a small document (a station's playlist) over HTTP(S) without blocking the user interface: libcurl's
// multi interface, polled by a timer on the GUI thread.
class HttpFetch final : public QObject
{
public:
    struct Result
    {
        std::optional<QByteArray> body; // empty on failure
        StreamFault fault;              // why it failed
    };
    using Done = std::function<void(const Result&)>;

    explicit HttpFetch(QByteArray userAgent);
    ~HttpFetch() override;
    HttpFetch(const HttpFetch&) = delete;
    HttpFetch& operator=(const HttpFetch&) = delete;

    // Drops any fetch under way and starts this one; done is called later from the event loop, never from here.
    void start(const QString& url, Done done);
    void cancel();

private:
    void poll();
    void finish(CURLcode code);
    static size_t collect(char* data, size_t size, size_t count, void* self);

    QByteArray m_userAgent;
    CURLM* m_multi = nullptr;
    CURL* m_easy = nullptr;
    QByteArray m_body;
    Done m_done;
    QTimer m_timer;
};

} // namespace zelvio
