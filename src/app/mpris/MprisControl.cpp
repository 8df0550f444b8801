/*
 * Translates between the controller and the values of the MPRIS player interface. Requests such as
 * play, next or setVolume become controller calls, and property reads are computed from the
 * controller's current state. The controller's playback, volume and catalogue signals all lead to
 * announceChanges, which compares a fresh snapshot with the last announced one and emits only the
 * differences. The track number is the one value kept here, and it moves only in that method.
 */
#include "app/mpris/MprisControl.h"

#include "app/Controller.h"
#include "common/Cp1250.h"

#include <QDBusObjectPath>

#include <algorithm>
#include <cmath>

namespace zelvio {

namespace {

const QString kPlaybackStatus = QStringLiteral("PlaybackStatus");
const QString kMetadata = QStringLiteral("Metadata");
const QString kVolume = QStringLiteral("Volume");
const QString kCanGoNext = QStringLiteral("CanGoNext");
const QString kCanGoPrevious = QStringLiteral("CanGoPrevious");

// What plays, else what play() would start.
const Station& shownStation(const Controller& controller)
{
    return controller.playback().stopped() ? controller.lastStation() : controller.playback().station();
}

} // namespace

MprisControl::MprisControl(Controller& controller)
    : m_controller(controller)
{
    connect(&controller, &Controller::playbackChanged, this, &MprisControl::announceChanges);
    connect(&controller, &Controller::volumeChanged, this, &MprisControl::announceChanges);
    connect(&controller, &Controller::catalogueChanged, this, &MprisControl::announceChanges);
    // Sets the starting point for later comparisons. The key built there holds at least two line
    // ends, so it differs from the empty m_trackKey and m_track becomes 1. Nothing can be
    // connected to propertiesChanged yet, so this first emit reaches no receiver.
    announceChanges();
}

void MprisControl::raise()
{
    m_controller.bringToFront();
}

void MprisControl::quit()
{
    // Queued, so the event loop runs closeProgram after this call has returned; a direct call
    // would start the shutdown inside the D-Bus slot.
    QMetaObject::invokeMethod(&m_controller, &Controller::closeProgram, Qt::QueuedConnection);
}

void MprisControl::play()
{
    if (m_controller.playback().stopped())
        m_controller.resume();
}

void MprisControl::stop()
{
    m_controller.stop();
}

void MprisControl::playPause()
{
    if (m_controller.playback().stopped())
        play();
    else
        stop();
}

// Media controls expect nothing of these while they are said to be impossible.
void MprisControl::next()
{
    if (canStepStations())
        m_controller.playNext();
}

void MprisControl::previous()
{
    if (canStepStations())
        m_controller.playPrevious();
}

void MprisControl::setVolume(double volume)
{
    // std::clamp lets NaN through, because its comparisons with NaN are false, and lround has no
    // defined result for it.
    if (std::isnan(volume))
        return;
    // Rounded, as 0.29 * 100 comes out just below 29 and a plain cast would store 28. An input of
    // 1.7 is clamped first and gives 100.
    m_controller.setVolume(int(std::lround(std::clamp(volume, 0.0, 1.0) * 100)));
}

QString MprisControl::playbackStatus() const
{
    return m_controller.playback().stopped() ? QStringLiteral("Stopped") : QStringLiteral("Playing");
}

QVariantMap MprisControl::metadata() const
{
    const Station& station = shownStation(m_controller);
    if (station.isEmpty())
        return {};
    const QString name = fromCp1250(station.name);
    const QString& title = m_controller.streamTitle();
    QVariantMap metadata{
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/zelvio/track/") + QString::number(m_track)))},
        {QStringLiteral("xesam:title"), title.isEmpty() ? name : title},
        {QStringLiteral("xesam:artist"), QStringList{name}},
    };
    if (!station.quality.isEmpty())
        metadata.insert(QStringLiteral("xesam:comment"), QStringList{fromCp1250(station.quality)});
    return metadata;
}

double MprisControl::volume() const
{
    return m_controller.volume() / 100.0;
}

bool MprisControl::canStepStations() const
{
    return m_controller.hasStationsToStep();
}

QVariantMap MprisControl::currentProperties() const
{
    const bool canStep = canStepStations();
    return {{kPlaybackStatus, playbackStatus()},
            {kMetadata, metadata()},
            {kVolume, volume()},
            {kCanGoNext, canStep},
            {kCanGoPrevious, canStep}};
}

void MprisControl::announceChanges()
{
    const Station& station = shownStation(m_controller);
    // Address and quality tell two qualities of one station apart; neither can hold a line end.
    const QString trackKey =
        fromCp1250(station.url + '\n' + station.quality) + QLatin1Char('\n') + m_controller.streamTitle();
    if (trackKey != m_trackKey) {
        m_trackKey = trackKey;
        ++m_track;
    }
    // Taken only after the track number has moved, because metadata() puts m_track into the track
    // id.
    const QVariantMap current = currentProperties();
    QVariantMap changed;
    for (auto it = current.begin(); it != current.end(); ++it)
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // Stored before the emit, so a change that a receiver sets off is compared with the new
    // values.
    m_announced = current;
    if (!changed.isEmpty())
        Q_EMIT propertiesChanged(changed);
}

} // namespace zelvio
