#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

namespace zelvio {

// One running copy per program folder: a later start on the same folder asks the running copy to bring its window
// to the front and ends. The copies meet at an abstract local socket named after the user and the folder: binding
// it is atomic, so of two copies started at the same moment exactly one wins, and the name goes with the process,
// so a copy that was killed leaves nothing behind.
class OneCopy final : public QObject
{
    Q_OBJECT
public:
    explicit OneCopy(const QString& programDir);
    ~OneCopy() override;

    // True when this is the only copy on the folder (it then answers later starts); false when a running copy took
    // the request to come to the front, and this one should end.
    [[nodiscard]] bool claim();

signals:
    // A later start of the same user asked for the window.
    void frontRequested();

private:
    void answerLaterStart();

    QByteArray m_name;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

// The socket's name for a program folder: the user's id and a short hash of the folder's clean absolute path.
[[nodiscard]] QByteArray oneCopySocketName(const QString& programDir);

// Asks the copy listening on the name to come to the front; true when it said it will. Only a copy of the same
// user counts: a name that another user holds is not a running copy of ours.
[[nodiscard]] bool askRunningCopy(const QByteArray& socketName, int waitMs);

} // namespace zelvio
