#pragma once

#include "dialogs/SettingsLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zelvio {

// The settings dialog: skins, the catalogue update and the other options. It lives from showing to showing, so
// the chosen skin and the boxes' states carry over; its state is that of its SettingsLogic.
class SettingsDialog final : public QDialog
{
    Q_OBJECT
public:
    // `startUpdate` starts the catalogue update behind the button "Aktualizovat rádia".
    SettingsDialog(QWidget* parent, QString programDir, StartUpdate startUpdate = {});

    // Shows the dialog modally with the current options; the outcome as SettingsOutcome says, whichever way it
    // closed.
    [[nodiscard]] SettingsOutcome run(const StartupOptions& current);

    // However the dialog closes, an update that runs is cancelled: it writes to this dialog's page.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The labels and the log of the page "Aktualizace rádií".
    struct UpdatePageTexts final : UpdatePageView
    {
        void setStatus(const QString& text) override;
        void setTotals(const QString& text) override;
        void setDetails(const QString& text) override;
        void setLog(const QString& text) override;
        void addLogLine(const QString& line) override;

        QLabel* status = nullptr;
        QLabel* totals = nullptr;
        QLabel* details = nullptr;
        QPlainTextEdit* log = nullptr;
    };

    QWidget* createSkinsPage();
    QWidget* createUpdatePage();
    QWidget* createOptionsPage();
    QWidget* createButtons();
    void showOptions();
    void takeOptions();
    void showSkinList();
    void showPreview();
    void startUpdate();
    void holdInput(bool hold);

    UpdatePageTexts m_updatePage;
    SettingsLogic m_logic;
    QTabWidget* m_pages = nullptr;
    QListWidget* m_skinList = nullptr;
    QLabel* m_skinImage = nullptr;
    QLabel* m_noSkinLabel = nullptr;
    std::array<QLabel*, 4> m_skinDetails{};
    QCheckBox* m_autoRunBox = nullptr;
    QCheckBox* m_newVersionBox = nullptr;
    QCheckBox* m_inhibitSleepBox = nullptr;
    QCheckBox* m_titleNotifyBox = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QPushButton* m_updateButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace zelvio
