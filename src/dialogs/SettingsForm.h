#pragma once

#include <QDialog>

namespace zelvio {

class Forms;

// The settings dialog: skins, the catalogue update and the start-up options.
class TSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingsForm(Forms& forms);

    QString ChosenSkin;
    bool SkinAccepted = false;
    bool OptionsChanged = false;
};

} // namespace zelvio
