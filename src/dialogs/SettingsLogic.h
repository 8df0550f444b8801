#pragma once

#include "common/Pending.h"
#include "dialogs/SkinPreview.h"
#include "services/UpdatePageView.h"
#include "settings/StartupOptions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace zelvio {

// The pages of the settings dialog, in the order of its tabs.
enum class SettingsPage { Skins, Update, Options };
[[nodiscard]] QString settingsPageCaption(SettingsPage page);

// What a showing of the settings dialog hands back, whichever way it was closed.
struct SettingsOutcome
{
    std::optional<QString> skin;           // a skin accepted with OK on page "Skiny"
    std::optional<StartupOptions> options; // the options, when a box changed during the showing

    friend bool operator==(const SettingsOutcome&, const SettingsOutcome&) = default;
};

// Starts a catalogue update on the update page and returns it under way: it calls `finished` once it has ended, and
// destroying it cancels it.
using StartUpdate = std::function<std::unique_ptr<Pending>(UpdatePageView& page, std::function<void()> finished)>;

// The settings dialog without its widgets: what a showing shows and what it hands back.
class SettingsLogic
{
public:
    // `updateEnded` hears when an update ends, whether it finished or was stopped.
    SettingsLogic(QString programDir, UpdatePageView& updatePage, StartUpdate startUpdate,
                  std::function<void()> updateEnded = {});

    // Starts a showing: lists the skins, opens page "Skiny" on the first of them, resets the update page and takes
    // the options in use as the boxes' states.
    void show(const StartupOptions& current);
    // Selects a row of the skin list (-1: none) and previews that skin; a skin whose preview loads becomes the
    // chosen one, kept from showing to showing.
    void selectSkin(int row);
    // Makes `page` the active page; the page being left is still the active one while it is left.
    void switchPage(SettingsPage page);
    // The boxes' states; any change counts, whoever makes it, even one back to the first state.
    void setOptions(const StartupOptions& options);
    void accept();
    void cancel();
    // Starts the catalogue update, unless one is running: a second one must not merge over the first.
    void update();
    // Cancels a running update: the catalogue stays as it was, unless the update had already stored it whole.
    void stopUpdate();

    [[nodiscard]] SettingsOutcome outcome() const;
    [[nodiscard]] SettingsPage activePage() const { return m_activePage; }
    [[nodiscard]] const QStringList& skinNames() const { return m_skinNames; }
    [[nodiscard]] int skinRow() const { return m_skinRow; }
    [[nodiscard]] const SkinPreview& preview() const { return m_preview; }
    [[nodiscard]] const StartupOptions& options() const { return m_options; }
    [[nodiscard]] bool updating() const { return m_updating; }

private:
    void resetUpdateTexts();

    void endUpdate();

    QString m_programDir;
    UpdatePageView& m_updatePage;
    StartUpdate m_startUpdate;
    std::function<void()> m_updateEnded;
    std::unique_ptr<Pending> m_update; // kept until the next update or its cancelling once it has ended
    bool m_updating = false;
    SettingsPage m_activePage = SettingsPage::Skins;
    QStringList m_skinNames;
    int m_skinRow = -1;
    SkinPreview m_preview = unknownSkin();
    QString m_chosenSkin;
    bool m_skinAccepted = false;
    // On the first showing both boxes start unticked.
    StartupOptions m_options;
    bool m_optionsChanged = false;
};

} // namespace zelvio
