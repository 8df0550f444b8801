#pragma once

#include "net/HttpClient.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <chrono>

namespace zelvio::testing {

// What a GET delivered to its caller.
struct Delivered
{
    int calls = 0;                // how often it called back
    bool calledWithinGet = false; // it called back before get() returned
    HttpOutcome outcome = HttpOutcome::Failed;
    HttpDetail detail;
    QList<QByteArray> bodies; // the body of every answer
    qint64 milliseconds = 0;  // from the call of get() to its callback
};

// Starts a GET and runs an event loop of the test's own until it has called back, or for `patience` at most.
inline Delivered getAndWait(HttpClient& client, const HttpRequest& request,
                            std::chrono::milliseconds patience = std::chrono::seconds(30))
{
    Delivered delivered;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool returned = false;
    const auto pending =
        client.get(request, [&](HttpOutcome outcome, const QByteArray& body, const HttpDetail& detail) {
            delivered.calledWithinGet = !returned;
            delivered.milliseconds = clock.elapsed();
            ++delivered.calls;
            delivered.outcome = outcome;
            delivered.detail = detail;
            if (outcome == HttpOutcome::Answered)
                delivered.bodies.append(body);
            loop.quit();
        });
    returned = true;
    QTimer::singleShot(patience, &loop, &QEventLoop::quit);
    if (delivered.calls == 0)
        loop.exec();
    return delivered;
}

} // namespace zelvio::testing
