#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace zelvio {

// One running copy per program folder: a later start on the same folder asks the running copy to bring its window
// to the front and ends. The copies meet at a local socket named after the folder; a socket left behind by a copy
// that was killed answers no one and is taken over.
class OneCopy final : public QObject
{
    Q_OBJECT
public:
    explicit OneCopy(const QString& programDir);

    // True when this is the only copy on the folder (it then answers later starts); false when a running copy took
    // the request to come to the front, and this one should end.
    [[nodiscard]] bool claim();

    [[nodiscard]] const QString& socketName() const { return m_name; }

signals:
    // A later start asked for the window.
    void frontRequested();

private:
    [[nodiscard]] bool askRunningCopy() const;

    QString m_name;
    QLocalServer m_server;
};

// The socket for a program folder: in the user's runtime folder when there is one, else a name in the temporary
// folder that holds the user's id; the folder enters as a short hash, so that the name stays within a socket
// address whatever the folder is called.
[[nodiscard]] QString oneCopySocketName(const QString& programDir);

} // namespace zelvio
