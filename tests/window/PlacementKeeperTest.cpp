#include "window/PlacementKeeper.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace zelvio {

void PrintTo(const PlacementKeeper::Change& c, std::ostream* out)
{
    const auto number = [](const std::optional<int>& n) { return n ? std::to_string(*n) : std::string("-"); };
    *out << "{" << number(c.left) << ", " << number(c.top) << ", show "
         << (c.show ? std::to_string(int(*c.show)) : std::string("-")) << "}";
}

} // namespace zelvio

using namespace zelvio;
using namespace zelvio::testing;

namespace {

using Moment = PlacementKeeper::Moment;
using Change = PlacementKeeper::Change;
using Show = WindowPlacement::Show;

constexpr int kPixelsPerInch = 96;

QByteArray stored(const QByteArray& keys)
{
    return "[KantovarForm]\r\n" + keys + "\r\n";
}

// The stored place counts as the window is first shown; every later activation, whether the user comes back from
// another program or closes one of the program's dialogs, leaves the window where it is. The stored show state
// counts at the first activation only.
TEST(PlacementKeeper, TheStoredPlaceCountsAtStartAndNeverAtALaterActivation)
{
    struct Step
    {
        Moment moment;
        Change change;
    };
    const struct
    {
        const char* what;
        QByteArray settings;
        std::vector<Step> steps;
    } cases[] = {
        {"a stored place",
         stored("ShowCmd=1\r\nNormalPos=100,200,400,280\r\nPixelsPerInch=96"),
         {{Moment::Start, {100, 200, {}}},
          {Moment::Activation, {{}, {}, Show::Normal}},
          {Moment::Activation, {}},   // back from another program
          {Moment::Activation, {}}}}, // back from a dialog of its own
        {"a stored place and the minimized state",
         stored("ShowCmd=2\r\nNormalPos=-10,20,290,100\r\nPixelsPerInch=96"),
         {{Moment::Start, {-10, 20, {}}}, {Moment::Activation, {{}, {}, Show::Minimized}}, {Moment::Activation, {}}}},
        {"a place stored at another resolution",
         stored("ShowCmd=2\r\nNormalPos=100,200,400,280\r\nPixelsPerInch=120"),
         {{Moment::Start, {}}, {Moment::Activation, {}}}},
        {"no place stored", stored("ShowCmd=3\r\nPixelsPerInch=96"), {{Moment::Start, {}}, {Moment::Activation, {}}}},
        {"no settings file", {}, {{Moment::Start, {}}, {Moment::Activation, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (!c.settings.isEmpty())
            dir.write("kantovar.ini", c.settings);
        PlacementKeeper keeper;
        keeper.enable(dir.file("kantovar.ini"));
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(keeper.at(c.steps[i].moment, kPixelsPerInch), c.steps[i].change) << "step " << i;
    }
}

// The window comes back from the tray where it was hidden, once: a later restore of a window that never went to the
// tray again does not move it.
TEST(PlacementKeeper, BackFromTheTrayTheWindowIsWhereItWasHidden)
{
    TempDir dir;
    dir.write("kantovar.ini", stored("NormalPos=100,200,400,280\r\nPixelsPerInch=96"));
    PlacementKeeper keeper;
    keeper.enable(dir.file("kantovar.ini"));
    (void)keeper.at(Moment::Start, kPixelsPerInch);
    (void)keeper.at(Moment::Activation, kPixelsPerInch);
    EXPECT_EQ(keeper.at(Moment::BackFromTray, kPixelsPerInch), Change{}) << "never hidden";

    keeper.hiddenInTray(QPoint(30, 40));
    EXPECT_EQ(keeper.at(Moment::BackFromTray, kPixelsPerInch), (Change{30, 40, {}}));
    EXPECT_EQ(keeper.at(Moment::BackFromTray, kPixelsPerInch), Change{});
    EXPECT_EQ(keeper.at(Moment::Activation, kPixelsPerInch), Change{});
}

// Before start-up switches it on, nothing is applied and nothing is saved: the window is still being made.
TEST(PlacementKeeper, OffUntilStartUpSwitchesItOn)
{
    TempDir dir;
    const QByteArray settings = stored("ShowCmd=2\r\nNormalPos=100,200,400,280\r\nPixelsPerInch=96");
    dir.write("kantovar.ini", settings);
    PlacementKeeper keeper;
    EXPECT_EQ(keeper.at(Moment::Start, kPixelsPerInch), Change{});
    EXPECT_EQ(keeper.at(Moment::Activation, kPixelsPerInch), Change{});
    EXPECT_TRUE(keeper.saveOnce(WindowPlacement{}).ok());
    EXPECT_EQ(dir.read("kantovar.ini"), settings);

    keeper.enable(dir.file("kantovar.ini"));
    EXPECT_EQ(keeper.at(Moment::Start, kPixelsPerInch), (Change{100, 200, {}}));
    EXPECT_EQ(keeper.at(Moment::Activation, kPixelsPerInch), (Change{{}, {}, Show::Minimized}))
        << "an activation before the switch does not use up the show state";
}

} // namespace
