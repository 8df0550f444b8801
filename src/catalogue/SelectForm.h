#pragma once

#include "catalogue/SelectionLogic.h"
#include "common/MainState.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zelvio {

class Forms;
class LinkLabel;

// The station selection dialog. Its chosen fields also carry the last station from the settings file to start-up.
// What it does lives in SelectionLogic; the widgets only pass the user's actions on and show the outcome.
class TSelectForm : public QDialog, public ChosenStation
{
    Q_OBJECT
public:
    explicit TSelectForm(Forms& forms);

    [[nodiscard]] SelectionLogic& logic() { return m_logic; }

    QPushButton* AddButton = nullptr;
    QPushButton* DeleteButton = nullptr;
    QListWidget* LBRadios = nullptr;
    QComboBox* CBQuality = nullptr;
    QFrame* InfoPanel = nullptr;
    QLabel* RadioNameLabel = nullptr;
    QLabel* QualityLabel = nullptr;
    QLabel* TypeLabel = nullptr;
    QLabel* LocationLabel = nullptr;
    QLabel* CountryLabel = nullptr;
    QLabel* AntennaLabel = nullptr;
    QLabel* InternetLabel = nullptr;
    QLabel* OwnerLabel = nullptr;
    LinkLabel* WebLabel = nullptr;
    QPlainTextEdit* FrequencyMemo = nullptr;
    QPlainTextEdit* DescMemo = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* StornoButton = nullptr;

public Q_SLOTS:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QWidget* createMiddleBand();
    [[nodiscard]] QWidget* createInfoPanel();
    [[nodiscard]] QWidget* createBottomBand();
    void connectControls();
    void LBRadiosClick(int row);
    void showStations();
    void showQualities();
    void showInfo();

    SelectionLogic m_logic;
};

} // namespace zelvio
