#include "catalogue/SelectForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"

namespace zelvio {

TSelectForm::TSelectForm(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Tool)
{
    setObjectName(QStringLiteral("SelectForm"));
    setWindowTitle(QStringLiteral("Výběr rádia"));
    setFixedSize(473, 480);
}

} // namespace zelvio
