/*
 * Looks at the main window through Qt's accessibility interfaces, as a screen reader would, and
 * checks the roles, names, descriptions, actions and values found there. The tests change the
 * window through its own setters and read the result through QAccessible, or act through
 * QAccessible and watch the window's signals. Both directions matter: a name has to follow the
 * text shown, and a press or a new value has to end in the same request as the mouse would cause.
 */
#include "window/MainWindow.h"
#include "window/VolumeKnob.h"

#include "support/FakeMessageBoxes.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

struct Window
{
    QAccessibleInterface& accessible(Control c) { return accessibleOf(&window.control(c)); }
    // Takes any object rather than a Control, because the main window itself is queried too and
    // has no Control value.
    static QAccessibleInterface& accessibleOf(QObject* object)
    {
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The cast is unchecked and relies on the window creating this control as a VolumeKnob.
    VolumeKnob& knob() { return static_cast<VolumeKnob&>(window.control(Control::VolumeKnob)); }

    // Declared before the window, which is built with a reference to it; members are destroyed in
    // reverse order, so the boxes outlive the window.
    FakeMessageBoxes boxes;
    MainWindow window{boxes};
};

TEST(WindowAccessibility, ButtonsArePushButtonsNamedByTheirHintsAndPressedByTheirAction)
{
    Window w;
    const std::pair<Control, const char*> buttons[] = {
        {Control::PlayButton, "Vybrat a spustit"},  {Control::StopButton, "Zastavit"},
        {Control::SettingsButton, "Nastavení"},     {Control::AboutButton, "O aplikaci"},
        {Control::SizeButton, "Zvětšit / Zmenšit"}, {Control::MinimizeButton, "Minimalizovat"},
        {Control::CloseButton, "Zavřít"},
    };
    for (const auto& [button, name] : buttons) {
        QAccessibleInterface& b = w.accessible(button);
        EXPECT_EQ(b.role(), QAccessible::Button) << name;
        EXPECT_EQ(b.text(QAccessible::Name), QString::fromUtf8(name));
        EXPECT_EQ(w.window.control(button).toolTip(), QString::fromUtf8(name)); // the hint says the same
        // An ASSERT, since the next line dereferences the pointer.
        ASSERT_NE(b.actionInterface(), nullptr) << name;
        EXPECT_TRUE(b.actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction())) << name;
    }

    const std::pair<Control, void (MainWindow::*)()> requests[] = {
        {Control::PlayButton, &MainWindow::playRequested},
        {Control::StopButton, &MainWindow::stopRequested},
    };
    for (const auto& [button, request] : requests) {
        QSignalSpy asked(&w.window, request);
        w.accessible(button).actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press may reach the signal at once or only after the event loop has run, as Qt
        // animates an accessible click. The wait of up to 2 seconds is entered only when no signal
        // has come yet.
        EXPECT_TRUE(asked.count() == 1 || asked.wait(2000)) << controlName(button).toStdString();
    }
}

TEST(WindowAccessibility, TheWindowKeepsItsNameWhileTheCaptionShowsTheStation)
{
    Window w;
    // The caption is set to a station first, so a name taken from the caption would fail the check
    // below.
    w.window.setCaption(QStringLiteral("Radio Kulíšek"));
    QAccessibleInterface& window = Window::accessibleOf(&w.window);
    EXPECT_EQ(window.role(), QAccessible::Window);
    EXPECT_EQ(window.text(QAccessible::Name), "Zelvio");
}

TEST(WindowAccessibility, StatusTextsAreLabelsNamedByTheirTextAndDescribedByWhatTheyShow)
{
    Window w;
    w.window.setTopLabel(QStringLiteral("Přehrávám: Rock"));
    w.window.setInfoLabel(QStringLiteral("Info: Píseň"));
    w.window.setStatusLabel(QStringLiteral("Připojuji ..."));
    w.window.setTimeLabel(QStringLiteral("0:05:09"));
    const std::tuple<Control, const char*, const char*> labels[] = {
        {Control::TopLabel, "Přehrávám: Rock", "Rádio"},
        {Control::InfoLabel, "Info: Píseň", "Titul"},
        {Control::StatusLabel, "Připojuji ...", "Stav"},
        {Control::TimeLabel, "0:05:09", "Čas"},
    };
    for (const auto& [label, text, description] : labels) {
        QAccessibleInterface& l = w.accessible(label);
        EXPECT_EQ(l.role(), QAccessible::StaticText) << description;
        // The name is the text currently shown; what kind of text it is goes into the description.
        EXPECT_EQ(l.text(QAccessible::Name), QString::fromUtf8(text));
        EXPECT_EQ(l.text(QAccessible::Description), QString::fromUtf8(description));
    }
    // Qt announces a new text only of a label without a name of its own: the time label has one, the others not.
    EXPECT_EQ(w.window.control(Control::TimeLabel).accessibleName(), "Čas");
    for (const Control label : {Control::TopLabel, Control::InfoLabel, Control::StatusLabel})
        EXPECT_EQ(w.window.control(label).accessibleName(), "") << controlName(label).toStdString();

    w.window.setTimeLabel(QStringLiteral("0:05:10")); // read when asked
    // Queried anew after the change: the name is worked out on each request and not kept from the
    // first one.
    EXPECT_EQ(w.accessible(Control::TimeLabel).text(QAccessible::Name), "0:05:10");
}

TEST(WindowAccessibility, TheWindowsBodyAndPictureAreNamelessFillers)
{
    Window w;
    // These two only fill space, so a reader gets a neutral role and an empty name and has nothing
    // to announce for them.
    for (const Control c : {Control::DragSurface, Control::WindowPicture}) {
        QAccessibleInterface& body = w.accessible(c);
        EXPECT_EQ(body.role(), QAccessible::Client) << controlName(c).toStdString();
        EXPECT_EQ(body.text(QAccessible::Name), "") << controlName(c).toStdString();
    }
}

TEST(WindowAccessibility, TheVolumeIsASliderWhoseValueIsReadAndSet)
{
    Window w;
    w.window.showVolume(40);
    QAccessibleInterface& slider = w.accessible(Control::VolumeKnob);
    EXPECT_EQ(slider.role(), QAccessible::Slider);
    EXPECT_EQ(slider.text(QAccessible::Name), "Hlasitost");
    QAccessibleValueInterface* value = slider.valueInterface();
    // Without a value interface the reads below would go through a null pointer, so the test ends
    // here.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 40);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);

    const QWidget& track = w.window.control(Control::VolumeTrack);
    // Created after showVolume(40), so only the changes made through the accessibility interface
    // are counted.
    QSignalSpy chosen(&w.window, &MainWindow::volumeLevelChosen);
    const std::pair<int, int> cases[] = {{70, 70}, {150, 100}, {-5, 0}}; // set, and kept within the track
    for (const auto& [set, volume] : cases) {
        // Setting goes the whole way: the value is clamped, the knob moves and the signal carries
        // the clamped number. With 150 all three show 100, with -5 all three show 0.
        value->setCurrentValue(set);
        EXPECT_EQ(value->currentValue().toInt(), volume) << set;
        // The expected place is computed from the clamped volume, so a knob moved by the raw
        // number would stand elsewhere.
        EXPECT_EQ(w.knob().x(), knobLeftFor(volume, track.x(), w.knob().width(), volumeStep(track.width()))) << set;
        ASSERT_FALSE(chosen.isEmpty()) << set;
        // Taking the signal out of the spy makes the next round depend on a signal of its own.
        EXPECT_EQ(chosen.takeFirst()[0].toInt(), volume) << set;
    }
}

} // namespace
