/*
 * Drives the real main window on the offscreen platform with mouse, keys and menu actions, and
 * checks the signals it sends, the focus, the outline and the pixels it draws. A test builds a
 * window, gives it pictures, texts or a layout, shows it and waits until it is exposed or active
 * before it looks. The window only asks for things through signals, so most actions are checked
 * with a QSignalSpy made just before them. Drawing is checked on a grabbed image, partly by
 * measured contrast, so that it holds whatever glyphs and fonts are used.
 */
#include "window/MainWindow.h"
#include "skin/BuiltInSkin.h"
#include "window/FocusRing.h"
#include "window/TrayPresence.h"

#include "support/FakeMessageBoxes.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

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
        // Colour and picture must both be set before renderOutline(), which derives the window's
        // mask from them.
        window.setTransparentColor(0xFF00FF);
        window.setWindowPicture(picture, picture);
        window.renderOutline();
        window.show();
        // Waiting matters because the platform shows the window asynchronously; until then the
        // tests would look at a window not yet on the screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget& control(Control c) { return window.control(c); }

    // Declared before the window, so that it still exists while the window is destroyed.
    FakeMessageBoxes boxes;
    MainWindow window{boxes};
};

TEST(MainWindow, EveryControlCarriesTheNameSkinFilesUse)
{
    ShownWindow shown;
    // Checks both directions for each control: the name leads back to the same control, so no two
    // controls can share one.
    for (int i = 0; i < kControlCount; ++i) {
        const auto c = Control(i);
        EXPECT_EQ(shown.control(c).objectName(), controlName(c));
        EXPECT_EQ(controlByName(controlName(c)), c);
    }
    // A near miss is refused and not matched to the closest name.
    EXPECT_EQ(controlByName(u"SBPlayy"), std::nullopt);
}

TEST(MainWindow, TheOutlineIsCutWhereThePictureHasTheTransparentColour)
{
    ShownWindow shown;
    EXPECT_EQ(shown.window.size(), QSize(300, 80));
    const QRegion outline = shown.window.mask();
    // The two opposite corners of the hole are outside the mask, while (6, 4), the first pixel to
    // its right, is inside.
    EXPECT_FALSE(outline.contains(QPoint(4, 4)));
    EXPECT_FALSE(outline.contains(QPoint(5, 5)));
    EXPECT_TRUE(outline.contains(QPoint(6, 4)));
    // The last pixel of the picture belongs to the window and the next column does not, so the
    // mask ends exactly with the picture.
    EXPECT_TRUE(outline.contains(QPoint(299, 79)));
    EXPECT_FALSE(outline.contains(QPoint(300, 79)));
}

