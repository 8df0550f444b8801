#pragma once

#include <QApplication>

namespace zelvio {

// The application object. An exception that no handler caught is shown in a message box, and the program goes on.
class ZelvioApplication final : public QApplication
{
    Q_OBJECT
public:
    ZelvioApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void showException(const QString& text);
};

// Frameless shaped windows that place themselves need X11: under Wayland take XWayland when it is there,
// unless the user chose a platform. Call before the application object exists.
void preferX11UnderWayland();

} // namespace zelvio
