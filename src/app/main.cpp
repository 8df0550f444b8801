#include "app/DesktopUrlOpener.h"
#include "app/Forms.h"
#include "app/KantovarForm.h"
#include "app/QtMessageBoxes.h"
#include "app/ZelvioApplication.h"
#include "common/ProgramDir.h"
#include "player/MpvPlayer.h"

#include <exception>

int main(int argc, char** argv)
{
    using namespace zelvio;
    preferX11UnderWayland();
    ZelvioApplication app(argc, argv);
    try {
        QtMessageBoxes boxes;
        DesktopUrlOpener urlOpener;
        SystemClock clock;
        const Platform platform{resolveProgramDir(currentProgramDirSources()), boxes, urlOpener, clock,
                                &createMpvPlayer};
        Forms forms(platform);
        QObject::connect(&forms.KantovarForm(), &TKantovarForm::closed, &app, &QApplication::quit);
        forms.KantovarForm().show();
        forms.KantovarForm().activateWindow(); // the first activation restores the stored placement
        return app.exec();
    } catch (const std::exception& e) {
        ZelvioApplication::showException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ZelvioApplication::showException({});
    }
    return 1;
}
