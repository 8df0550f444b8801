#pragma once

#include "dialogs/SettingsLogic.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zelvio {

class Forms;

// The settings dialog: skins, the catalogue update and the start-up options. Its state and results are those of
// SettingsLogic; the widgets only show them and pass the user's actions on.
class TSettingsForm : public QDialog, public UpdatePageView, public SettingsLogic
{
    Q_OBJECT
public:
    explicit TSettingsForm(Forms& forms);

    // UpdatePageView
    void setUpdateLabel(const QString& text) override;
    void setCelkLabel(const QString& text) override;
    void setDetailLabel(const QString& text) override;
    void clearUpdateMemo() override;

    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    QTabWidget* TN = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* StornoButton = nullptr;

    QLabel* Label2 = nullptr;
    QListWidget* LBSkins = nullptr;
    QLabel* SkinImage = nullptr;
    QLabel* InfoLabel = nullptr;
    std::array<QLabel*, 4> InfoLabels{}; // InfoLabel1 to InfoLabel4

    QLabel* UpdateLabel = nullptr;
    QPlainTextEdit* UpdateMemo = nullptr;
    QLabel* CelkLabel = nullptr;
    QLabel* DetailLabel = nullptr;
    QPushButton* UpdateButton = nullptr;
    QListWidget* LB = nullptr;

    QCheckBox* CBAutorun = nullptr;
    QCheckBox* CBNewVersion = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* createHeader();
    QWidget* createSkinsPage();
    QWidget* createUpdatePage();
    QWidget* createOptionsPage();
    QWidget* createButtons();
    QCheckBox* createOptionBox(const QString& caption, OptionBox box, QWidget* page);
    void showSkinList();
    void showPreview();
};

// The main window's settings button: shows the dialog, then applies an accepted skin and writes changed options,
// whichever way the dialog was closed.
void runSettingsDialog(Forms& forms);

} // namespace zelvio
