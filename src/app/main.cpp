#include "app/CommandLine.h"
#include "app/Controller.h"
#include "app/DesktopUrlOpener.h"
#include "app/OneCopy.h"
#include "app/QtMessageBoxes.h"
#include "app/QtSystemBus.h"
#include "app/SleepKeeper.h"
#include "app/StartUpWarmUp.h"
#include "app/WindowZoom.h"
#include "app/ZelvioApplication.h"
#include "app/mpris/MprisService.h"
#include "app/notify/QtNotificationBus.h"
#include "app/notify/TitleNotifier.h"
#include "common/ProgramDir.h"
#include "net/HttpClient.h"
#include "player/MpvPlayer.h"

#include <csignal>
#include <exception>
#include <optional>

int main(int argc, char** argv)
{
    using namespace zelvio;
    // A write into a connection that the other side has closed fails with an error to handle; it must not end the
    // program, whichever library writes.
    std::signal(SIGPIPE, SIG_IGN);
    // --help, --version and a wrong command line are answered before anything opens the display.
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    preferX11UnderWayland();
    // Before the application: the window's zoom is read from the program folder's settings file.
    const QString programDir = resolveProgramDir(currentProgramDirSources());
    applyWindowZoom(programDir);
    StartUpWarmUp warmUp;
    ZelvioApplication app(argc, argv);
    try {
        QtMessageBoxes boxes;
        DesktopUrlOpener urlOpener;
        SystemClock clock;
        // A second start on the same folder brings the running copy's window to the front and ends.
        OneCopy oneCopy(programDir);
        if (!oneCopy.claim())
            return 0;
        const std::unique_ptr<HttpClient> http = createHttpClient();
        warmUp.waitForFonts();
        Controller controller({programDir, boxes, urlOpener, clock, *http}, createMpvPlayer());
        QObject::connect(&oneCopy, &OneCopy::frontRequested, &controller, &Controller::bringToFront);
        QObject::connect(&controller.window(), &MainWindow::closed, &app, &QApplication::quit);
        // The session bus is asked for a name, and the system bus is connected to: round trips the first picture
        // need not wait for.
        std::unique_ptr<MprisService> mpris;
        std::unique_ptr<QtSystemBus> systemBus;
        std::unique_ptr<SleepKeeper> sleepKeeper;
        std::unique_ptr<TitleNotifier> titleNotifier;
        QObject::connect(&controller.window(), &MainWindow::firstPainted, &controller, [&] {
            mpris = MprisService::publish(QDBusConnection::sessionBus(), controller);
            titleNotifier = std::make_unique<TitleNotifier>(
                controller, std::make_unique<QtNotificationBus>(QDBusConnection::sessionBus()));
            systemBus = std::make_unique<QtSystemBus>(QDBusConnection::systemBus());
            sleepKeeper = std::make_unique<SleepKeeper>(controller, *systemBus);
        });
        controller.window().show();
        controller.window().activateWindow(); // the first activation restores the stored placement
        return app.exec();
    } catch (const std::exception& e) {
        ZelvioApplication::showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ZelvioApplication::showException({});
    }
    return 1;
}
