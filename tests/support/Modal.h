#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace zelvio::testing {

// Runs `open`, which shows a dialog modally, and `act` on that dialog while it is up; a dialog `act` leaves open is
// closed as by its close box, so that a failed check cannot leave the test waiting.
inline void whileModal(const std::function<void()>& open, const std::function<void(QWidget&)>& act)
{
    QTimer whenShown; // goes with this call, even when `open` shows nothing
    whenShown.setSingleShot(true);
    QObject::connect(&whenShown, &QTimer::timeout, [&act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    whenShown.start(0);
    open();
}

template <typename T>
T* child(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

} // namespace zelvio::testing
