#include "catalogue/AddRadioForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"

namespace zelvio {

TAddRadioForm::TAddRadioForm(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Tool)
{
    setObjectName(QStringLiteral("AddRadioForm"));
    setWindowTitle(QStringLiteral("Přidat rádio nebo kvalitu"));
    setFixedSize(380, 397);
}

} // namespace zelvio
