#pragma once

#include "common/MainState.h"

#include <QDialog>

namespace zelvio {

class Forms;

// The station selection dialog. Its chosen fields also carry the last station from the settings file to start-up.
class TSelectForm : public QDialog, public ChosenStation
{
    Q_OBJECT
public:
    explicit TSelectForm(Forms& forms);
};

} // namespace zelvio
