#include "dialogs/AboutForm.h"

namespace zelvio {

TOAplikaci::TOAplikaci(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("OAplikaci"));
    setWindowTitle(QStringLiteral("Informace o programu"));
    setFixedSize(360, 446);
}

} // namespace zelvio
