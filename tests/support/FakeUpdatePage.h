#pragma once

#include "services/UpdatePageView.h"

#include <QStringList>

namespace zelvio::testing {

// Keeps what the update page shows: the last texts ("-" until first set), the log's text, every status in turn and
// every whole text the log was given.
class FakeUpdatePage final : public UpdatePageView
{
public:
    void setStatus(const QString& text) override
    {
        status = text;
        statuses.append(text);
    }
    void setTotals(const QString& text) override { totals = text; }
    void setDetails(const QString& text) override { details = text; }
    void setLog(const QString& text) override
    {
        log = text;
        logsSet.append(text);
    }
    // As a text box adds a line: after a line break, unless it is empty.
    void addLogLine(const QString& line) override { log += (log.isEmpty() ? QString() : QStringLiteral("\n")) + line; }

    QString status = QStringLiteral("-"), totals = QStringLiteral("-"), details = QStringLiteral("-");
    QStringList statuses;
    QString log;
    QStringList logsSet;
};

} // namespace zelvio::testing
