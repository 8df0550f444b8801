#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

namespace zelvio {

// What the test's script hands over in the environment (a peer's address, its log); missing, the test fails and
// names the script to run it through.
inline QByteArray peerSetting(const char* name, const char* script)
{
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
        ADD_FAILURE() << name << " is not set: run this program through tests/integration/" << script;
    return value;
}

} // namespace zelvio
