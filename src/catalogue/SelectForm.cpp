#include "catalogue/SelectForm.h"

namespace zelvio {

TSelectForm::TSelectForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("SelectForm"));
    setWindowTitle(QStringLiteral("Výběr rádia"));
    setFixedSize(473, 480);
}

} // namespace zelvio
