#pragma once

#include <QApplication>

#include <cstdlib>

namespace zelvio::fuzz {

// The widget application of the whole run, without a display. It is never destroyed: the fuzzer ends the process
// from inside its own exit handlers, when widgets may still be alive.
inline void startOffscreenApplication(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static const QApplication* application = new QApplication(*argc, *argv);
    (void)application;
}

} // namespace zelvio::fuzz
