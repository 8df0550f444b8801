#pragma once

#include <latch>
#include <thread>

namespace zelvio {

// Start-up work that needs neither the display nor the window, done on a second thread while the application
// connects to the display:
// - reading the system's font configuration, the largest single cost of showing the first text; waitForFonts()
//   before the first widget measures text;
// - then connecting to the session bus, which the accessibility bridge asks for at the first change of a widget and
//   the media controls after the first paint: they find the connection made, or its failure known.
class StartUpWarmUp
{
public:
    StartUpWarmUp();
    ~StartUpWarmUp();
    StartUpWarmUp(const StartUpWarmUp&) = delete;
    StartUpWarmUp& operator=(const StartUpWarmUp&) = delete;

    void waitForFonts();

private:
    std::latch m_fontsRead{1};
    std::thread m_thread;
};

} // namespace zelvio
