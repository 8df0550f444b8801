#include "app/OneCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <unistd.h>

namespace zelvio {
namespace {

// A live copy accepts at once; the wait only bounds a copy that hangs.
constexpr int kAnswerMs = 1000;

} // namespace

QString oneCopySocketName(const QString& programDir)
{
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QDir(programDir).absolutePath()));
    const QString hash =
        QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString inRuntime = runtime + QStringLiteral("/zelvio-") + hash;
    // A socket address holds 107 bytes; a runtime folder of a strange length falls back to the temporary folder.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFile::encodeName(inRuntime).size() < 100)
        return inRuntime;
    return QStringLiteral("zelvio-%1-%2").arg(::getuid()).arg(hash);
}

OneCopy::OneCopy(const QString& programDir)
    : m_name(oneCopySocketName(programDir))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            socket->write("front\n");
            socket->flush();
            emit frontRequested();
        }
    });
}

bool OneCopy::claim()
{
    if (askRunningCopy())
        return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_name))
        return true;
    // A copy that started at the same moment may have won; else the socket is what a killed copy left.
    if (askRunningCopy())
        return false;
    QLocalServer::removeServer(m_name);
    // When even this fails the program runs without the hand-over rather than not at all.
    if (!m_server.listen(m_name))
        qWarning("cannot listen on %s: %s", qUtf8Printable(m_name), qUtf8Printable(m_server.errorString()));
    return true;
}

bool OneCopy::askRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    // A socket file without a listener refuses at once.
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    return socket.waitForReadyRead(kAnswerMs) && socket.readLine() == "front\n";
}

} // namespace zelvio
