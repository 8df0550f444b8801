/*
 * Joins the player, the window, the settings file, the catalogue and the dialogs: window signals
 * arrive here, change the shared state and are passed on to the parts that show or store it. The
 * first showing of the window runs start(), which reads the settings before it applies the skin
 * and perhaps resumes the last station. Stations start through startPlaying(), with play() in
 * front of it when the station is to be remembered. Timers drive the quality fallback, the
 * switch-off, the status texts and the polling of the stream's title. announcePlayback() brings
 * the title, the history and the listeners of playbackChanged() up to date after a change.
 */
#include "app/Controller.h"

#include "app/UnfinishedWrites.h"
#include "catalogue/AddStationDialog.h"
#include "catalogue/StationQualities.h"
#include "catalogue/StationSelectionDialog.h"
#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "common/Scramble.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DirectorySearchDialog.h"
#include "dialogs/HistoryDialog.h"
#include "dialogs/SettingsDialog.h"
#include "player/IdleTexts.h"
#include "services/CatalogueUpdate.h"
#include "services/DirectoryClient.h"
#include "settings/SettingsFile.h"

#include <QApplication>

#include <algorithm>
#include <utility>

namespace zelvio {
namespace {

// What a stream announces may be nothing, or one of the texts the window shows while nothing plays.
bool isSongTitle(const QString& text)
{
    // Trimmed for the comparison only: a title of blanks counts as nothing, while the history gets
    // the text as the stream sent it.
    const QString title = text.trimmed();
    return !title.isEmpty() && title != kStateStopped && title != kStatePlaying && title != kStatusReady;
}

} // namespace

// Members are built in the order of their declaration in the class, not of this list, so a part
// that uses another at once must be declared after it. The callbacks read m_serviceHost and
// m_volume when they are called, and so see what readSettings() has loaded since.
Controller::Controller(const Platform& platform, std::unique_ptr<MediaPlayer> player)
    : m_platform(platform)
    , m_player(std::move(player))
    , m_statistics(platform.http, platform.boxes, m_options)
    , m_startUpBitmaps([dir = platform.programDir] { return startUpBitmapPaths(dir); })
    , m_window(platform.boxes)
    , m_playback(*m_player, m_window, platform.clock,
                 [this](const Station& station) { m_statistics.send(station, m_serviceHost); })
    , m_qualityFallback(m_playback, *m_player, platform.clock,
                        [dir = platform.programDir](const Station& chosen) {
                            // Opened anew for each call, so stations changed since the last one
                            // are seen.
                            Catalogue catalogue(cataloguePath(dir));
                            return qualitiesToTry(catalogue, chosen);
                        })
    , m_switchOff(
          *m_player, platform.clock, [this] { return m_volume; }, [this] { stop(); })
    , m_statusCycle(m_playback, *m_player, m_window, platform.clock, m_switchOff)
    , m_skinLoader(platform.programDir, m_window, platform.boxes, &m_startUpBitmaps)
    , m_history(historyPath(platform.programDir), platform.clock, platform.boxes)
{
    connect(&m_window, &MainWindow::firstShown, this, &Controller::start);
    // What killed writes left behind goes once the window is on the screen: the start does not wait for it.
    connect(&m_window, &MainWindow::firstPainted, this, [dir = platform.programDir] { removeUnfinishedWrites(dir); });
    connect(&m_window, &MainWindow::playRequested, this, &Controller::chooseAndPlay);
    connect(&m_window, &MainWindow::playOrStopRequested, this, &Controller::playOrStop);
    connect(&m_window, &MainWindow::volumeStepRequested, this, &Controller::changeVolumeBy);
    connect(&m_window, &MainWindow::nextRequested, this, &Controller::playNext);
    connect(&m_window, &MainWindow::previousRequested, this, &Controller::playPrevious);
    connect(&m_window, &MainWindow::stopRequested, this, &Controller::stop);
    connect(&m_window, &MainWindow::sizeToggleRequested, this, &Controller::toggleSize);
    connect(&m_window, &MainWindow::settingsRequested, this, &Controller::openSettings);
    connect(&m_window, &MainWindow::aboutRequested, this, &Controller::openAbout);
    connect(&m_window, &MainWindow::historyRequested, this, &Controller::openHistory);
    connect(&m_window, &MainWindow::closeRequested, this, &Controller::closeProgram);
    connect(&m_window, &MainWindow::volumeLevelChosen, this, &Controller::setVolume);
    // Dragging changes the level at once but does not write the settings file; that happens once,
    // on volumeReleased.
    connect(&m_window, &MainWindow::volumeDragged, this, [this](int volume) {
        m_player->setVolume(volume);
        m_volume = volume;
        listenerActed();
        Q_EMIT volumeChanged();
    });
    connect(&m_window, &MainWindow::volumeReleased, this, &Controller::storeVolume);
    connect(&m_window, &MainWindow::switchOffRequested, this, &Controller::switchOffIn);
    // The stream stops while the window is closing; the skin's layout is written back once it has
    // closed.
    connect(&m_window, &MainWindow::closing, this, &Controller::stop);
    connect(&m_window, &MainWindow::closed, this, [this] { m_skinLoader.writeBackLayout(); });

    // The fallback goes first, so a change of quality is announced before the status texts are
    // advanced. The title is polled last, against the stream as the other steps left it.
    platform.clock.every(StatusCycle::kTickInterval, *m_timers, [this] {
        if (m_qualityFallback.tick())
            announcePlayback();
        m_switchOff.tick();
        m_statusCycle.tick();
        pollStreamTitle();
    });
    platform.clock.every(StatusCycle::kElapsedInterval, *m_timers, [this] { m_statusCycle.showElapsed(); });
}

// Defined here because the dialogs are only forward-declared in the header, and unique_ptr needs
// their complete types to delete them. Members go in reverse order of declaration, so each dialog
// is gone before the window or dialog whose pointer it was given.
Controller::~Controller() = default;

QString Controller::settingsPath() const
{
    // The qualifier is needed: without it the member's own name would hide the free function.
    return zelvio::settingsPath(m_platform.programDir);
}

// When the window is first shown: idle texts, settings, skin, the last station when asked for, volume.
void Controller::start()
{
    m_window.setCaption(QStringLiteral("Zelvio"));
    m_playback.showIdle();
    m_window.prepareForStart(settingsPath());
    const bool settingsRead = readSettings();
    if (!settingsRead) {
        m_platform.boxes.show(
            errorMessage(QStringLiteral("Nemohu otevřít soubor kantovar.ini (hlavní nastavení rádia)!")));
        m_skin = QStringLiteral("default");
        m_slim = false;
    }
    // One cause, one message: the skin step does not report the same settings file again.
    applySkin(m_skin, settingsRead ? SkinLoader::UnsavedName::Report : SkinLoader::UnsavedName::AlreadyReported);
    // Must follow readSettings(), which fills both the option and the last station.
    if (m_options.autoRunRadio)
        resume();
    showVolume();
}

void Controller::resume()
{
    // play() receives a reference to m_lastStation itself here, so its assignment to that member
    // is a self-assignment.
    if (!m_lastStation.isEmpty())
        play(m_lastStation);
}

void Controller::playNext()
{
    playNeighbour(StationStep::Next);
}

void Controller::playPrevious()
{
    playNeighbour(StationStep::Previous);
}

// Steps from the last station, not from what is playing: while a directory's result plays, the
// step still starts at the station chosen before it.
void Controller::playNeighbour(StationStep step)
{
    Catalogue catalogue(cataloguePath(m_platform.programDir), IniFile::Reach::ListedSections);
    const std::optional<Station> station = neighbourStation(catalogue, m_lastStation, step, m_chosenQualities);
    if (!station)
        return;
    SettingsFile settings(settingsPath());
    // As with a choice in the dialog, a settings file that cannot be written only costs the last station.
    (void)settings.writeLastStation(*station);
    play(*station);
}

// The answer is kept, so repeated questions do not read the catalogue again. One station is not
// enough, as a step would only lead back to it.
bool Controller::hasStationsToStep()
{
    if (!m_stationsToStep) {
        Catalogue catalogue(cataloguePath(m_platform.programDir), IniFile::Reach::ListedSections);
        m_stationsToStep = catalogue.stations().size() > 1;
    }
    return *m_stationsToStep;
}

void Controller::catalogueMayHaveChanged()
{
    // Cleared before the signal, so that a receiver asking hasStationsToStep() gets a fresh
    // answer.
    m_stationsToStep.reset();
    Q_EMIT catalogueChanged();
}

// Every station start goes through here: the chosen one becomes the last station, as the selection stored it.
void Controller::play(const Station& station)
{
    // Set before the start, so receivers of playbackChanged() already find the new station in
    // lastStation().
    m_lastStation = station;
    m_chosenQualities.remember(station);
    startPlaying(station);
}

// A directory's result plays as any station, and is neither remembered nor the last station.
void Controller::startPlaying(const Station& station)
{
    listenerActed(); // before the start, so the new station plays at the listener's level
    m_playback.play(station);
    // Begins after play(), so the fallback watches the station just started and not the one before
    // it.
    m_qualityFallback.begin();
    announcePlayback();
}

void Controller::announcePlayback()
{
    // The old title is swapped out first, so that one comparison tells whether it is new. While
    // stopped the title is empty, so a song heard before a stop counts as new, and is recorded
    // again, when it plays after the restart.
    const QString previous = std::exchange(m_streamTitle, m_playback.stopped() ? QString() : m_player->mediaName());
    if (m_streamTitle != previous && isSongTitle(m_streamTitle)) {
        const Station& station = m_playback.station();
        m_history.record(fromCp1250(station.name), fromCp1250(station.quality), m_streamTitle);
    }
    showSwitchOff();
    // Emitted even when the title is the same, because a start or a stop is announced here as
    // well.
    Q_EMIT playbackChanged();
}

void Controller::pollStreamTitle()
{
    // Without the comparison each tick would send playbackChanged(). A stopped player needs no
    // polling, as stop() has already cleared the title.
    if (!m_playback.stopped() && m_player->mediaName() != m_streamTitle)
        announcePlayback();
}

// False when the file could not even take the time of this start.
bool Controller::readSettings()
{
    SettingsFile settings(settingsPath());
    // Writing comes before reading: if it fails, the function returns with all members as they
    // were, and start() picks the default skin.
    if (!settings.writeLastLogin(m_platform.clock.now()))
        return false;
    m_skin = fromCp1250(settings.skin());
    m_slim = settings.isSlim();
    // The values are matched by position, so their order must follow that of StartupOptions.
    m_options = {settings.autoRunRadio(), settings.checkNewVersion(), settings.inhibitSleep(), settings.titleNotify(),
                 settings.zoom()};
    // The address passes through scrambleText() on its way from the file; the other three fields
    // are taken as stored.
    m_lastStation = {settings.lastStationName(), settings.lastStationQuality(), settings.lastStationType(),
                     scrambleText(settings.lastStationAddress(), kScrambleKey)};
    // Lets a later step away and back find the quality this station had at the last run.
    m_chosenQualities.remember(m_lastStation);
    m_volume = settings.lastVolume();
    m_serviceHost = settings.serviceHost();
    m_directoryHost = settings.directoryHost();
    return true;
}

DirectorySearch& Controller::directory()
{
    // The host is taken at the first call and kept for the run. A call before readSettings() would
    // therefore settle on the public directory, since m_directoryHost is still empty then.
    if (!m_directory)
        m_directory = createDirectorySearch(m_platform.http, m_directoryHost);
    return *m_directory;
}

void Controller::applySkin(const QString& name, SkinLoader::UnsavedName unsaved)
{
    m_skin = name;
    // Uses m_slim as it stands, so a caller that changes the size must set it first. The name may
    // be a reference to m_skin itself.
    m_skinLoader.apply(name, m_slim, unsaved);
    // Shown again because the window has just taken on another skin.
    showVolume();
}

void Controller::showVolume()
{
    m_player->setVolume(m_volume);
    m_window.showVolume(m_volume);
    Q_EMIT volumeChanged();
}

void Controller::setVolume(int volume)
{
    // Set before listenerActed(), because the switch-off timer asks for the level through a
    // callback that returns m_volume; in the other order it could get the old one.
    m_volume = volume;
    listenerActed();
    showVolume();
    // Comes last: a failed write changes m_volume to 50, which must not reach the player or the
    // window with this change.
    storeVolume();
}

void Controller::changeVolumeBy(int change)
{
    // At 97 a step of 5 gives 102, which becomes 100; at 3 a step of -5 gives -2, which becomes 0.
    setVolume(std::clamp(m_volume + change, 0, 100));
}

void Controller::switchOffIn(int minutes)
{
    if (minutes == 0)
        m_switchOff.cancel();
    else
        m_switchOff.start(minutes);
    showSwitchOff();
}

void Controller::listenerActed()
{
    m_switchOff.listenerActed();
    showSwitchOff();
}

void Controller::showSwitchOff()
{
    // The second argument tells the window whether anything plays, which is why announcePlayback()
    // calls this after starts and stops too.
    m_window.showSwitchOff(m_switchOff.minutes(), !m_playback.stopped());
}

// The player keeps what it was given; when the file cannot keep it, the next showing of the volume takes 50.
void Controller::storeVolume()
{
    SettingsFile settings(settingsPath());
    if (!settings.writeLastVolume(m_volume))
        m_volume = 50;
}

void Controller::chooseAndPlay()
{
    // Made once and shown again later; the callback captures this and is valid as long as the
    // controller, which owns the dialog.
    if (!m_stationDialog)
        m_stationDialog = std::make_unique<StationSelectionDialog>(
            &m_window, m_platform.programDir, m_platform.boxes, m_platform.urlOpener,
            [this](const std::optional<QByteArray>& station) { return addStation(station); });
    m_stationDialog->setSearchDirectory(
        [this](const std::optional<QByteArray>& station) { return searchDirectory(station); });
    // A cancelled choice leaves what plays playing.
    const std::optional<Station> chosen = m_stationDialog->run();
    // Done even after a cancelled choice, since stations may have been edited before the cancel.
    catalogueMayHaveChanged(); // stations added or deleted in the dialog
    if (chosen)
        play(*chosen);
}

std::optional<QByteArray> Controller::addStation(const std::optional<QByteArray>& station)
{
    // Reached through the selection dialog's callback, so m_stationDialog exists by now and can be
    // handed over.
    if (!m_addStationDialog)
        m_addStationDialog = std::make_unique<AddStationDialog>(m_stationDialog.get(),
                                                                cataloguePath(m_platform.programDir), m_platform.boxes);
    return m_addStationDialog->run(station);
}

bool Controller::searchDirectory(const std::optional<QByteArray>& station)
{
    // A found station goes to startPlaying() and not to play(), which keeps it out of
    // m_lastStation and the remembered qualities. m_directory is declared before this dialog and
    // so outlives it.
    if (!m_directoryDialog)
        m_directoryDialog = std::make_unique<DirectorySearchDialog>(
            m_stationDialog.get(), directory(), m_platform.clock, m_platform.boxes,
            cataloguePath(m_platform.programDir), [this](const Station& found) { startPlaying(found); });
    return m_directoryDialog->run(station);
}

// The listener's stop ends a switch-off timer too: nothing is left for it to switch off.
void Controller::stop()
{
    m_playback.stop();
    m_switchOff.cancel(); // after the stop: a faded player gets its level back only once it is closed
    // Clears the title and tells the receivers, now that playback counts as stopped.
    announcePlayback();
}

void Controller::playOrStop()
{
    if (!m_playback.stopped())
        stop();
    else if (!m_lastStation.isEmpty())
        resume();
    else
        chooseAndPlay();
}

void Controller::toggleSize()
{
    // Judged by the window's real height, not by the old flag: with a slimHeight of 60, a window
    // 60 high becomes normal and one of any other height becomes slim.
    m_slim = m_window.height() != m_skinLoader.metrics().slimHeight;
    applySkin(m_skin);
    SettingsFile settings(settingsPath());
    // A failed write is only reported; the new size stays for this run.
    if (const Result<> written = settings.writeIsSlim(m_slim); !written)
        m_platform.boxes.show(standardErrorMessage(written.error().text));
}

void Controller::openSettings()
{
    if (!m_settingsDialog)
        m_settingsDialog = std::make_unique<SettingsDialog>(
            &m_window, m_platform.programDir, [this](UpdatePageView& page, std::function<void()> finished) {
                // Built for each update with the host known at that moment. The caller gets the
                // ownership, with the update already started.
                auto update = std::make_unique<CatalogueUpdate>(m_platform.http, m_serviceHost, m_platform.programDir,
                                                                page, std::move(finished));
                update->start();
                return update;
            });
    const SettingsOutcome outcome = m_settingsDialog->run(m_options);
    // Comes before the skin and the options are handled, and whatever the outcome, since an update
    // may have run even if nothing else was changed.
    catalogueMayHaveChanged(); // by an update
    if (outcome.skin)
        applySkin(*outcome.skin);
    // A failed write ends it silently: what was written stays, and the options in use stay as they were.
    if (outcome.options && saveStartupOptions(settingsPath(), *outcome.options)) {
        // Taken over only after the save succeeded, so the options in use do not run ahead of the
        // file.
        m_options = *outcome.options;
        Q_EMIT optionsChanged();
    }
}

void Controller::openAbout()
{
    if (!m_aboutDialog)
        m_aboutDialog = std::make_unique<AboutDialog>(&m_window, m_platform.urlOpener);
    // Gathered at each showing, so the skin and its author are the current ones although the
    // dialog is kept.
    m_aboutDialog->run({localComputerName(), loggedUserName(), m_skin, fromCp1250(m_skinLoader.metrics().author)});
}

void Controller::openHistory()
{
    if (!m_historyDialog)
        m_historyDialog = std::make_unique<HistoryDialog>(&m_window, m_platform.boxes);
    m_historyDialog->run(m_history.entries());
}

void Controller::bringToFront()
{
    m_window.restore();
    // Follows restore(), so that the dialog ends up above the window it blocks; with no modal
    // dialog open the window alone comes forward.
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

void Controller::closeForSleep()
{
    // No announcement here, unlike in stop(): the station still counts as playing, so neither its
    // title nor the switch-off timer is cleared.
    m_playback.closeForSleep();
}

void Controller::reopenAfterSleep()
{
    m_playback.reopen();
    // The reopened stream may bring another title, which is then shown and recorded as usual.
    announcePlayback();
}

void Controller::retryStream()
{
    m_player->retryNow();
}

void Controller::closeProgram()
{
    stop();
    m_statistics.cancel(); // the program does not stay for the service's answer
    // Deletes the owner of the timers before the window closes, so no further tick touches the
    // window or the player.
    m_timers.reset();
    m_window.close();
}

} // namespace zelvio
