#pragma once

#include <QString>
#include <QStringList>

namespace zelvio {

// The page "Aktualizace rádií": what the catalogue update shows while it runs, and what the settings dialog resets.
class UpdatePageView
{
public:
    virtual ~UpdatePageView() = default;
    // The current step, painted at once: while an update merges, nothing else gets the chance to paint.
    virtual void setStatus(const QString& text) = 0;
    virtual void setTotals(const QString& text) = 0;
    virtual void setDetails(const QString& text) = 0;
    // The log: all its lines replaced, or one line added at the end.
    virtual void setLog(const QStringList& lines) = 0;
    virtual void addLogLine(const QString& line) = 0;
};

} // namespace zelvio
