#pragma once

#include "app/DesktopId.h"
#include "app/mpris/MprisControl.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

namespace zelvio {

// The two MPRIS interfaces of /org/mpris/MediaPlayer2. Qt exports the properties and slots under these names;
// every rule lives in MprisControl.

class MprisRootAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ none)
    Q_PROPERTY(QStringList SupportedMimeTypes READ none)
public:
    MprisRootAdaptor(QObject* parent, MprisControl& control);

    [[nodiscard]] bool yes() const { return true; }
    [[nodiscard]] bool no() const { return false; }
    [[nodiscard]] QString identity() const { return QStringLiteral("Zelvio"); }
    [[nodiscard]] QString desktopEntry() const { return QString::fromLatin1(DesktopId); }
    [[nodiscard]] QStringList none() const { return {}; }

public Q_SLOTS:
    void Raise();
    void Quit();

private:
    MprisControl& m_control;
};

class MprisPlayerAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoNext)
    Q_PROPERTY(bool CanPlay READ yes)
    Q_PROPERTY(bool CanPause READ yes)
    Q_PROPERTY(bool CanSeek READ no)
    Q_PROPERTY(bool CanControl READ yes)
public:
    MprisPlayerAdaptor(QObject* parent, MprisControl& control);

    [[nodiscard]] QString playbackStatus() const { return m_control.playbackStatus(); }
    [[nodiscard]] QVariantMap metadata() const { return m_control.metadata(); }
    [[nodiscard]] double volume() const { return m_control.volume(); }
    void setVolume(double volume) { m_control.setVolume(volume); }
    // A live stream has no position to seek in.
    [[nodiscard]] qlonglong position() const { return 0; }
    [[nodiscard]] double rate() const { return 1.0; }
    // Next and previous both step through the catalogue, round its ends.
    [[nodiscard]] bool canGoNext() const { return m_control.canStepStations(); }
    [[nodiscard]] bool yes() const { return true; }
    [[nodiscard]] bool no() const { return false; }

public Q_SLOTS:
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    // Without seeking or opening an address: these do nothing.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath&, qlonglong) {}
    void OpenUri(const QString&) {}

Q_SIGNALS:
    // The interface has it; never sent, as nothing seeks.
    void Seeked(qlonglong position);

private:
    MprisControl& m_control;
};

} // namespace zelvio
