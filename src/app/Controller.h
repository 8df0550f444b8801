#pragma once

#include "catalogue/NeighbourStation.h"
#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/ServiceHost.h"
#include "common/Station.h"
#include "common/UrlOpener.h"
#include "history/TitleHistory.h"
#include "net/HttpClient.h"
#include "player/MediaPlayer.h"
#include "player/Playback.h"
#include "player/QualityFallback.h"
#include "player/StatusCycle.h"
#include "player/SwitchOffTimer.h"
#include "services/DirectorySearch.h"
#include "services/StatisticsReport.h"
#include "settings/StartupOptions.h"
#include "skin/SkinLoader.h"
#include "window/MainWindow.h"

#include <QObject>

#include <memory>
#include <optional>

namespace zelvio {

class AboutDialog;
class AddStationDialog;
class DirectorySearchDialog;
class HistoryDialog;
class SettingsDialog;
class StationSelectionDialog;

// What the program gets from the platform; tests pass fakes.
struct Platform
{
    QString programDir;
    MessageBoxes& boxes;
    UrlOpener& urlOpener;
    Clock& clock; // also runs the status cycle's timers
    HttpClient& http;
};

// The program: the player and what drives it, the main window as its view, and the dialogs, made when first
// needed and kept for the run (each remembers a few choices from one showing to the next).
class Controller final : public QObject
{
    Q_OBJECT
public:
    Controller(const Platform& platform, std::unique_ptr<MediaPlayer> player);
    ~Controller() override;

    [[nodiscard]] MainWindow& window() { return m_window; }
    [[nodiscard]] const Playback& playback() const { return m_playback; }
    [[nodiscard]] const StartupOptions& options() const { return m_options; }
    [[nodiscard]] const QString& skin() const { return m_skin; }
    [[nodiscard]] bool slim() const { return m_slim; }
    [[nodiscard]] int volume() const { return m_volume; }
    // The station the settings file remembers as the last one: what start-up and resume() play.
    [[nodiscard]] const Station& lastStation() const { return m_lastStation; }
    // The title the playing stream announced when last polled; empty while stopped.
    [[nodiscard]] const QString& streamTitle() const { return m_streamTitle; }
    // The web services' host as the settings file names it, read at start.
    [[nodiscard]] const QByteArray& serviceHost() const { return m_serviceHost; }
    // The station directory on the host the settings file names, or the public one; made at its first use.
    [[nodiscard]] DirectorySearch& directory();

    // The user's requests, also reachable from the window's buttons and the tray menu.
    void chooseAndPlay();
    // Plays the last station as start-up resumes it; nothing when there is none.
    void resume();
    // The station after or before the last one in the selection dialog's order, with the quality last chosen for it;
    // it becomes the last station as a choice in the dialog does. Nothing when no station has an address.
    void playNext();
    void playPrevious();
    // More than one station in the catalogue to step through; read anew after the catalogue may have changed.
    [[nodiscard]] bool hasStationsToStep();
    void stop();
    // Stops what plays; when nothing does, plays the last station, or lets the user choose one when there is none.
    void playOrStop();
    void toggleSize();
    void openSettings();
    void openAbout();
    // "Historie skladeb": the titles that played.
    void openHistory();
    void closeProgram();
    void setVolume(int volume);
    // The volume so much up or down, kept within 0 to 100, and stored as any chosen volume is.
    void changeVolumeBy(int change);
    // Switches the radio off after so many minutes from now; 0 cancels.
    void switchOffIn(int minutes);
    // Another start asked for the program: the window comes back from the tray or the taskbar and to the front,
    // and an open dialog stays above it.
    void bringToFront();

    // The computer is about to sleep: the stream closes, and the station still counts as playing.
    void closeForSleep();
    // The computer woke: the station that counts as playing opens again at once.
    void reopenAfterSleep();
    // The network is back: a stream waiting to be reopened tries at once.
    void retryStream();
    // The stream closed for sleep may still hold its connection.
    [[nodiscard]] bool streamReleasing() const { return m_player->releasing(); }

Q_SIGNALS:
    // Something plays or stops, another station starts, or the stream announces another title.
    void playbackChanged();
    void volumeChanged();
    void optionsChanged();
    // A dialog that may have changed the catalogue closed.
    void catalogueChanged();

private:
    void start();
    void play(const Station& station);
    void startPlaying(const Station& station);
    void playNeighbour(StationStep step);
    void catalogueMayHaveChanged();
    void announcePlayback();
    void pollStreamTitle();
    [[nodiscard]] bool readSettings();
    void applySkin(const QString& name, SkinLoader::UnsavedName unsaved = SkinLoader::UnsavedName::Report);
    void showVolume();
    void showSwitchOff();
    // The listener changed what they hear: a fading switch-off gives way.
    void listenerActed();
    void storeVolume();
    [[nodiscard]] std::optional<QByteArray> addStation(const std::optional<QByteArray>& station);
    [[nodiscard]] bool searchDirectory(const std::optional<QByteArray>& station);
    [[nodiscard]] QString settingsPath() const;

    Platform m_platform;
    std::unique_ptr<MediaPlayer> m_player;
    StatisticsReport m_statistics;
    BitmapPreload m_startUpBitmaps; // read while the window is built
    MainWindow m_window;
    Playback m_playback;
    QualityFallback m_qualityFallback;
    SwitchOffTimer m_switchOff;
    StatusCycle m_statusCycle;
    SkinLoader m_skinLoader;
    TitleHistory m_history;
    std::unique_ptr<QObject> m_timers = std::make_unique<QObject>(); // owns the status timers; closing ends them

    StartupOptions m_options;
    Station m_lastStation; // as the settings file remembers it
    ChosenQualities m_chosenQualities;
    std::optional<bool> m_stationsToStep; // unknown until asked, and again once the catalogue may have changed
    QString m_streamTitle;
    QByteArray m_serviceHost = ServiceHost; // the built-in host unless the settings file names another
    QByteArray m_directoryHost;             // empty for the public directory
    std::unique_ptr<DirectorySearch> m_directory;
    QString m_skin;
    bool m_slim = false;
    int m_volume = 0;

    std::unique_ptr<StationSelectionDialog> m_stationDialog;
    std::unique_ptr<AddStationDialog> m_addStationDialog;
    std::unique_ptr<DirectorySearchDialog> m_directoryDialog;
    std::unique_ptr<SettingsDialog> m_settingsDialog;
    std::unique_ptr<AboutDialog> m_aboutDialog;
    std::unique_ptr<HistoryDialog> m_historyDialog;
};

} // namespace zelvio
