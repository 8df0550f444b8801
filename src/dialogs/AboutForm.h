#pragma once

#include <QDialog>

namespace zelvio {

class Forms;

// The about dialog.
class TOAplikaci : public QDialog
{
    Q_OBJECT
public:
    explicit TOAplikaci(Forms& forms);
};

} // namespace zelvio
