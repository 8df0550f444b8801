#pragma once

#include "player/HttpClient.h"

#include <QList>

#include <optional>

namespace zelvio::testing {

// Records every request and answers each with `nextBody` (no answer when empty).
class FakeHttpClient final : public HttpClient
{
public:
    [[nodiscard]] bool get(const HttpRequest& request,
                           const std::function<void(const QByteArray& body)>& onSuccess) override
    {
        requests.append(request);
        if (!nextBody)
            return false;
        onSuccess(*nextBody);
        return true;
    }

    QList<HttpRequest> requests;
    std::optional<QByteArray> nextBody;
};

} // namespace zelvio::testing