// A Wayland compositor places the window and does not say where: the place stored under X11 outlives such a run.
TEST(MainWindow, WhereTheWindowCannotPlaceItselfTheStoredPlaceIsKept)
{
    TempDir dir;
    // The stored place differs from where the test moves the window, so writing the new place on
    // closing would change the file.
    const QByteArray stored = "[KantovarForm]\r\nShowCmd=1\r\nNormalPos=100,200,400,280\r\nPixelsPerInch=96\r\n";
    dir.write(QStringLiteral("kantovar.ini"), stored);
    FakeMessageBoxes boxes;
    MainWindow window(boxes, WindowSurface{true, false});
    window.prepareForStart(dir.file(QStringLiteral("kantovar.ini")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(300, 10);
    window.close();
    // The whole file is compared, so the other stored keys must come through untouched as well.
    EXPECT_EQ(dir.read(QStringLiteral("kantovar.ini")), stored);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Where a compositor runs, the window has an alpha channel: the hole is transparent in what is drawn, the outline
// still limits the window, and the plain colour that shows without a picture stays opaque.
TEST(MainWindow, OnATranslucentSurfaceTheTransparentColourIsDrawnTransparent)
{
    FakeMessageBoxes boxes;
    MainWindow window(boxes, WindowSurface{true, true});
    QImage picture(300, 80, QImage::Format_RGB32);
    picture.fill(0x203040);
    picture.setPixel(4, 4, 0xFF00FF);
    window.setTransparentColor(0xFF00FF);
    window.setWindowPicture(picture, {});
    window.renderOutline();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    // Here only one pixel is transparent, so its right neighbour already belongs to the outline.
    EXPECT_FALSE(window.mask().contains(QPoint(4, 4)));
    EXPECT_TRUE(window.mask().contains(QPoint(5, 4)));

    // grab() draws without regard to the mask, so a transparent pixel in the image comes from the
    // drawing itself and not from the outline.
    const QImage drawn = window.grab().toImage();
    EXPECT_EQ(qAlpha(drawn.pixel(4, 4)), 0);
    // The picture's 0x203040 with the alpha byte 0xFF in front: fully opaque.
    EXPECT_EQ(drawn.pixel(5, 4), 0xFF203040);

    window.setWindowPictureVisible(false); // what a skin whose picture failed leaves
    const QImage plain = window.grab().toImage();
    // The pixel that was a hole a moment ago has to be covered as well: with the picture hidden,
    // its transparent colour must no longer have an effect.
    EXPECT_EQ(plain.pixelColor(4, 4), builtin::plainBackground());
    EXPECT_EQ(plain.pixelColor(150, 70), builtin::plainBackground());
}

TEST(MainWindow, DoubleClickAsksForTheOtherSizeOnlyOnTheBodyTopAndTimeLabels)
{
    ShownWindow shown;
    QSignalSpy toggles(&shown.window, &MainWindow::sizeToggleRequested);
    // The label that must not react comes first, while the count is still 0; a stray signal from
    // it could otherwise hide in the sum below.
    QTest::mouseDClick(&shown.control(Control::InfoLabel), Qt::LeftButton);
    EXPECT_EQ(toggles.count(), 0);
    for (const Control c : {Control::DragSurface, Control::TopLabel, Control::TimeLabel})
        QTest::mouseDClick(&shown.control(c), Qt::LeftButton);
    // Exactly one request for each of the three controls, so none of them reports a double click
    // twice.
    EXPECT_EQ(toggles.count(), 3);
}

TEST(MainWindow, TheWindowIsDraggedByItsLabelsButNotByItsButtons)
{
    ShownWindow shown;
    MainWindow& w = shown.window;
    // A known starting place, from which the expected positions below are counted.
    w.move(100, 100);
    QWidget& top = shown.control(Control::TopLabel);
    QTest::mousePress(&top, Qt::LeftButton, {}, QPoint(5, 5));
    // Built by hand so that it can say the left button is held during the move. The pointer goes
    // from (5, 5) to (15, 8) in the label, so the window has to move by 10 and 3, from (100, 100)
    // to (110, 103).
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 8), top.mapToGlobal(QPointF(15, 8)), Qt::NoButton, Qt::LeftButton,
                     {});
    QCoreApplication::sendEvent(&top, &move);
    EXPECT_EQ(w.pos(), QPoint(110, 103));

    QWidget& play = shown.control(Control::PlayButton);
    QTest::mousePress(&play, Qt::RightButton);
    // The same move with the left button held, sent to a button this time, must leave the window
    // where the drag above put it.
    QMouseEvent buttonMove(QEvent::MouseMove, QPointF(15, 8), play.mapToGlobal(QPointF(15, 8)), Qt::NoButton,
                           Qt::LeftButton, {});
    QCoreApplication::sendEvent(&play, &buttonMove);
    EXPECT_EQ(w.pos(), QPoint(110, 103));
}

TEST(MainWindow, WithoutANotificationAreaTheWindowMinimizesToTheTaskbar)
{
    // The precondition of the whole test: with a tray the window would take the other way and hide
    // there.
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
    // Collects one entry per action, with "-" for a separator, so a single comparison covers
    // texts, order and grouping.
    QStringList captions;
    for (QAction* action : shown.window.trayMenu().actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(
        captions,
        (QStringList{"Obnovit", "-", "Vybrat a spustit ...", "Další rádio", "Předchozí rádio", "Zastavit", "Hlasitost",
                     "Vypnout za", "Historie skladeb", "Nastavení ...", "O aplikaci Zelvio", "-", "Zavřít"}));
    // The submenu is found by its object name. The names of its actions are built from N, the
    // level and a closing 1: N01 is 0, N701 is 70 and N1001 is 100.
    QStringList levels;
    for (QAction* action : shown.window.trayMenu().findChild<QMenu*>("Hlasitost")->actions())
        levels << action->objectName() + "=" + action->text();
    EXPECT_EQ(levels,
              (QStringList{"N01=Min - 0", "N101=10", "N201=20", "N301=30", "N401=40", "N501=50", "N601=60", "N701=70",
                           "N801=80", "N901=90", "N1001=Max - 100"}));

    // One spy per signal, all made before the first trigger, so a menu item wired to the wrong
    // request raises a wrong count.
    QSignalSpy volumes(&shown.window, &MainWindow::volumeLevelChosen);
    QSignalSpy plays(&shown.window, &MainWindow::playRequested);
    QSignalSpy nexts(&shown.window, &MainWindow::nextRequested);
    QSignalSpy previouses(&shown.window, &MainWindow::previousRequested);
    QSignalSpy closes(&shown.window, &MainWindow::closeRequested);
    QSignalSpy histories(&shown.window, &MainWindow::historyRequested);
    shown.window.trayMenu().findChild<QAction*>("N701")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Vybrataspustit1")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Dalsiradio1")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Predchoziradio1")->trigger();
    // Triggered a second time, so the count of 2 sets this request apart from the others, which
    // come once.
    shown.window.trayMenu().findChild<QAction*>("Predchoziradio1")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Historieskladeb1")->trigger();
    shown.window.trayMenu().findChild<QAction*>("Zavrit")->trigger();
    // An ASSERT, because the next line reads the first recorded signal.
    ASSERT_EQ(volumes.count(), 1);
    EXPECT_EQ(volumes[0][0].toInt(), 70);
    EXPECT_EQ(plays.count(), 1);
    EXPECT_EQ(nexts.count(), 1);
    EXPECT_EQ(previouses.count(), 2);
    EXPECT_EQ(histories.count(), 1);
    EXPECT_EQ(closes.count(), 1);
}

// The times are offered while a station plays, the running one checked; "Zrušit" only while one runs.
TEST(MainWindow, TheTrayMenuSwitchesOffAfterAChosenTime)
{
    ShownWindow shown;
    const QMenu& switchOff = *shown.window.trayMenu().findChild<QMenu*>("Vypnoutza");
    // Reads the menu anew on each call, so the same closure gives the state before and after each
    // change. One entry holds object name, caption, enabled and checked state.
    const auto items = [&] {
        QStringList states;
        for (const QAction* action : switchOff.actions())
            states << QStringLiteral("%1=%2%3%4")
                          .arg(action->objectName(), action->text(), action->isEnabled() ? "" : " (off)",
                               action->isChecked() ? " (checked)" : "");
        return states;
    };
    // Before the window is told anything, no time can be chosen.
    EXPECT_EQ(items(),
              (QStringList{"N15minut1=15 minut (off)", "N30minut1=30 minut (off)", "N60minut1=60 minut (off)",
                           "N90minut1=90 minut (off)", "Zrusit1=Zrušit (off)"}));
    // 0 means that no time is running, and `true` that a station plays: the times open up, while
    // the item for cancelling stays off.
    shown.window.showSwitchOff(0, true);
    EXPECT_EQ(items(),
              (QStringList{"N15minut1=15 minut", "N30minut1=30 minut", "N60minut1=60 minut", "N90minut1=90 minut",
                           "Zrusit1=Zrušit (off)"}));
    shown.window.showSwitchOff(60, true);
    EXPECT_EQ(items(),
              (QStringList{"N15minut1=15 minut", "N30minut1=30 minut", "N60minut1=60 minut (checked)",
                           "N90minut1=90 minut", "Zrusit1=Zrušit"}));

    QSignalSpy requests(&shown.window, &MainWindow::switchOffRequested);
    // This needs the state set just above: trigger() does nothing on a disabled action, and the
    // cancelling item is enabled only while a time runs.
    for (const char* name : {"N30minut1", "N60minut1", "Zrusit1"})
        shown.window.trayMenu().findChild<QAction*>(name)->trigger();
    ASSERT_EQ(requests.count(), 3);
    // Cancelling is the same request with 0 minutes. Choosing 60, which is already running, is
    // passed on too and not swallowed.
    EXPECT_EQ((QList<int>{requests[0][0].toInt(), requests[1][0].toInt(), requests[2][0].toInt()}),
              (QList<int>{30, 60, 0}));
}

TEST(MainWindow, TheHKeyAsksForTheTitleHistory)
{
    ShownWindow shown;
    // Key events belong to the active window, so the test first makes sure that it is this one.
    shown.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    QSignalSpy histories(&shown.window, &MainWindow::historyRequested);
    // Another letter first, to show that the request hangs on H and not on just any key.
    QTest::keyClick(&shown.window, Qt::Key_G);
    EXPECT_EQ(histories.count(), 0);
    QTest::keyClick(&shown.window, Qt::Key_H);
    EXPECT_EQ(histories.count(), 1);
}

// Keys go where the application sends them: to the control that has the focus, else to the active window.
void press(MainWindow& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key(key), modifiers);
}

