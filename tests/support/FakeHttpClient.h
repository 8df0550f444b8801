#pragma once

#include "net/HttpClient.h"

#include <QList>

#include <algorithm>

#include <memory>
#include <optional>
#include <vector>

namespace zelvio::testing {

// Records every request and keeps it pending until the test ends it, as a service that answers late would:
// answerPending() answers each pending one with `nextBody`, or without one ends it as `nextOutcome` and `nextDetail`
// say; endOldest() ends only the oldest pending one, as given.
class FakeHttpClient final : public HttpClient
{
public:
    std::unique_ptr<Pending> get(const HttpRequest& request, Done done) override
    {
        requests.append(request);
        auto call = std::make_shared<Call>(Call{std::move(done)});
        m_calls.push_back(call);
        return std::make_unique<Token>(call);
    }

    // The GETs neither ended nor cancelled.
    [[nodiscard]] int pendingCount() const
    {
        int count = 0;
        for (const auto& call : m_calls)
            count += call->done ? 1 : 0;
        return count;
    }

    void answerPending()
    {
        const std::vector<std::shared_ptr<Call>> calls = std::exchange(m_calls, {});
        for (const auto& call : calls) {
            if (!call->done)
                continue;
            const Done done = std::exchange(call->done, nullptr);
            if (nextBody)
                done(HttpOutcome::Answered, *nextBody, {HttpFailure::None, 200});
            else
                done(nextOutcome, {}, nextDetail);
        }
    }

    // False when none is pending.
    bool endOldest(HttpOutcome outcome, const QByteArray& body = {}, HttpDetail detail = {})
    {
        const auto oldest = std::find_if(m_calls.begin(), m_calls.end(), [](const auto& call) { return call->done; });
        if (oldest == m_calls.end())
            return false;
        const Done done = std::exchange((*oldest)->done, nullptr);
        done(outcome, body, detail);
        return true;
    }

    QList<HttpRequest> requests;
    std::optional<QByteArray> nextBody;
    HttpOutcome nextOutcome = HttpOutcome::Failed;
    HttpDetail nextDetail{HttpFailure::Unreachable};

private:
    struct Call
    {
        Done done; // dropped once ended or cancelled
    };
    struct Token final : Pending
    {
        explicit Token(std::shared_ptr<Call> call)
            : call(std::move(call))
        {
        }
        ~Token() override { call->done = nullptr; }
        std::shared_ptr<Call> call;
    };

    std::vector<std::shared_ptr<Call>> m_calls;
};

} // namespace zelvio::testing
