#pragma once

#include <QByteArray>

#include <cstddef>

namespace zelvio::testing {

// A byte literal that may hold NUL bytes.
template <std::size_t N>
QByteArray raw(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

} // namespace zelvio::testing
