#pragma once

#include "dialogs/DirectorySearchLogic.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace zelvio {

// "Hledat rádio": searches the station directory, plays a result as a preview and adds it to the catalogue.
// What it does lives in DirectorySearchLogic; the widgets pass the user's actions on and show the outcome.
class DirectorySearchDialog final : public QDialog
{
    Q_OBJECT
public:
    DirectorySearchDialog(QWidget* parent, DirectorySearch& directory, Clock& clock, MessageBoxes& boxes,
                          QString cataloguePath, DirectorySearchLogic::Play play);

    // Shows the dialog modally, the fields at their defaults. A result may become a further quality of
    // `selectedStation`, the station selected in the catalogue. True when the catalogue changed.
    [[nodiscard]] bool run(const std::optional<QByteArray>& selectedStation);

private:
    [[nodiscard]] QLayout* createFields();
    void showRows(int first);
    void showStatus();
    void fetchMoreAtTheEnd();
    [[nodiscard]] int currentRow() const;
    void addCurrent();

    DirectorySearchLogic m_logic;
    std::optional<QByteArray> m_selectedStation;
    bool m_added = false;
    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_countryBox = nullptr;
    QLineEdit* m_tagEdit = nullptr;
    QComboBox* m_codecBox = nullptr;
    QCheckBox* m_brokenBox = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_statusLabel = nullptr;
    QCheckBox* m_asQualityBox = nullptr;
    QPushButton* m_playButton = nullptr;
    QPushButton* m_addButton = nullptr;
};

} // namespace zelvio
