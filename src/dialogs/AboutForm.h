#pragma once

#include <QDialog>

namespace zelvio {

// The about dialog.
class TOAplikaci : public QDialog
{
    Q_OBJECT
public:
    explicit TOAplikaci(QWidget* mainWindow);
};

} // namespace zelvio
