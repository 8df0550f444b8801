#include "app/OneCopy.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace zelvio {
namespace {

constexpr char kAnswer[] = "front\n";
// A copy that is still starting answers once its event loop runs; one that says nothing for this long is hung.
constexpr int kAnswerMs = 5000;

// An abstract address: a leading zero byte, then the name, no file.
socklen_t abstractAddress(const QByteArray& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(std::size_t(name.size()), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), length);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + length);
}

bool sameUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

class Socket
{
public:
    static Socket make(int flags = 0) { return Socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0)); }
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket() { if (m_fd >= 0) ::close(m_fd); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    [[nodiscard]] int fd() const { return m_fd; }
    [[nodiscard]] int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

QByteArray oneCopySocketName(const QString& programDir)
{
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QDir(programDir).absolutePath()));
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return "zelvio-" + QByteArray::number(::getuid()) + '-' + hash;
}

bool askRunningCopy(const QByteArray& socketName, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    sockaddr_un address;
    const socklen_t length = abstractAddress(socketName, address);
    const Socket socket = Socket::make();
    // A copy that has just taken the name may not listen yet; it does a moment later.
    while (::connect(socket.fd(), reinterpret_cast<sockaddr*>(&address), length) != 0) {
        if (errno != ECONNREFUSED || deadline.remainingTime() < 50)
            return false;
        QThread::msleep(20);
    }
    if (!sameUser(socket.fd()))
        return false;
    QByteArray answer;
    char buffer[sizeof kAnswer];
    pollfd readable{socket.fd(), POLLIN, 0};
    while (answer.size() < qsizetype(sizeof kAnswer - 1) && ::poll(&readable, 1, int(deadline.remainingTime())) > 0) {
        const ssize_t got = ::read(socket.fd(), buffer, sizeof buffer);
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    return answer == kAnswer;
}

OneCopy::OneCopy(const QString& programDir)
    : m_name(oneCopySocketName(programDir))
{
}

OneCopy::~OneCopy()
{
    m_notifier.reset();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool OneCopy::claim()
{
    sockaddr_un address;
    const socklen_t length = abstractAddress(m_name, address);
    Socket listener = Socket::make(SOCK_NONBLOCK);
    if (::bind(listener.fd(), reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(listener.fd(), 8) == 0) {
        m_listener = listener.release();
        m_notifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &OneCopy::answerLaterStart);
        return true;
    }
    if (errno != EADDRINUSE) {
        qWarning("cannot listen on %s: %s", m_name.constData(), std::strerror(errno));
        return true; // the program runs without the hand-over rather than not at all
    }
    if (askRunningCopy(m_name, kAnswerMs))
        return false;
    // The name is held by a copy that does not answer, or by another user: run, without the hand-over.
    qWarning("the holder of %s does not answer; starting anyway", m_name.constData());
    return true;
}

void OneCopy::answerLaterStart()
{
    const Socket later(::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC));
    if (later.fd() < 0 || !sameUser(later.fd()))
        return;
    if (::write(later.fd(), kAnswer, sizeof kAnswer - 1) == ssize_t(sizeof kAnswer - 1))
        emit frontRequested();
}

} // namespace zelvio
