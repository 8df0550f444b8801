#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <chrono>
#include <memory>
#include <vector>

namespace zelvio {

// One running copy per program folder: a later start on the same folder asks the running copy to bring its window
// to the front and ends. The copies meet at an abstract local socket named after the user and the folder: binding
// it is atomic, so of two copies started at the same moment exactly one wins, and the name goes with the process,
// so a copy that was killed leaves nothing behind.
// Whatever else connects (a script, a start that dies early, garbage, connections held open) gets no answer and
// cannot stop the running copy answering: no connection is waited on, only the request's length is read from each,
// and a connection that has not asked in time, or the oldest when too many wait, is closed.
class OneCopy final : public QObject
{
    Q_OBJECT
public:
    // `askingTime`: how long a connection may take to send its request.
    explicit OneCopy(const QString& programDir, std::chrono::milliseconds askingTime = std::chrono::seconds(5));
    ~OneCopy() override;

    // True when this is the only copy on the folder (it then answers later starts); false when a running copy took
    // the request to come to the front, and this one should end.
    [[nodiscard]] bool claim();

signals:
    // A later start of the same user asked for the window.
    void frontRequested();

private:
    class Caller;

    void acceptCallers();
    void readRequest(Caller& caller);
    void drop(Caller& caller);

    QByteArray m_name;
    std::chrono::milliseconds m_askingTime;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::vector<Caller*> m_callers; // oldest first; children of this object
};

// What a later start sends on the socket, and what the running copy answers when it comes to the front.
inline constexpr char kFrontRequest[] = "zelvio front\n";
inline constexpr char kFrontAnswer[] = "front\n";

// The socket's name for a program folder: the user's id and a short hash of the folder's clean absolute path.
[[nodiscard]] QByteArray oneCopySocketName(const QString& programDir);

// Asks the copy listening on the name to come to the front; true when it said it will within `waitMs`. Only a copy of
// the same user counts: a name that another user holds is not a running copy of ours.
[[nodiscard]] bool askRunningCopy(const QByteArray& socketName, int waitMs);

} // namespace zelvio
