/*
 * Warms up fonts and session bus on a second thread, which the destructor joins.
 */
#include "app/StartUpWarmUp.h"

#include <QDBusConnection>

#include <fontconfig/fontconfig.h>

namespace zelvio {

StartUpWarmUp::StartUpWarmUp()
    : m_thread([this] {
        FcInit();
        // Counted down before the bus, so that waitForFonts() does not wait for the connection.
        m_fontsRead.count_down();
        (void)QDBusConnection::sessionBus();
    })
{
}

StartUpWarmUp::~StartUpWarmUp()
{
    m_thread.join();
}

void StartUpWarmUp::waitForFonts()
{
    m_fontsRead.wait();
}

} // namespace zelvio