void activate(MainWindow& window)
{
    // Activation is asynchronous. A failed ASSERT leaves only this helper, not the test that
    // called it, so the failure is recorded while the caller goes on.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QString focusedName()
{
    // Empty when nothing has the focus, so a list of visited names shows a lost focus as an empty
    // entry and does not crash.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

TEST(MainWindowKeys, TabFollowsTheButtonsMeaningThenTheVolumeAndSkipsHiddenButtons)
{
    ShownWindow shown;
    activate(shown.window);
    // Presses the key the given number of times and notes where the focus went after each press.
    const auto visit = [&shown](int key, int times) {
        QStringList names;
        for (int i = 0; i < times; ++i) {
            press(shown.window, key);
            names << focusedName();
        }
        return names;
    };
    // Eight stops and a ninth press that wraps round to the first one; this also leaves the focus
    // on SBPlay for the next step.
    EXPECT_EQ(visit(Qt::Key_Tab, 9),
              (QStringList{"SBPlay", "SBStop", "SBSettings", "SBAbout", "SBSlim", "SBMinimize", "SBClose", "IMVolume",
                           "SBPlay"}));
    shown.window.setMainOnlyControlsVisible(false); // the slim size
    // Starting from SBPlay, the first step back wraps to the volume. SBSettings and SBAbout are
    // hidden by now, so the way leads from SBSlim straight to SBStop, and the sixth press is back
    // at the start.
    EXPECT_EQ(visit(Qt::Key_Backtab, 6),
              (QStringList{"IMVolume", "SBClose", "SBMinimize", "SBSlim", "SBStop", "SBPlay"}));
}

TEST(MainWindowKeys, WithoutAFocusedButtonTheKeysAskTheWindowForTheirRequests)
{
    struct Case
    {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool onVolume; // the volume has the focus, reached by Shift+Tab
        // Kept as the SIGNAL() string because the signals differ in their parameters; member
        // pointers of different types would not fit into one field.
        const char* signal;
        // The arguments expected with the signal, empty for a signal without any. The volume keys
        // send a step of 5 or -5 and not a new level.
        QVariantList arguments;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, {}, false, SIGNAL(playOrStopRequested()), {}},
        {"Enter", Qt::Key_Return, {}, false, SIGNAL(playRequested()), {}},
        {"Up", Qt::Key_Up, {}, false, SIGNAL(volumeStepRequested(int)), {5}},
        {"the keypad's -", Qt::Key_Minus, Qt::KeypadModifier, false, SIGNAL(volumeStepRequested(int)), {-5}},
        {"Left on the volume", Qt::Key_Left, {}, true, SIGNAL(volumeStepRequested(int)), {-5}},
        {"Right on the volume", Qt::Key_Right, {}, true, SIGNAL(volumeStepRequested(int)), {5}},
        {"S", Qt::Key_S, {}, false, SIGNAL(sizeToggleRequested()), {}},
        {"H", Qt::Key_H, {}, false, SIGNAL(historyRequested()), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window for each key, so neither the focus nor a changed size carries over to the
        // next case.
        ShownWindow shown;
        activate(shown.window);
        if (c.onVolume)
            press(shown.window, Qt::Key_Backtab);
        // Made only after the focus has been moved, so nothing sent by Shift+Tab is counted.
        QSignalSpy requests(&shown.window, c.signal);
        QSignalSpy plays(&shown.window, &MainWindow::playRequested);
        press(shown.window, c.key, c.modifiers);
        ASSERT_EQ(requests.count(), 1);
        EXPECT_EQ(requests[0], c.arguments);
        // Enter is left out since playRequested is the very signal it should send. For the other
        // keys, above all Space with its playOrStopRequested, a play request besides their own
        // would be an error.
        if (c.key != Qt::Key_Return) {
            EXPECT_EQ(plays.count(), 0);
        }
    }
}

TEST(MainWindowKeys, EscapeHidesTheWindowAsTheMinimizeButtonDoes)
{
    ShownWindow shown;
    activate(shown.window);
    // Nothing has the focus yet, so the key goes to the window itself.
    press(shown.window, Qt::Key_Escape);
    EXPECT_TRUE(shown.window.isMinimized()); // the offscreen platform has no notification area
}

TEST(MainWindowKeys, SpaceAndEnterPressTheFocusedButtonRatherThanPlayOrChoose)
{
    // The Enter key of the keypad has a key code of its own and arrives with the keypad modifier,
    // so it needs its own round.
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Space, Qt::NoModifier}, std::pair{Qt::Key_Return, Qt::NoModifier},
          std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ShownWindow shown;
        activate(shown.window);
        press(shown.window, Qt::Key_Tab);
        press(shown.window, Qt::Key_Tab);
        // Two Tabs lead to the stop button. It is a good witness: on the play button, a key that
        // slipped through to the window would send the same playRequested as the button.
        ASSERT_EQ(focusedName(), "SBStop");
        QSignalSpy stops(&shown.window, &MainWindow::stopRequested);
        QSignalSpy playOrStops(&shown.window, &MainWindow::playOrStopRequested);
        QSignalSpy plays(&shown.window, &MainWindow::playRequested);
        press(shown.window, key, modifiers);
        EXPECT_EQ(stops.count(), 1);
        // Both counts must be 0, so their sum is enough: the button takes the key and the window
        // does not act on it a second time.
        EXPECT_EQ(playOrStops.count() + plays.count(), 0);
    }
}

