// The whole program against the web service as deploy/ hosts it: service_nginx.sh starts nginx, prepares the program
// folder named by ZELVIO_HOME (its kantovar.ini points ServiceHost at nginx) and checks the server's side afterwards.
// Here the update runs from the settings dialog over the real HTTP client, and a station of the update starts.
#include "app/Controller.h"
#include "net/HttpClient.h"
#include "services/StatisticsReport.h"

#include "Version.h"
#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"
#include "support/FakeMessageBoxes.h"
#include "support/FakeUrlOpener.h"
#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TestSkin.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace zelvio {
namespace {

using namespace testing;

QString environment(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

TEST(ServiceLive, TheProgramMergesTheServedUpdateAndReportsTheStationItStarts)
{
    const QString home = environment("ZELVIO_HOME");
    const QByteArray serviceHost = qgetenv("ZELVIO_SERVICE_HOST");
    ASSERT_FALSE(home.isEmpty()) << "run by service_nginx.sh, which names the program folder";
    ASSERT_FALSE(serviceHost.isEmpty());
    const QString programDir = QDir(home).absolutePath() + QLatin1Char('/');
    TestSkin skin;
    skin.name = QStringLiteral("default");
    skin.writeTo(programDir);

    FakeMessageBoxes boxes;
    FakeUrlOpener urlOpener;
    FakeClock clock;
    const std::unique_ptr<HttpClient> http = createHttpClient();
    auto* player = new FakeMediaPlayer; // owned by the controller
    Controller controller({programDir, boxes, urlOpener, clock, *http}, std::unique_ptr<MediaPlayer>(player));
    controller.window().show();
    controller.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&controller.window()));
    EXPECT_EQ(controller.serviceHost(), serviceHost);

    QString updateStatus;
    whileModal([&controller] { controller.openSettings(); },
               [&updateStatus](QWidget& dialog) {
                   child<QTabWidget>(dialog, "TN")->setCurrentIndex(1);
                   auto* button = child<QPushButton>(dialog, "UpdateButton");
                   button->click();
                   EXPECT_TRUE(QTest::qWaitFor([button] { return button->isEnabled(); }, 15000))
                       << "the update did not end";
                   updateStatus = child<QLabel>(dialog, "UpdateLabel")->text();
               });
    EXPECT_EQ(updateStatus, QStringLiteral("Aktualizace ukončena OK"));
    EXPECT_FALSE(QFile::exists(programDir + QStringLiteral("rwebupdate.ini")));

    // The first station of the merged catalogue, started with "Spustit".
    QString chosen;
    whileModal([&controller] { controller.chooseAndPlay(); },
               [&chosen](QWidget& dialog) {
                   auto* stations = dialog.findChild<QListWidget*>();
                   ASSERT_NE(stations, nullptr);
                   ASSERT_GT(stations->count(), 0) << "the catalogue is empty after the update";
                   stations->setCurrentRow(0);
                   chosen = stations->currentItem()->text();
                   child<QAbstractButton>(dialog, "PlayButton")->click();
               });
    ASSERT_EQ(player->urls.size(), 1) << "no station started";
    EXPECT_TRUE(player->urls[0].startsWith(QStringLiteral("http"))) << player->urls[0].toStdString();

    // The service names a newer version than this program's: the notice, as notices are on by default, once its
    // answer is in.
    if (qgetenv("ZELVIO_NEWEST_VERSION") != ZELVIO_VERSION) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxes.shown.count(newVersionNotice(serviceHost)) == 1; }, 15000))
            << "chosen: " << chosen.toStdString();
    }
    controller.closeProgram();
}

} // namespace
} // namespace zelvio
