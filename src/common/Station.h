#pragma once

#include <QByteArray>

namespace zelvio {

// A station as it is played and remembered: the texts stay in the Windows-1250 bytes of the program's files.
struct Station
{
    QByteArray name;
    QByteArray quality;
    QByteArray type;
    QByteArray url; // plain, not scrambled; empty means there is nothing to play

    [[nodiscard]] bool isEmpty() const { return url.isEmpty(); }
    friend bool operator==(const Station&, const Station&) = default;
};

} // namespace zelvio
