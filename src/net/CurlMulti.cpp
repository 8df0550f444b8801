/*
 * Runs libcurl transfers from Qt events. Adding a handle makes libcurl ask for a time-out through
 * onTimer; when the timer fires, act lets libcurl proceed, and onSocket then tells which sockets
 * to watch. Their notifiers lead back to act, which ends by collecting finished transfers and
 * calling their callbacks.
 */
#include "net/CurlMulti.h"

#include "net/CurlLibrary.h"

#include <QSocketNotifier>
#include <QTimer>

#include <map>

namespace zelvio {

struct CurlMulti::Private
{
    // The notifiers of one socket; each is enabled while libcurl waits for that direction.
    struct Watch
    {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    explicit Private(const CurlLibrary* library);
    ~Private();

    static int onSocket(CURL*, curl_socket_t socket, int what, void* self, void*);
    static int onTimer(CURLM*, long timeoutMs, void* self);

    void watch(curl_socket_t socket, int what);
    void unwatch(curl_socket_t socket);
    void act(curl_socket_t socket, int events);
    void finishTransfers();

    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    QTimer timer;
    std::map<curl_socket_t, Watch> watches;
    // Holds a transfer from its add until it ends or is removed.
    std::map<CURL*, Done> transfers;
};

namespace {

QSocketNotifier* notifier(curl_socket_t socket, QSocketNotifier::Type type, std::function<void()> activated)
{
    // It has no parent, so retire is what frees it.
    auto* notifier = new QSocketNotifier(socket, type);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, std::move(activated));
    return notifier;
}

// The notifier may be the one whose signal is being handled, so it is deleted once control is back in the loop.
void retire(QSocketNotifier* notifier)
{
    notifier->setEnabled(false);
    notifier->deleteLater();
}

} // namespace

CurlMulti::Private::Private(const CurlLibrary* library)
    : curl(library)
    , multi(library ? library->multiInit() : nullptr)
{
    timer.setSingleShot(true);
    timer.callOnTimeout([this] { act(CURL_SOCKET_TIMEOUT, 0); });
    if (!multi)
        return;
    curl->multiSetopt(multi, CURLMOPT_SOCKETFUNCTION, &onSocket);
    curl->multiSetopt(multi, CURLMOPT_SOCKETDATA, this);
    curl->multiSetopt(multi, CURLMOPT_TIMERFUNCTION, &onTimer);
    curl->multiSetopt(multi, CURLMOPT_TIMERDATA, this);
}

CurlMulti::Private::~Private()
{
    if (multi) {
        // The easy handles belong to the callers: they are detached before the multi goes, but not
        // freed. Cleaning up the multi can still call onSocket, so the watches are cleared after
        // it.
        for (const auto& transfer : transfers)
            curl->multiRemoveHandle(multi, transfer.first);
        curl->multiCleanup(multi);
    }
    while (!watches.empty())
        unwatch(watches.begin()->first);
}

int CurlMulti::Private::onSocket(CURL*, curl_socket_t socket, int what, void* self, void*)
{
    static_cast<Private*>(self)->watch(socket, what);
    return 0;
}

int CurlMulti::Private::onTimer(CURLM*, long timeoutMs, void* self)
{
    // libcurl must not be called back from here: even a time-out of 0 is served from the event loop.
    QTimer& timer = static_cast<Private*>(self)->timer;
    // libcurl passes -1 to drop its time-out; any other value replaces the one running.
    if (timeoutMs < 0)
        timer.stop();
    else
        timer.start(static_cast<int>(timeoutMs));
    return 0;
}

void CurlMulti::Private::watch(curl_socket_t socket, int what)
{
    if (what == CURL_POLL_REMOVE)
        return unwatch(socket);
    Watch& watch = watches[socket];
    if (!watch.read) {
        watch.read = notifier(socket, QSocketNotifier::Read, [this, socket] { act(socket, CURL_CSELECT_IN); });
        watch.write = notifier(socket, QSocketNotifier::Write, [this, socket] { act(socket, CURL_CSELECT_OUT); });
    }
    // The directions are bits: CURL_POLL_INOUT (3) enables both, CURL_POLL_IN (1) only reading. An
    // idle socket is nearly always writable, so a write notifier left on would keep waking the
    // loop.
    watch.read->setEnabled(what & CURL_POLL_IN);
    watch.write->setEnabled(what & CURL_POLL_OUT);
}

void CurlMulti::Private::unwatch(curl_socket_t socket)
{
    const auto found = watches.find(socket);
    if (found == watches.end())
        return;
    retire(found->second.read);
    retire(found->second.write);
    watches.erase(found);
}

void CurlMulti::Private::act(curl_socket_t socket, int events)
{
    int running = 0;
    curl->multiSocketAction(multi, socket, events, &running);
    finishTransfers();
}

void CurlMulti::Private::finishTransfers()
{
    int queued = 0;
    while (const CURLMsg* message = curl->multiInfoRead(multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // Both values are copied first, since the message does not survive the removal of its
        // handle.
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;
        curl->multiRemoveHandle(multi, easy);
        const auto found = transfers.find(easy);
        if (found == transfers.end())
            continue;
        // done may add or remove transfers: it is called once the map no longer holds it.
        const Done done = std::move(found->second);
        transfers.erase(found);
        done(result);
    }
}

CurlMulti::CurlMulti(const CurlLibrary* curl)
    : d(std::make_unique<Private>(curl))
{
}

CurlMulti::~CurlMulti() = default;

bool CurlMulti::isValid() const
{
    return d->multi != nullptr;
}

bool CurlMulti::add(void* easy, Done done)
{
    // A handle already under way is refused: emplace would keep the earlier callback and drop the
    // new one.
    if (!d->multi || !easy || d->transfers.count(easy))
        return false;
    if (d->curl->multiAddHandle(d->multi, easy) != CURLM_OK)
        return false;
    d->transfers.emplace(easy, std::move(done));
    return true;
}

void CurlMulti::remove(void* easy)
{
    // After a transfer has ended, its entry is gone and this does nothing. Without a multi the map
    // stays empty, so a null library pointer is not followed here.
    if (d->transfers.erase(easy))
        d->curl->multiRemoveHandle(d->multi, easy);
}

} // namespace zelvio
