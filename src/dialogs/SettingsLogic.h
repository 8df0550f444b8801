#pragma once

#include "common/MainState.h"
#include "dialogs/SkinPreview.h"

#include <QString>
#include <QStringList>

#include <array>

namespace zelvio {

// The pages of the settings dialog, in their order.
enum SettingsPage : int { SkinsPage = 0, UpdatePage = 1, OptionsPage = 2 };
[[nodiscard]] QString settingsPageCaption(int page);

// The two start-up options of the page "Ostatní nastavení".
enum class OptionBox { Autorun, NewVersion };

// The labels of the page "Aktualizace rádií", which the dialog resets when it is shown and when the page is left.
class UpdatePageView
{
public:
    virtual ~UpdatePageView() = default;
    virtual void setUpdateLabel(const QString& text) = 0;
    virtual void setCelkLabel(const QString& text) = 0;
    virtual void setDetailLabel(const QString& text) = 0;
    virtual void clearUpdateMemo() = 0;
};

// The settings dialog without its widgets: the state it shows and what it hands back to the main window.
class SettingsLogic
{
public:
    SettingsLogic(const MainState& state, UpdatePageView& updatePage);

    // The folder name of the last selected skin whose preview loaded; kept from showing to showing.
    QString ChosenSkin;
    // The dialog was closed with OK while "Skiny" was the active page.
    bool SkinAccepted = false;
    // A box's checked state changed during this showing.
    bool OptionsChanged = false;

    void FormShow();
    void OKButtonClick();
    void StornoButtonClick();
    void CBAutorunClick();
    // Selects a row of the skin list (-1: none) and shows that skin.
    void LBSkinsClick(int row);
    // Makes `page` the active page; leaving another page raises TNChange first.
    void switchPage(int page);
    // A change of a box's checked state counts as a click, whoever makes it.
    void setChecked(OptionBox box, bool checked);

    [[nodiscard]] int activePage() const { return m_activePage; }
    [[nodiscard]] const QStringList& skinNames() const { return m_skinNames; }
    [[nodiscard]] int skinRow() const { return m_skinRow; }
    [[nodiscard]] const SkinPreview& preview() const { return m_preview; }
    [[nodiscard]] bool isChecked(OptionBox box) const { return m_checked[static_cast<int>(box)]; }

private:
    // Sees the page being left as the active one.
    void TNChange();
    void resetUpdateLabels();

    const MainState& m_state;
    UpdatePageView& m_updatePage;
    int m_activePage = SkinsPage;
    QStringList m_skinNames;
    int m_skinRow = -1;
    SkinPreview m_preview = unknownSkin();
    std::array<bool, 2> m_checked{};
};

// Writes both options into the settings file and then takes them as the main window's copies. A failed write
// ends it silently: what was written stays, and the copies keep their values.
void SaveOptions(MainState& state, bool autoRunRadio, bool checkNewVersion);

} // namespace zelvio
