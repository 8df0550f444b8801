#include "app/OneCopy.h"

#include "app/Logging.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QTimer>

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

// A copy that is still starting, or busy for a while, answers once its event loop runs again; one that says nothing
// for this long is hung.
constexpr int kAnswerMs = 25000;
// A copy that has just taken the name listens a moment later; a name refused for longer has no holder any more.
constexpr int kListenMs = 1000;
// Later starts come one at a time; more connections waiting at once are careless peers, the oldest given up first.
constexpr std::size_t kMaxCallers = 8;
// Room for a burst of connections made before the event loop takes them.
constexpr int kBacklog = 32;
constexpr auto kRequestLength = qsizetype(sizeof kFrontRequest - 1);
constexpr auto kAnswerLength = qsizetype(sizeof kFrontAnswer - 1);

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
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    [[nodiscard]] int fd() const { return m_fd; }
    [[nodiscard]] int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

// A connection that has not asked yet, and what it has sent so far.
class OneCopy::Caller final : public QObject
{
public:
    Caller(int socket, QObject* parent)
        : QObject(parent)
        , m_socket(socket)
        , m_readable(socket, QSocketNotifier::Read)
    {
    }
    [[nodiscard]] int fd() const { return m_socket.fd(); }
    [[nodiscard]] QSocketNotifier& readable() { return m_readable; }
    [[nodiscard]] QByteArray& received() { return m_received; }

private:
    Socket m_socket;
    QSocketNotifier m_readable; // after the socket, so that it is gone before the socket closes
    QByteArray m_received;
};

QByteArray oneCopySocketName(const QString& programDir)
{
    const QByteArray folder = QFile::encodeName(QDir::cleanPath(QDir(programDir).absolutePath()));
    const QByteArray hash = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return "zelvio-" + QByteArray::number(::getuid()) + '-' + hash;
}

bool askRunningCopy(const QByteArray& socketName, int waitMs)
{
    const QDeadlineTimer deadline(waitMs);
    const QDeadlineTimer listening(std::min(waitMs, kListenMs));
    sockaddr_un address;
    const socklen_t length = abstractAddress(socketName, address);
    const Socket socket = Socket::make(SOCK_NONBLOCK);
    // Refused while the holder is about to listen; its queue is full while it is busy and takes us once it can.
    while (::connect(socket.fd(), reinterpret_cast<sockaddr*>(&address), length) != 0) {
        const bool later = (errno == ECONNREFUSED && !listening.hasExpired()) || errno == EAGAIN;
        if (!later || deadline.remainingTime() < 50)
            return false;
        QThread::msleep(20);
    }
    if (!sameUser(socket.fd())
        || ::send(socket.fd(), kFrontRequest, kRequestLength, MSG_NOSIGNAL) != ssize_t(kRequestLength))
        return false;
    QByteArray answer;
    char buffer[kAnswerLength + 1];
    pollfd readable{socket.fd(), POLLIN, 0};
    while (answer.size() < kAnswerLength && ::poll(&readable, 1, int(deadline.remainingTime())) > 0) {
        const ssize_t got = ::recv(socket.fd(), buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        answer.append(buffer, got);
    }
    return answer == kFrontAnswer;
}

OneCopy::OneCopy(const QString& programDir, std::chrono::milliseconds askingTime)
    : m_name(oneCopySocketName(programDir))
    , m_askingTime(askingTime)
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
    if (::bind(listener.fd(), reinterpret_cast<sockaddr*>(&address), length) == 0
        && ::listen(listener.fd(), kBacklog) == 0) {
        m_listener = listener.release();
        m_notifier = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &OneCopy::acceptCallers);
        return true;
    }
    if (errno != EADDRINUSE) {
        qCWarning(lcApp, "cannot listen on %s: %s", m_name.constData(), std::strerror(errno));
        return true; // the program runs without the hand-over rather than not at all
    }
    if (askRunningCopy(m_name, kAnswerMs))
        return false;
    // The name is held by a copy that does not answer, or by another user: run, without the hand-over.
    qCWarning(lcApp, "the holder of %s does not answer; starting anyway", m_name.constData());
    return true;
}

void OneCopy::acceptCallers()
{
    for (;;) {
        Socket accepted(::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (accepted.fd() < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // none left
        }
        if (!sameUser(accepted.fd()))
            continue;
        if (m_callers.size() == kMaxCallers)
            drop(*m_callers.front());
        auto* caller = new Caller(accepted.release(), this);
        m_callers.push_back(caller);
        connect(&caller->readable(), &QSocketNotifier::activated, this, [this, caller] { readRequest(*caller); });
        QTimer::singleShot(m_askingTime, caller, [this, caller] { drop(*caller); });
    }
}

// Reads no more than the request's length, as it comes; anything else ends the connection without an answer.
void OneCopy::readRequest(Caller& caller)
{
    const QByteArrayView request(kFrontRequest);
    char buffer[kRequestLength];
    const ssize_t got = ::recv(caller.fd(), buffer, std::size_t(kRequestLength - caller.received().size()), 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got > 0)
        caller.received().append(buffer, got);
    if (got > 0 && request.startsWith(caller.received()) && caller.received().size() < kRequestLength)
        return; // the rest is on its way
    // Written without SIGPIPE: a caller that has gone already makes the write fail, not the program end.
    if (caller.received() == request
        && ::send(caller.fd(), kFrontAnswer, kAnswerLength, MSG_NOSIGNAL) == ssize_t(kAnswerLength))
        emit frontRequested();
    drop(caller);
}

void OneCopy::drop(Caller& caller)
{
    const auto it = std::find(m_callers.begin(), m_callers.end(), &caller);
    if (it == m_callers.end())
        return; // dropped already and on its way out
    m_callers.erase(it);
    caller.readable().setEnabled(false);
    caller.deleteLater();
}

} // namespace zelvio
