#pragma once

#include <QMessageLogContext>
#include <QStringList>

namespace zelvio::testing {

// Records the program's diagnostics while it lives, each as "category: text", instead of printing them.
class LogCapture
{
public:
    LogCapture()
        : m_previous(qInstallMessageHandler(&record))
    {
        s_current = this;
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines;

private:
    static void record(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        s_current->lines.append(QString::fromUtf8(context.category) + QStringLiteral(": ") + text);
    }

    inline static LogCapture* s_current = nullptr;
    QtMessageHandler m_previous;
};

} // namespace zelvio::testing
