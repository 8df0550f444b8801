#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace zelvio {

class Controller;

// What desktop media controls (media keys, panel widgets, playerctl) see of the program and may ask of it, in the
// terms of the MPRIS player interface. The bus glue only forwards calls here and sends propertiesChanged on.
class MprisControl final : public QObject
{
    Q_OBJECT
public:
    explicit MprisControl(Controller& controller);

    // Brings the window back, from the tray too, as a second start does.
    void raise();
    // Ends the program as its close button does, once the caller has had its answer.
    void quit();

    // Starts the last station when nothing plays.
    void play();
    // As the stop button, whatever the program thinks plays; a live stream cannot pause.
    void stop();
    void playPause();
    // The next or previous station of the catalogue, as the tray menu's items; nothing with one station or none.
    void next();
    void previous();
    // 0.0 to 1.0; values outside are taken as the nearest end.
    void setVolume(double volume);

    [[nodiscard]] QString playbackStatus() const;
    // Empty while there is no station at all.
    [[nodiscard]] QVariantMap metadata() const;
    [[nodiscard]] double volume() const;
    // More than one station in the catalogue.
    [[nodiscard]] bool canStepStations() const;

Q_SIGNALS:
    // The player properties whose values differ from the ones last announced, by their names on the bus.
    void propertiesChanged(const QVariantMap& changed);

private:
    void announceChanges();
    [[nodiscard]] QVariantMap currentProperties() const;

    Controller& m_controller;
    QVariantMap m_announced;
    // The track id goes up whenever the station or its title changes, so that clients see a new track.
    QString m_trackKey;
    quint64 m_track = 0;
};

} // namespace zelvio
