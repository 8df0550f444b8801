#pragma once

#include "catalogue/AddStationLogic.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zelvio {

// The dialog that adds a station or a further quality of a station to the catalogue.
// What it does lives in AddStationLogic; the widgets only pass the user's actions on and show the outcome.
class AddStationDialog final : public QDialog
{
    Q_OBJECT
public:
    AddStationDialog(QWidget* parent, QString cataloguePath, MessageBoxes& boxes);

    // Shows the dialog modally: a further quality of `station`, or a new station when there is none.
    // The station written to, or nothing when nothing was written.
    [[nodiscard]] std::optional<QByteArray> run(const std::optional<QByteArray>& station);

private:
    [[nodiscard]] QWidget* createMiddleBand();
    [[nodiscard]] QWidget* createBottomBand();
    void chooseMode();
    [[nodiscard]] AddStationFields typedFields() const;
    void showFields();

    AddStationLogic m_logic;
    QRadioButton* m_newStationButton = nullptr;
    QRadioButton* m_newQualityButton = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_qualityBox = nullptr;
    QLineEdit* m_urlEdit = nullptr;
    QLineEdit* m_ownerEdit = nullptr;
    QLineEdit* m_techEdit = nullptr;
    QLineEdit* m_typeEdit = nullptr;
    QLineEdit* m_locationEdit = nullptr;
    QPlainTextEdit* m_descMemo = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_stornoButton = nullptr;
};

} // namespace zelvio