QRect ringRect(const MainWindow& window)
{
    const auto* ring = window.findChild<FocusRing*>();
    // Without a ring object the width is -1. That is unequal to the QRect() expected for a hidden
    // ring, whose width is 0, so a window that has lost its ring cannot pass as one that merely
    // hides it.
    return ring ? ring->ringRect() : QRect(0, 0, -1, -1);
}

TEST(FocusRing, ShowsOnlyWhileTheFocusCameByTheKeyboard)
{
    struct Case
    {
        const char* what;
        // Brings the window into the state to be checked. It returns nothing, which allows the
        // ASSERT in one of the cases.
        std::function<void(ShownWindow&)> act;
        std::optional<Control> ringAround; // with the volume's track beside the knob
    };
    const Case cases[] = {
        {"Tab", [](ShownWindow& s) { press(s.window, Qt::Key_Tab); }, Control::PlayButton},
        {"Shift+Tab", [](ShownWindow& s) { press(s.window, Qt::Key_Backtab); }, Control::VolumeKnob},
        {"the focus given by the program",
         [](ShownWindow& s) { s.control(Control::StopButton).setFocus(Qt::OtherFocusReason); }, std::nullopt},
        {"a click on the button that has the focus",
         [](ShownWindow& s) {
             press(s.window, Qt::Key_Tab);
             // The button has the focus already, so no focus change takes place here; the click
             // alone has to remove the ring.
             QTest::mouseClick(&s.control(Control::PlayButton), Qt::LeftButton);
         },
         std::nullopt},
        {"Tab after a click on the button that had the focus",
         [](ShownWindow& s) {
             press(s.window, Qt::Key_Tab);
             QTest::mouseClick(&s.control(Control::PlayButton), Qt::LeftButton);
             // The click left the focus on the play button, so this Tab goes on to the stop button
             // and brings the ring back.
             press(s.window, Qt::Key_Tab);
         },
         Control::StopButton},
        {"a click on the window's body, which takes the focus back",
         [](ShownWindow& s) {
             press(s.window, Qt::Key_Tab);
             QTest::mouseClick(&s.control(Control::DragSurface), Qt::LeftButton, {}, QPoint(150, 5));
             // The focus lands on the window itself and not nowhere, which is why focusWidget() is
             // compared with the window.
             EXPECT_EQ(QApplication::focusWidget(), &s.window);
         },
         std::nullopt},
        {"the window active again after another one",
         [](ShownWindow& s) {
             press(s.window, Qt::Key_Tab);
             // Lives until the end of this closure, so the main window is made active again while
             // the other one is still open.
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             EXPECT_TRUE(ringRect(s.window).isEmpty()) << "no ring in an inactive window";
             // Coming back is no key press, yet the ring must return, because the focus had come
             // by the keyboard before the window was left.
             activate(s.window);
         },
         Control::PlayButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownWindow shown;
        activate(shown.window);
        c.act(shown);
        // Stays the empty QRect() for the cases in which no ring may show.
        QRect expected;
        // The knob and its track are ringed together: the expected rectangle is the one around
        // both, cut to the window so that no side lies outside it.
        if (c.ringAround == Control::VolumeKnob)
            expected = (shown.control(Control::VolumeKnob).geometry() | shown.control(Control::VolumeTrack).geometry())
                & shown.window.rect();
        else if (c.ringAround)
            expected = shown.control(*c.ringAround).geometry();
        EXPECT_EQ(ringRect(shown.window), expected);
    }
}

// The ring's pixels across its left side, at half its height.
QList<QColor> ringPixels(MainWindow& window)
{
    // The caller has to make sure that a ring is shown; an empty rectangle would give pixels that
    // mean nothing.
    const QRect ring = ringRect(window);
    const QImage shown = window.grab().toImage();
    QList<QColor> pixels;
    // Four columns inwards from the outer edge, to take in the ring's line and what lies directly
    // next to it.
    for (int x = ring.left(); x < ring.left() + 4; ++x)
        pixels << shown.pixelColor(x, ring.center().y());
    return pixels;
}

// The contrast ratio of two colours as readers of screens measure it: 1 for equal colours, 21 for black on white.
double contrast(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        // Turns a stored colour part from 0 to 1 into linear light, with a straight line for the
        // darkest values and a power curve above them.
        const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. Adding 0.05
    // keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How strongly the most different pixel of `area` stands out of the area's commonest colour, its background.
double strongestContrast(const QImage& area)
{
    // Counts how often each colour occurs; a label or button is mostly background, so the
    // commonest colour stands for it.
    QHash<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y)];
    // A colour that is not in the table counts as 0, so the first entry visited replaces this
    // starting value unless it really occurs.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(background))
            background = it.key();
    // The lowest possible ratio, which is also what an area of a single colour gives.
    double strongest = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, contrast(QColor(it.key()), QColor(background)));
    return strongest;
}

