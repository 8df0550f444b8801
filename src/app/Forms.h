#pragma once

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/UrlOpener.h"
#include "player/MediaPlayer.h"

#include <functional>
#include <memory>

namespace zelvio {

class TKantovarForm;
class TSelectForm;
class TComponentForm;
class TOAplikaci;
class TAddRadioForm;
class TSettingsForm;

// What the forms get from the platform; tests pass fakes.
struct Platform
{
    QString programDir;
    MessageBoxes& boxes;
    UrlOpener& urlOpener;
    const Clock& clock;
    std::function<std::unique_ptr<MediaPlayer>()> createPlayer;
};

// The six forms of the program, created once in their fixed order and alive until it ends.
// The first is the main window; each form reaches the others through this object.
class Forms
{
public:
    explicit Forms(const Platform& platform);
    ~Forms();

    [[nodiscard]] const Platform& platform() const { return m_platform; }

    TKantovarForm& KantovarForm() { return *m_kantovar; }
    TSelectForm& SelectForm() { return *m_select; }
    TComponentForm& ComponentForm() { return *m_component; }
    TOAplikaci& OAplikaci() { return *m_about; }
    TAddRadioForm& AddRadioForm() { return *m_addRadio; }
    TSettingsForm& SettingsForm() { return *m_settings; }

private:
    Platform m_platform;
    // Declared in creation order, so they are destroyed in the reverse one, the main window last.
    std::unique_ptr<TKantovarForm> m_kantovar;
    std::unique_ptr<TSelectForm> m_select;
    std::unique_ptr<TComponentForm> m_component;
    std::unique_ptr<TOAplikaci> m_about;
    std::unique_ptr<TAddRadioForm> m_addRadio;
    std::unique_ptr<TSettingsForm> m_settings;
};

} // namespace zelvio
