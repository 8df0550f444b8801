#pragma once

#include <QString>

namespace zelvio {

// The page "Aktualizace rádií": what the catalogue update shows while it runs, and what the settings dialog resets.
class UpdatePageView
{
public:
    // The log keeps no more lines than this, the last ones: a person reads no more, and laying out more costs.
    static constexpr int kLogLines = 1000;

    virtual ~UpdatePageView() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void setTotals(const QString& text) = 0;
    virtual void setDetails(const QString& text) = 0;
    // The log: its whole text replaced (lines separated by "\n"), or one line added at the end.
    virtual void setLog(const QString& text) = 0;
    virtual void addLogLine(const QString& line) = 0;
};

} // namespace zelvio
