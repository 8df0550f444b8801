#pragma once

#include <QDialog>

namespace zelvio {

// The settings dialog: skins, the catalogue update and the start-up options.
class TSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget* mainWindow);

    QString ChosenSkin;
    bool SkinAccepted = false;
    bool OptionsChanged = false;
};

} // namespace zelvio
