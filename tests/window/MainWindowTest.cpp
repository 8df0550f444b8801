#include "window/MainWindow.h"
#include "window/TrayPresence.h"

#include "support/FakeMessageBoxes.h"

#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The window shown with a 300 x 80 picture that has a 2 x 2 hole of the transparent colour at (4, 4).
struct ShownWindow
{
    ShownWindow()
    {
        QImage picture(300, 80, QImage::Format_RGB32);
        picture.fill(0x203040);
        for (const QPoint p : {QPoint(4, 4), QPoint(5, 4), QPoint(4, 5), QPoint(5, 5)})
            picture.setPixel(p, 0xFF00FF);
        window.setTransparentColor(0xFF00FF);
        window.setWindowPicture(picture);
        window.renderOutline();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget& control(Control c) { return window.control(c); }

    FakeMessageBoxes boxes;
    MainWindow window{boxes};
};

TEST(MainWindow, EveryControlCarriesTheNameSkinFilesUse)
{
    ShownWindow shown;
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = Control(i);
        EXPECT_EQ(shown.control(c).objectName(), controlName(c));
        EXPECT_EQ(controlByName(controlName(c)), c);
    }
    EXPECT_EQ(controlByName(u"SBPlayy"), std::nullopt);
}

TEST(MainWindow, TheOutlineIsCutWhereThePictureHasTheTransparentColour)
{
    ShownWindow shown;
    EXPECT_EQ(shown.window.size(), QSize(300, 80));
    const QRegion outline = shown.window.mask();
    EXPECT_FALSE(outline.contains(QPoint(4, 4)));
    EXPECT_FALSE(outline.contains(QPoint(5, 5)));
    EXPECT_TRUE(outline.contains(QPoint(6, 4)));
    EXPECT_TRUE(outline.contains(QPoint(299, 79)));
    EXPECT_FALSE(outline.contains(QPoint(300, 79)));
}

TEST(MainWindow, DoubleClickAsksForTheOtherSizeOnlyOnTheBodyTopAndTimeLabels)
{
    ShownWindow shown;
    QSignalSpy toggles(&shown.window, &MainWindow::sizeToggleRequested);
    QTest::mouseDClick(&shown.control(Control::InfoLabel), Qt::LeftButton);
    EXPECT_EQ(toggles.count(), 0);
    for (const Control c : {Control::ActiveLabel, Control::TopLabel, Control::TimeLabel})
        QTest::mouseDClick(&shown.control(c), Qt::LeftButton);
    EXPECT_EQ(toggles.count(), 3);
}

TEST(MainWindow, TheWindowIsDraggedByItsLabelsButNotByItsButtons)
{
    ShownWindow shown;
    MainWindow& w = shown.window;
    w.move(100, 100);
    QWidget& top = shown.control(Control::TopLabel);
    QTest::mousePress(&top, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 8), top.mapToGlobal(QPointF(15, 8)), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(&top, &move);
    EXPECT_EQ(w.pos(), QPoint(110, 103));

    QWidget& play = shown.control(Control::SBPlay);
    QTest::mousePress(&play, Qt::RightButton);
    QMouseEvent buttonMove(QEvent::MouseMove, QPointF(15, 8), play.mapToGlobal(QPointF(15, 8)), Qt::NoButton,
                           Qt::LeftButton, {});
    QCoreApplication::sendEvent(&play, &buttonMove);
    EXPECT_EQ(w.pos(), QPoint(110, 103));
}

TEST(MainWindow, WithoutANotificationAreaTheWindowMinimizesToTheTaskbar)
{
    ASSERT_FALSE(TrayPresence::desktopHasTray()); // the offscreen platform has none
    ShownWindow shown;
    shown.window.minimize();
    EXPECT_TRUE(shown.window.isMinimized());
    EXPECT_FALSE(shown.window.minimizedToTray());
    shown.window.restore();
    EXPECT_FALSE(shown.window.isMinimized());
    EXPECT_TRUE(shown.window.isVisible());
}

TEST(MainWindow, TheTrayMenuHasItsItemsInOrderAndAsksForWhatTheyName)
{
    ShownWindow shown;
    QStringList captions;
    for (QAction* action : shown.window.trayMenu().actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(captions, (QStringList{"Obnovit", "-", "Vybrat a spustit ...", "Zastavit", "Hlasitost", "Nastavení ...",
                                     "O aplikaci Zelvio", "-", "Zavřít"}));
    QStringList levels;
    for (QAction* action : shown.window.trayMenu().findChild<QMenu*>("Hlasitost")->actions())
        levels << action->objectName() + "=" + action->text();
    EXPECT_EQ(levels, (QStringList{"N01=Min - 0", "N101=10", "N201=20", "N301=30", "N401=40", "N501=50", "N601=60",
                                   "N701=70", "N801=80", "N901=90", "N1001=Max - 100"}));

    QSignalSpy volumes(&shown.window, &MainWindow::volumeLevelChosen);
    QSignalSpy plays(&shown.window, &MainWindow::playRequested);
    QSignalSpy closes(&shown.window, &MainWindow::closeRequested);
    shown.window.trayMenu().findChild<QAction*>("N701")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Vybrataspustit1")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Zavrit")->trigger();
    ASSERT_EQ(volumes.count(), 1);
    EXPECT_EQ(volumes[0][0].toInt(), 70);
    EXPECT_EQ(plays.count(), 1);
    EXPECT_EQ(closes.count(), 1);
}

TEST(TrayPresence, AHintOf64CharactersOrMoreIsNotTaken)
{
    QWidget window;
    QMenu menu;
    TrayPresence tray(window, menu);
    const QString fits(63, QLatin1Char('a'));
    tray.setHint(fits);
    EXPECT_EQ(tray.hint(), fits);
    tray.setHint(QString(64, QLatin1Char('b')));
    EXPECT_EQ(tray.hint(), fits);
    tray.setHint(QStringLiteral("Zelvio"));
    EXPECT_EQ(tray.hint(), "Zelvio");
}

} // namespace
