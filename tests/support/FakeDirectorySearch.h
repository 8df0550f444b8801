#pragma once

#include "services/DirectorySearch.h"

#include <QStringList>

#include <vector>

namespace zelvio::testing {

// Records every search and keeps its answer for the test to give. A test may answer any of them, also one that a
// later search dropped: an answer already on its way when the next search started.
class FakeDirectorySearch final : public DirectorySearch
{
public:
    void search(const DirectoryQuery& query, Answer answer) override
    {
        queries.push_back(query);
        m_answers.push_back(std::move(answer));
    }
    void cancel() override { ++cancels; }
    void countClick(const QString& uuid) override { clicks.append(uuid); }

    // Answers the latest search.
    void answer(const Result<DirectoryPage>& page) { answer(m_answers.size() - 1, page); }
    void answer(size_t search, const Result<DirectoryPage>& page) { m_answers.at(search)(page); }

    std::vector<DirectoryQuery> queries;
    int cancels = 0;
    QStringList clicks;

private:
    std::vector<Answer> m_answers;
};

} // namespace zelvio::testing
