#include "dialogs/SettingsForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"

namespace zelvio {

TSettingsForm::TSettingsForm(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Nastavení"));
    setFixedSize(435, 379);
}

} // namespace zelvio
