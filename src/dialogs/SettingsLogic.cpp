/*
 * Keeps the state of the settings dialog apart from its widgets, from show() at the start of a
 * showing to outcome() at its end. In between, the calls for skins, pages, options and the update
 * change that state, and texts for the update page go out through the view.
 */
#include "dialogs/SettingsLogic.h"

#include "skin/SkinFiles.h"

namespace zelvio {

QString settingsPageCaption(SettingsPage page)
{
    switch (page) {
    case SettingsPage::Skins: return QStringLiteral("Skiny");
    case SettingsPage::Update: return QStringLiteral("Aktualizace rádií");
    case SettingsPage::Options: return QStringLiteral("Ostatní nastavení");
    }
    return {};
}

SettingsLogic::SettingsLogic(QString programDir, UpdatePageView& updatePage, StartUpdate startUpdate,
                             std::function<void()> updateEnded)
    : m_programDir(std::move(programDir))
    , m_updatePage(updatePage)
    , m_startUpdate(std::move(startUpdate))
    , m_updateEnded(std::move(updateEnded))
{
}

void SettingsLogic::show(const StartupOptions& current)
{
    // Cleared before setOptions() below, so options that differ from those kept since the last
    // showing already count as changed.
    m_skinAccepted = false;
    m_optionsChanged = false;
    m_skinNames = listSkins(skinsFolder(m_programDir));
    switchPage(SettingsPage::Skins);
    resetUpdateTexts();
    m_updatePage.setLog({});
    selectSkin(m_skinNames.isEmpty() ? -1 : 0);
    setOptions(current);
}

void SettingsLogic::selectSkin(int row)
{
    m_skinRow = row >= 0 && row < m_skinNames.size() ? row : -1;
    if (m_skinRow < 0) {
        m_preview = unknownSkin();
        return;
    }
    const QString& name = m_skinNames.at(m_skinRow);
    m_preview = previewSkin(skinsFolder(m_programDir) + name);
    // A skin that fails to load leaves the earlier choice: with A chosen and a broken B selected,
    // accept() on the skins page still hands back A.
    if (!m_preview.picture.isNull())
        m_chosenSkin = name;
}

void SettingsLogic::switchPage(SettingsPage page)
{
    if (page == m_activePage)
        return;
    // An update's results stay in the log until the next showing; only the labels start afresh.
    if (m_activePage == SettingsPage::Update)
        resetUpdateTexts();
    m_activePage = page;
}

void SettingsLogic::setOptions(const StartupOptions& options)
{
    if (options == m_options)
        return;
    m_options = options;
    m_optionsChanged = true;
}

void SettingsLogic::accept()
{
    if (m_activePage == SettingsPage::Skins)
        m_skinAccepted = true;
}

void SettingsLogic::cancel()
{
    m_skinAccepted = false;
}

void SettingsLogic::update()
{
    if (m_updating || !m_startUpdate)
        return;
    // Set before the start, so that an update calling back at once ends with the flag cleared and
    // not stuck at true.
    m_updating = true;
    m_update = m_startUpdate(m_updatePage, [this] { endUpdate(); });
}

void SettingsLogic::stopUpdate()
{
    m_update.reset();
    // If destroying the update already called back, the flag is down and the end is not reported
    // twice.
    if (m_updating)
        endUpdate();
}

void SettingsLogic::endUpdate()
{
    m_updating = false;
    if (m_updateEnded)
        m_updateEnded();
}

SettingsOutcome SettingsLogic::outcome() const
{
    SettingsOutcome outcome;
    if (m_skinAccepted)
        outcome.skin = m_chosenSkin;
    if (m_optionsChanged)
        outcome.options = m_options;
    return outcome;
}

void SettingsLogic::resetUpdateTexts()
{
    m_updatePage.setStatus(QStringLiteral("Připraven"));
    m_updatePage.setTotals({});
    m_updatePage.setDetails({});
}

} // namespace zelvio
