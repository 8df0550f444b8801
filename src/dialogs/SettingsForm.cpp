#include "dialogs/SettingsForm.h"

namespace zelvio {

TSettingsForm::TSettingsForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Nastavení"));
    setFixedSize(435, 379);
}

} // namespace zelvio
