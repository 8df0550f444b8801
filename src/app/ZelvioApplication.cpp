#include "app/ZelvioApplication.h"

#include "Version.h"
#include "app/DesktopId.h"
#include "app/QtMessageBoxes.h"

#include <QLibraryInfo>

#include <exception>

namespace zelvio {

ZelvioApplication::ZelvioApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Zelvio"));
    setApplicationVersion(QStringLiteral(ZELVIO_VERSION));
    setDesktopFileName(QString::fromLatin1(DesktopId));
    // Dialogs opened from the tray while the main window is hidden must not end the program when they close.
    setQuitOnLastWindowClosed(false);
    // The program speaks Czech whatever the user's locale; so do Qt's own buttons and menus in it.
    if (loadQtCzech(m_qtCzech))
        installTranslator(&m_qtCzech);
}

bool ZelvioApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        showException({});
    }
    return false;
}

void ZelvioApplication::showException(const QString& text)
{
    QtMessageBoxes().show(standardErrorMessage(text));
}

bool loadQtCzech(QTranslator& translator)
{
    return translator.load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void preferX11UnderWayland()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace zelvio
