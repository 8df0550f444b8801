#pragma once

#include "player/HttpClient.h"

#include <QList>

#include <optional>

namespace zelvio::testing {

// Records every request and answers each with `nextBody`; without one it ends as `nextOutcome` says.
class FakeHttpClient final : public HttpClient
{
public:
    HttpOutcome get(const HttpRequest& request, const std::function<void(const QByteArray& body)>& onSuccess) override
    {
        requests.append(request);
        if (whileSending)
            whileSending(request);
        if (!nextBody)
            return nextOutcome;
        onSuccess(*nextBody);
        return HttpOutcome::Answered;
    }

    QList<HttpRequest> requests;
    std::function<void(const HttpRequest&)> whileSending; // runs inside get(), before the answer
    std::optional<QByteArray> nextBody;
    HttpOutcome nextOutcome = HttpOutcome::Failed;
};

} // namespace zelvio::testing
