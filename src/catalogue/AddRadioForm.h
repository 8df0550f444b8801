#pragma once

#include "catalogue/AddRadioLogic.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace zelvio {

class Forms;

// The dialog that adds a station or a further quality of a station to the catalogue.
// What it does lives in AddRadioLogic; the widgets only pass the user's actions on and show the outcome.
class TAddRadioForm : public QDialog, public AddRadioExchange
{
    Q_OBJECT
public:
    explicit TAddRadioForm(Forms& forms);

    [[nodiscard]] AddRadioLogic& logic() { return m_logic; }
    // For a catalogue without stations, where there is no station to add a quality to.
    void selectNewStationMode();

    QRadioButton* RBNew = nullptr;
    QRadioButton* RBQuality = nullptr;
    QLineEdit* NewRadioEdit = nullptr;
    QComboBox* CBQuality = nullptr;
    QLineEdit* URLEdit = nullptr;
    QLineEdit* OwnerEdit = nullptr;
    QLineEdit* TechEdit = nullptr;
    QLineEdit* TypeEdit = nullptr;
    QLineEdit* LocationEdit = nullptr;
    QPlainTextEdit* DescMemo = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* StornoButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] QWidget* createMiddleBand();
    [[nodiscard]] QWidget* createBottomBand();
    void RBNewClick();
    [[nodiscard]] AddRadioFields typedFields() const;
    void showFields();

    AddRadioLogic m_logic;
};

} // namespace zelvio
