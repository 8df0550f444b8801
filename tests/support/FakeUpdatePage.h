#pragma once

#include "common/UpdatePageView.h"

namespace zelvio::testing {

// Keeps what the update page shows: the last texts ("-" until first set), the log's lines, every status in turn and
// every whole log that replaced the lines.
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
    void setLog(const QStringList& lines) override
    {
        log = lines;
        logsSet.append(lines);
    }
    void addLogLine(const QString& line) override { log.append(line); }

    QString status = QStringLiteral("-"), totals = QStringLiteral("-"), details = QStringLiteral("-");
    QStringList statuses;
    QStringList log;
    QList<QStringList> logsSet;
};

} // namespace zelvio::testing
