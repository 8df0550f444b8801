#include "support/TestProgram.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

using namespace std::chrono_literals;

constexpr int kNotClosed = -1;

// The program playing its last station at the listener's volume of 60.
struct Listening : TestProgram
{
    Listening()
    {
        rememberStation("R", "AutoRunRadio=1\r\nLastVolume=60\r\n");
        start();
    }
    void choose(const char* item) { window().trayMenu().findChild<QAction*>(item)->trigger(); }
    [[nodiscard]] QAction& cancelItem() { return *window().trayMenu().findChild<QAction*>("Zrusit1"); }
    [[nodiscard]] bool stopped() const { return controller.playback().stopped(); }
};

// Chosen in the tray menu, the time shows in the tray hint; the last half minute fades the player alone, the station
// stops, and the next start plays at the listener's volume, which the knob and the settings file kept throughout.
TEST(TrayMenuSwitchOff, TheTrayMenusTimeFadesTheStationOutAndStopsItKeepingTheListenersVolume)
{
    Listening program;
    ASSERT_FALSE(program.stopped());
    ASSERT_EQ(program.player.volume, 60);
    program.choose("N15minut1");
    EXPECT_TRUE(program.window().trayMenu().findChild<QAction*>("N15minut1")->isChecked());
    EXPECT_TRUE(program.cancelItem().isEnabled());
    program.clock.advance(StatusCycle::kTickInterval);
    EXPECT_EQ(program.window().trayHint(), "Zelvio\nPřehrávám: R\nVypnutí za 15 min");

    program.clock.advance(15min - 30s - StatusCycle::kTickInterval);
    EXPECT_EQ(program.player.volume, 60);
    QList<int> steps;
    while (!program.stopped() && steps.size() < 100) {
        program.clock.advance(StatusCycle::kTickInterval);
        steps << program.player.volume;
    }
    QList<int> expected;
    for (int level = 59; level >= 1; --level)
        expected << level;
    expected << 60; // the tick that stopped it gave the closed player the listener's level back
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(program.player.calls.last(), "close");
    EXPECT_EQ(program.player.volumeAtClose, 0);
    EXPECT_EQ(program.controller.volume(), 60);
    EXPECT_EQ(program.window().control(Control::VolumeKnob).toolTip(), "60");
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("LastVolume=60\r\n"));
    EXPECT_FALSE(program.cancelItem().isEnabled());
    EXPECT_FALSE(program.window().trayMenu().findChild<QAction*>("N15minut1")->isChecked());
    EXPECT_FALSE(program.window().trayMenu().findChild<QAction*>("N15minut1")->isEnabled()) << "nothing plays";

    program.controller.resume();
    EXPECT_FALSE(program.stopped());
    EXPECT_EQ(program.player.volume, 60);
}

// Whatever the listener does during the fade ends the timer: the player has the listener's level at once, and the
// station plays on unless they stopped it themselves.
TEST(TrayMenuSwitchOff, DuringTheFadeTheListenersActionWins)
{
    const struct
    {
        const char* what;
        std::function<void(Listening&)> act;
        int volume;
        bool stopped;
        int volumeAtClose; // the faded level: the listener's comes back only once the player is closed
    } cases[] = {
        {"a level from the tray menu", [](Listening& p) { p.controller.setVolume(30); }, 30, false, kNotClosed},
        {"the knob dragged", [](Listening& p) { Q_EMIT p.window().volumeDragged(30); }, 30, false, kNotClosed},
        {"the station started again", [](Listening& p) { p.controller.resume(); }, 60, false, kNotClosed},
        {"stopped", [](Listening& p) { p.controller.stop(); }, 60, true, 20},
        {"cancelled in the tray menu", [](Listening& p) { p.choose("Zrusit1"); }, 60, false, kNotClosed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Listening program;
        program.choose("N15minut1");
        program.clock.advance(15min - 10s);
        ASSERT_EQ(program.player.volume, 20);
        program.player.volumeAtClose = kNotClosed;
        c.act(program);
        EXPECT_EQ(program.player.volume, c.volume);
        EXPECT_FALSE(program.cancelItem().isEnabled());
        program.clock.advance(5min);
        EXPECT_EQ(program.player.volume, c.volume);
        EXPECT_EQ(program.stopped(), c.stopped);
        EXPECT_EQ(program.player.volumeAtClose, c.volumeAtClose);
        EXPECT_FALSE(program.window().trayHint().contains("Vypnutí"));
    }
}

// Before the fade, a listener who changes the volume or the station still wants to fall asleep: the timer goes on;
// a stop leaves it nothing to switch off.
TEST(TrayMenuSwitchOff, BeforeTheFadeOnlyAStopEndsTheTimer)
{
    Listening program;
    program.choose("N30minut1");
    program.clock.advance(10min);
    program.controller.setVolume(40);
    program.controller.resume();
    program.clock.advance(20min - 500ms);
    EXPECT_FALSE(program.stopped());
    program.clock.advance(500ms);
    EXPECT_TRUE(program.stopped());
    EXPECT_EQ(program.player.volume, 40);

    program.controller.resume();
    program.choose("N60minut1");
    program.controller.stop();
    EXPECT_FALSE(program.cancelItem().isEnabled());
    program.controller.resume();
    program.clock.advance(2h);
    EXPECT_FALSE(program.stopped());
}

} // namespace