TEST(FocusRing, StandsOutOfLightDarkAndMiddleSkins)
{
    // The middle grey is the hard case. Its luminance is about 0.184, so white reaches only 1.05 /
    // 0.234 = 4.48 against it, just short of the 4.5 asked below, while black reaches 0.234 / 0.05
    // = 4.69.
    for (const QRgb skin : {0x203040u, 0xF0F0F0u, 0x777777u}) {
        SCOPED_TRACE(QColor(skin).name().toStdString());
        FakeMessageBoxes boxes;
        MainWindow window(boxes);
        QImage picture(300, 80, QImage::Format_RGB32);
        picture.fill(skin);
        window.setWindowPicture(picture, {});
        window.show();
        activate(window);
        press(window, Qt::Key_Tab);
        // The ring's pixels are read next, which needs a ring that is really there.
        ASSERT_FALSE(ringRect(window).isEmpty());
        double strongest = 1;
        for (const QColor& pixel : ringPixels(window))
            strongest = std::max(strongest, contrast(pixel, QColor(skin)));
        // One column that stands out is enough; the others may come close to the skin.
        EXPECT_GE(strongest, 4.5);
    }
}

TEST(MainWindow, WithoutAnySkinPictureTheButtonsAndTextsStandOutOfTheBackground)
{
    FakeMessageBoxes boxes;
    MainWindow window(boxes);
    window.setWindowPictureVisible(false); // what a missing skin leaves
    // Each label needs some text, since an empty one would be plain background with a contrast of
    // 1.
    window.setTopLabel(QStringLiteral("Zastaveno: "));
    window.setInfoLabel(QStringLiteral("Info: "));
    window.setStatusLabel(QStringLiteral("Připraven ..."));
    window.setTimeLabel(QStringLiteral("0:00:00"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QImage shown = window.grab().toImage();
    struct Case
    {
        Control control;
        double least; // text asks for more contrast than a symbol
    };
    const Case cases[] = {
        {Control::PlayButton, 3},    {Control::StopButton, 3},  {Control::SettingsButton, 3},
        {Control::AboutButton, 3},   {Control::SizeButton, 3},  {Control::MinimizeButton, 3},
        {Control::CloseButton, 3},   {Control::TopLabel, 4.5},  {Control::InfoLabel, 4.5},
        {Control::StatusLabel, 4.5}, {Control::TimeLabel, 4.5}, {Control::ProgramNameLabel, 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlName(c.control).toStdString());
        // Cut to the window, because the grabbed image holds nothing beyond its edge.
        const QRect area = window.control(c.control).geometry() & window.rect();
        // An empty area would have no pixels to compare, so a control placed outside the window
        // fails here with a clear cause.
        ASSERT_FALSE(area.isEmpty());
        EXPECT_GE(strongestContrast(shown.copy(area)), c.least);
    }
}

// A skin that breaks off leaves the built-in look wherever it gave nothing: picture, outline, places, glyphs.
TEST(MainWindow, WhatNoSkinGaveShowsTheBuiltInLook)
{
    FakeMessageBoxes boxes;
    MainWindow window(boxes);
    QImage red(12, 12, QImage::Format_ARGB32);
    red.fill(Qt::red);
    // Only this one button gets a bitmap. The rest of the test tells the two sources apart: red
    // can come only from here, all else must come from the built-in look.
    window.setButtonGlyph(Control::PlayButton, red); // the one bitmap a broken skin got to
    window.setTopLabel(QStringLiteral("Zastaveno: "));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_EQ(window.size(), builtin::kWindowSize);
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0))) << "the built-in picture has round corners";
    EXPECT_TRUE(window.mask().contains(QPoint(200, 50)));
    QWidget& top = window.control(Control::TopLabel);
    EXPECT_EQ(top.pos(), builtin::place(Control::TopLabel).topLeft());
    // The text was set before show(), so the label must not keep a size from a time when it was
    // empty or not yet placed.
    EXPECT_EQ(top.size(), top.sizeHint()) << "a text given before the layout is fitted by it";
    // Brings both images to one pixel format before they are compared, since images of different
    // formats are not equal even when they look the same.
    const auto rgb = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
    const QImage shown = window.grab().toImage();
    const QImage picture = builtin::windowPicture();
    const QRect play = window.control(Control::PlayButton).geometry();
    EXPECT_EQ(shown.pixelColor(play.center()), QColor(Qt::red));
    // Only the top row is compared with the picture, as the red glyph covers the button's middle.
    const QRect playTopRow(play.topLeft(), QSize(play.width(), 1));
    EXPECT_EQ(rgb(shown.copy(playTopRow)), rgb(picture.copy(playTopRow)))
        << "the built-in picture is under the buttons";
    const QRect stop = window.control(Control::StopButton).geometry();
    // No glyph was given for this button, so any difference from the bare picture has to be the
    // built-in one.
    EXPECT_NE(rgb(shown.copy(stop)), rgb(picture.copy(stop))) << "the stop button shows its built-in glyph";
}

