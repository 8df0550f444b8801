#pragma once

#include <QByteArray>
#include <QDialog>

namespace zelvio {

// The dialog that adds a station or a further quality of a station to the catalogue.
class TAddRadioForm : public QDialog
{
    Q_OBJECT
public:
    explicit TAddRadioForm(QWidget* mainWindow);

    QByteArray CurrentStation;
    bool Added = false;
};

} // namespace zelvio
