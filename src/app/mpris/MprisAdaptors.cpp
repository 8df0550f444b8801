/*
 * Passes the method calls of two D-Bus adaptors, one for the program and one for the player, on to
 * an MprisControl.
 */
#include "app/mpris/MprisAdaptors.h"

namespace zelvio {

MprisRootAdaptor::MprisRootAdaptor(QObject* parent, MprisControl& control)
    : QDBusAbstractAdaptor(parent)
    , m_control(control)
{
}

void MprisRootAdaptor::Raise()
{
    m_control.raise();
}

void MprisRootAdaptor::Quit()
{
    m_control.quit();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* parent, MprisControl& control)
    : QDBusAbstractAdaptor(parent)
    , m_control(control)
{
}

void MprisPlayerAdaptor::Play()
{
    m_control.play();
}

void MprisPlayerAdaptor::Pause()
{
    // Takes the same path as Stop(), so the control cannot tell the two apart.
    m_control.stop();
}

void MprisPlayerAdaptor::PlayPause()
{
    // The adaptor does not look at the playback state; the choice is left to the control.
    m_control.playPause();
}

void MprisPlayerAdaptor::Stop()
{
    m_control.stop();
}

void MprisPlayerAdaptor::Next()
{
    m_control.next();
}

void MprisPlayerAdaptor::Previous()
{
    m_control.previous();
}

} // namespace zelvio
