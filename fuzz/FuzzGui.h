#pragma once

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace zelvio::fuzz {

// The widget application of the whole run, without a display.
inline void startOffscreenApplication(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static std::unique_ptr<QApplication> application;
    application = std::make_unique<QApplication>(*argc, *argv);
}

} // namespace zelvio::fuzz
