#pragma once

#include <QByteArray>
#include <QDialog>

namespace zelvio {

class Forms;

// The dialog that adds a station or a further quality of a station to the catalogue.
class TAddRadioForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAddRadioForm(Forms& forms);

    QByteArray CurrentStation;
    bool Added = false;
};

} // namespace zelvio
