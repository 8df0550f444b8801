#pragma once

#include "common/Clock.h"
#include "common/MainState.h"
#include "common/MessageBoxes.h"
#include "player/ComponentForm.h"
#include "player/StatusView.h"

namespace zelvio {

// The stages of start-up that other parts of the main window carry out.
class StartupStages
{
public:
    virtual ~StartupStages() = default;
    virtual void clearActiveLabel() = 0;
    virtual void hideTrayIcon() = 0;
    // From now on the window placement is restored at every activation.
    virtual void enablePlacementStore() = 0;
    virtual void applySkin(const QString& name) = 0;
    virtual void playUrl(const QByteArray& url) = 0;
    // Player volume, knob place and hint from the current volume.
    virtual void showVolume() = 0;
};

struct StartupContext
{
    MainState& state;
    ChosenStation& chosen;
    TComponentForm& component;
    StatusView& view;
    StartupStages& stages;
    MessageBoxes& boxes;
    const Clock& clock;
};

// What the main window does when it is first shown: idle texts, settings, skin, resumed station, volume.
void runStartupSequence(const StartupContext& ctx);

} // namespace zelvio
