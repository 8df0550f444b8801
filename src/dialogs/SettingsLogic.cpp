#include "dialogs/SettingsLogic.h"

#include "settings/SettingsFile.h"
#include "skin/SkinFiles.h"

namespace zelvio {

QString settingsPageCaption(int page)
{
    switch (page) {
    case SkinsPage:
        return QStringLiteral("Skiny");
    case UpdatePage:
        return QStringLiteral("Aktualizace rádií");
    case OptionsPage:
        return QStringLiteral("Ostatní nastavení");
    }
    return {};
}

SettingsLogic::SettingsLogic(const MainState& state, UpdatePageView& updatePage)
    : m_state(state)
    , m_updatePage(updatePage)
{
}

void SettingsLogic::FormShow()
{
    SkinAccepted = false;
    OptionsChanged = false;
    m_skinNames = listSkins(skinsFolder(m_state.ProgramDir));
    switchPage(SkinsPage);
    resetUpdateLabels();
    m_updatePage.clearUpdateMemo();
    LBSkinsClick(m_skinNames.isEmpty() ? -1 : 0);
    setChecked(OptionBox::Autorun, m_state.AutoRunEnabled);
    setChecked(OptionBox::NewVersion, m_state.NotifyNewVersion);
}

void SettingsLogic::OKButtonClick()
{
    if (settingsPageCaption(m_activePage) == QStringLiteral("Skiny"))
        SkinAccepted = true;
}

void SettingsLogic::StornoButtonClick()
{
    SkinAccepted = false;
}

void SettingsLogic::CBAutorunClick()
{
    OptionsChanged = true;
}

void SettingsLogic::LBSkinsClick(int row)
{
    m_skinRow = row >= 0 && row < m_skinNames.size() ? row : -1;
    if (m_skinRow < 0) {
        m_preview = unknownSkin();
        return;
    }
    const QString& name = m_skinNames.at(m_skinRow);
    m_preview = previewSkin(skinsFolder(m_state.ProgramDir) + name);
    if (!m_preview.picture.isNull())
        ChosenSkin = name;
}

void SettingsLogic::switchPage(int page)
{
    if (page == m_activePage)
        return;
    TNChange();
    m_activePage = page;
}

void SettingsLogic::setChecked(OptionBox box, bool checked)
{
    bool& current = m_checked[static_cast<int>(box)];
    if (current == checked)
        return;
    current = checked;
    CBAutorunClick();
}

void SettingsLogic::TNChange()
{
    // An update's results stay in the text box until the next showing; only the labels start afresh.
    if (m_activePage == UpdatePage)
        resetUpdateLabels();
}

void SettingsLogic::resetUpdateLabels()
{
    m_updatePage.setUpdateLabel(QStringLiteral("Připraven"));
    m_updatePage.setCelkLabel({});
    m_updatePage.setDetailLabel({});
}

void SaveOptions(MainState& state, bool autoRunRadio, bool checkNewVersion)
{
    SettingsFile settings(state.settingsPath());
    if (!settings.writeAutoRunRadio(autoRunRadio) || !settings.writeCheckNewVersion(checkNewVersion))
        return;
    state.AutoRunEnabled = autoRunRadio;
    state.NotifyNewVersion = checkNewVersion;
}

} // namespace zelvio
