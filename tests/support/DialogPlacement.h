#pragma once

#include "support/Modal.h"

#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace zelvio::testing {

// Where the dialog that `open` shows modally stands: the centre of its frame.
inline QPoint openedDialogCentre(const std::function<void()>& open)
{
    QPoint centre;
    whileModal(open, [&centre](QWidget& dialog) { centre = dialog.frameGeometry().center(); });
    return centre;
}

// A dialog of the program opens centred on its owner, the main window, and on the screen while the owner is hidden
// in the tray. `open` shows the dialog modally; `owner` is its parent, placed here off the screen's centre.
inline void expectCentredOnOwner(QWidget& owner, const std::function<void()>& open)
{
    owner.setGeometry(60, 257, 480, 146);
    owner.show();
    const QPoint shown = openedDialogCentre(open) - owner.frameGeometry().center();
    EXPECT_LE(shown.manhattanLength(), 2) << "off the owner's centre by " << shown.x() << ", " << shown.y();
    owner.hide();
    const QPoint hidden = openedDialogCentre(open) - owner.screen()->availableGeometry().center();
    EXPECT_LE(hidden.manhattanLength(), 2) << "off the screen's centre by " << hidden.x() << ", " << hidden.y();
}

} // namespace zelvio::testing
