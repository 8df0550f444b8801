#include "dialogs/AboutForm.h"

#include "app/Forms.h"
#include "app/KantovarForm.h"

namespace zelvio {

TOAplikaci::TOAplikaci(Forms& forms)
    : QDialog(&forms.KantovarForm(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("OAplikaci"));
    setWindowTitle(QStringLiteral("Informace o programu"));
    setFixedSize(360, 446);
}

} // namespace zelvio
