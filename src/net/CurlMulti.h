#pragma once

#include <QObject>

#include <functional>
#include <memory>

namespace zelvio {

struct CurlLibrary;

inline constexpr char kCurlLibraryFile[] = "libcurl.so.4";

// libcurl's multi interface driven by the Qt event loop of this thread: libcurl names the sockets it waits on and
// the time-out it needs, and a QSocketNotifier per socket and one single-shot QTimer tell it when to go on. No
// polling and no threads. The handles are libcurl's (CURL*), kept opaque so that its header stays in the .cpp files.
class CurlMulti final : public QObject
{
public:
    // Called from the event loop once a transfer has ended, with libcurl's result code (CURLcode). It may add and
    // remove transfers, but must not destroy the CurlMulti.
    using Done = std::function<void(int result)>;

    // Without a library (it could not be loaded) it is not valid.
    explicit CurlMulti(const CurlLibrary* curl);
    ~CurlMulti() override;
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    // False when libcurl is missing or could not set up its multi handle: then no transfer can be added.
    [[nodiscard]] bool isValid() const;
    // Runs the transfer of an easy handle, which stays the caller's; false when it could not be added. When it
    // ends it is taken out again and done is called, never from within add().
    [[nodiscard]] bool add(void* easy, Done done);
    // Stops a transfer that has not ended; its done is not called.
    void remove(void* easy);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zelvio
