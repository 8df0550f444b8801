#pragma once

#include <thread>

namespace zelvio {

// Reading the system's font configuration is the largest single cost of showing the first text. It needs neither
// the display nor Qt, so a second thread does it while the application connects to the display; wait() before the
// first widget measures text.
class FontWarmUp
{
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace zelvio