TEST(MainWindow, ALongTextStaysInsideThePanelItIsShownOn)
{
    // A dark body with a lighter display panel from x 10 to 239 and y 20 to 59; the time stands on the panel at x 200.
    QImage picture(300, 80, QImage::Format_RGB32);
    picture.fill(0x101010);
    // The shade adds 1 to the green part every 10 columns, from 0x38 + 1 to 0x38 + 23, while the
    // step from the body to the panel is 0x10 to 0x30 in red alone.
    for (int y = 20; y < 60; ++y)
        for (int x = 10; x < 240; ++x)
            picture.setPixel(x, y, qRgb(0x30, 0x38 + x / 10, 0x40)); // a gentle shade is no border
    FakeMessageBoxes boxes;
    MainWindow window(boxes);
    window.setTransparentColor(0xFF00FF);
    window.setWindowPicture(picture, picture);
    // Starts from the built-in layout, so whatever the test does not place keeps valid values.
    SkinLayout layout = SkinLayout::builtIn();
    const auto place = [&layout](Control c, int left, int top) {
        layout.control(c).left = left;
        layout.control(c).top = top;
    };
    // A top of -40 puts these above the window's upper edge, where they share no row with the
    // labels and so cannot stop them.
    for (const Control c : kButtons)
        place(c, 250, -40); // the buttons, the volume and the small label out of the way
    place(Control::VolumeTrack, 100, -40);
    place(Control::VolumeKnob, 100, -40);
    place(Control::ProgramNameLabel, 160, -40);
    place(Control::TopLabel, 20, 22);
    place(Control::InfoLabel, 20, 62); // below the panel: the window's edge bounds it
    place(Control::StatusLabel, 20, 42);
    place(Control::TimeLabel, 200, 42);
    // All places must be set by now: the layout is handed over as a whole, and later changes to
    // the local copy are not applied by themselves.
    window.applyLayout(layout);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Gives the time label its text, and with it the width that the status label has to stop short
    // of.
    window.setTimeLabel(QStringLiteral("0:00:00"));

    // Far wider than the window in any readable font, so the room and not the text decides the
    // width.
    const QString title = QString(300, QLatin1Char('W'));
    struct Case
    {
        Control label;
        void (MainWindow::*show)(const QString&);
        int right; // the first column the label must leave free
    };
    // One case for each thing that can stop a label: the panel's border at 240, the time label at
    // 200 and the window's edge at 300.
    const Case cases[] = {
        {Control::TopLabel, &MainWindow::setTopLabel, 240},
        {Control::StatusLabel, &MainWindow::setStatusLabel, 200},
        {Control::InfoLabel, &MainWindow::setInfoLabel, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(controlName(c.label).toStdString());
        auto& label = static_cast<QLabel&>(window.control(c.label));
        (window.*c.show)(title);
        EXPECT_EQ(label.x(), 20);
        // QRect::right() is the last column inside the rectangle, so with a stop at 240 it may be
        // 239 at most.
        EXPECT_LE(label.geometry().right(), c.right - 1);
        // The lower bound keeps a label shrunk to nearly nothing from passing: with a stop at 240
        // it must be wider than 110.
        EXPECT_GT(label.width(), (c.right - 20) / 2) << "the label keeps the room it has";
        // Only the label's width is limited; the text itself is kept in full and not shortened.
        EXPECT_EQ(label.text(), title);
        (window.*c.show)(QStringLiteral("Rádio"));
        // Set right after the long text, so the label must also shrink again and not keep the room
        // it had taken.
        EXPECT_EQ(label.width(), label.sizeHint().width()) << "a short text is shown whole";
    }
}

TEST(TrayPresence, AHintOf64CharactersOrMoreIsNotTaken)
{
    QWidget window;
    QMenu menu;
    TrayPresence tray(window, menu);
    // The longest hint that is accepted, one character below the limit.
    const QString fits(63, QLatin1Char('a'));
    tray.setHint(fits);
    EXPECT_EQ(tray.hint(), fits);
    tray.setHint(QString(64, QLatin1Char('b')));
    // The longer text is refused whole: the hint before it stays, and it is not replaced by the
    // first 63 characters.
    EXPECT_EQ(tray.hint(), fits);
    // A refused hint does not block later ones.
    tray.setHint(QStringLiteral("Zelvio"));
    EXPECT_EQ(tray.hint(), "Zelvio");
}

} // namespace
