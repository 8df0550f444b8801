#pragma once

#include "catalogue/StationSelectionLogic.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zelvio {

class LinkLabel;

// The station selection dialog. What it does lives in StationSelectionLogic; the widgets only pass the user's
// actions on and show the outcome.
class StationSelectionDialog final : public QDialog
{
    Q_OBJECT
public:
    using AddStation = StationSelectionLogic::AddStation; // the program's add flow

    StationSelectionDialog(QWidget* parent, QString programDir, MessageBoxes& boxes, UrlOpener& urlOpener,
                           AddStation addStation);

    // Shows "Hledat v adresáři…", which runs `searchDirectory` above this dialog.
    void setSearchDirectory(StationSelectionLogic::SearchDirectory searchDirectory);

    // Shows the dialog modally: the station chosen with "Spustit" (already stored as the last station), else
    // nullopt.
    [[nodiscard]] std::optional<Station> run();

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
    void selectStation(int row);
    void showStations();
    void showQualities();
    void showInfo();
    void askAndImport();
    void askAndExport();

    StationSelectionLogic m_logic;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QListWidget* m_stationList = nullptr;
    QComboBox* m_qualityBox = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_qualityLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    QLabel* m_locationLabel = nullptr;
    QLabel* m_countryLabel = nullptr;
    QLabel* m_antennaLabel = nullptr;
    QLabel* m_internetLabel = nullptr;
    QLabel* m_ownerLabel = nullptr;
    LinkLabel* m_webLabel = nullptr;
    QPlainTextEdit* m_frequencyMemo = nullptr;
    QPlainTextEdit* m_descMemo = nullptr;
    QPushButton* m_importButton = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_stornoButton = nullptr;
};

} // namespace zelvio
