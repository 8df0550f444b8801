#pragma once

#include <QApplication>
#include <QTranslator>

namespace zelvio {

// The application object. An exception that no handler caught is shown in a message box, and the program goes on.
class ZelvioApplication final : public QApplication
{
    Q_OBJECT
public:
    ZelvioApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    static void showException(const QString& text);

private:
    QTranslator m_qtCzech;
};

// Loads Qt's own Czech texts (standard buttons, text fields' menus) from Qt's translations folder; false when they
// are not installed, and then Qt's English ones stay.
[[nodiscard]] bool loadQtCzech(QTranslator& translator);

// Frameless shaped windows that place themselves need X11: under Wayland take XWayland when it is there,
// unless the user chose a platform. Call before the application object exists.
void preferX11UnderWayland();

} // namespace zelvio
