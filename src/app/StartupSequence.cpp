/*
 * Puts the main window into a known idle state, lays the saved settings over it, then applies the
 * skin, resumes the last station if wanted and shows the volume. The steps share their data
 * through the references in StartupContext: readSettings() fills them, and the later steps read
 * from there. The defaults therefore have to be set before the settings are read.
 */
#include "app/StartupSequence.h"

#include "common/Cp1250.h"
#include "common/ElapsedTime.h"
#include "common/Scramble.h"
#include "player/IdleTexts.h"
#include "settings/SettingsFile.h"

namespace zelvio {
namespace {

// Reads section SETTINGS; false when the file could not even take the LastLogin line.
bool readSettings(const StartupContext& ctx)
{
    SettingsFile settings(ctx.state.settingsPath());
    // The write also tests the file: when it fails, nothing below is read and the context keeps
    // its values.
    if (!settings.writeLastLogin(ctx.clock.now()))
        return false;
    ctx.component.CurrentSkin = fromCp1250(settings.skin());
    ctx.component.SlimMode = settings.isSlim();
    ctx.state.AutoRunEnabled = settings.autoRunRadio();
    ctx.chosen.ChosenUrl = scrambleText(settings.lastRUrl(), ctx.state.ScrambleKey);
    ctx.chosen.ChosenQuality = settings.lastRQuality();
    ctx.chosen.ChosenName = settings.lastRName();
    ctx.chosen.ChosenType = settings.lastRMType();
    ctx.state.NotifyNewVersion = settings.checkNewVersion();
    ctx.state.Volume = settings.lastVolume();
    return true;
}

void resumeLastStation(const StartupContext& ctx)
{
    MainState& s = ctx.state;
    s.Stopped = false;
    s.StationName = ctx.chosen.ChosenName;
    s.StationQuality = ctx.chosen.ChosenQuality;
    s.StationType = ctx.chosen.ChosenType;
    s.StationUrl = ctx.chosen.ChosenUrl;
    s.StatsPending = true;
    ctx.stages.playUrl(ctx.chosen.ChosenUrl);
    s.StateWord = kStatePlaying;
    // Taken after playUrl() returns, so the time spent in that call is not counted as playing.
    s.PlayStartTime = ctx.clock.steadyMilliseconds();
}

} // namespace

void runStartupSequence(const StartupContext& ctx)
{
    MainState& s = ctx.state;
    s.Stopped = true;
    ctx.view.setCaption(QStringLiteral("Zelvio"));
    s.StateWord = kStateStopped;
    ctx.view.setTopLabel(s.StateWord + QStringLiteral(": "));
    ctx.view.setInfoLabel(kInfoPrefix);
    ctx.view.setStatusLabel(kStatusReady);
    ctx.view.setTimeLabel(elapsedTimeText(0));
    // Needed before readSettings(), which passes the stored address through scrambleText() with
    // this key.
    s.ScrambleKey = kScrambleKey;
    s.StatsPending = false;
    ctx.stages.clearActiveLabel();
    ctx.stages.hideTrayIcon();
    ctx.view.setTrayHint(idleTrayHint(s.StateWord));
    // Stays false when the settings cannot be read, so no station is resumed then.
    s.AutoRunEnabled = false;
    s.NotifyNewVersion = false;
    s.VersionNoticeShown = false;
    ctx.stages.enablePlacementStore();

    if (!readSettings(ctx)) {
        ctx.boxes.show(errorMessage(QStringLiteral("Nemohu otevřít soubor kantovar.ini (hlavní nastavení rádia)!")));
        ctx.component.CurrentSkin = QStringLiteral("default");
        ctx.component.SlimMode = false;
    }

    ctx.stages.applySkin(ctx.component.CurrentSkin);
    if (s.AutoRunEnabled && !ctx.chosen.ChosenUrl.isEmpty())
        resumeLastStation(ctx);
    // Comes after readSettings(), so that the stored volume is the one shown.
    ctx.stages.showVolume();
}

} // namespace zelvio
