#include "catalogue/AddRadioForm.h"

namespace zelvio {

TAddRadioForm::TAddRadioForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("AddRadioForm"));
    setWindowTitle(QStringLiteral("Přidat rádio nebo kvalitu"));
    setFixedSize(380, 397);
}

} // namespace zelvio
