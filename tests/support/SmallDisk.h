#pragma once

#include "support/TempDir.h"

#include <QStringList>

#include <string>

namespace zelvio::testing {

// A small tmpfs (64 KiB unless said) mounted on a fresh folder for one test and unmounted when it ends: a real disk
// that can be filled or made read-only. Mounting needs root; when it fails, mounted() is false and skipReason() says
// why.
class SmallDisk
{
public:
    explicit SmallDisk(int kibibytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] const std::string& skipReason() const { return m_skipReason; }
    [[nodiscard]] const TempDir& dir() const { return m_dir; }

    // Takes every free byte with one filler file; false when the disk did not end up full.
    [[nodiscard]] bool fill() const;
    // Removes the filler again.
    void release() const;
    // Mounts the disk again read-only, as a write-protected program folder: not even root can write there then.
    [[nodiscard]] bool makeReadOnly() const;
    // Every file on the disk but the filler, as paths below its folder.
    [[nodiscard]] QStringList files() const;

private:
    TempDir m_dir;
    QByteArray m_options;
    bool m_mounted = false;
    std::string m_skipReason;
};

} // namespace zelvio::testing
