#include "player/SwitchOffTimer.h"
#include "player/StatusCycle.h"

#include "support/FakeClock.h"
#include "support/FakeMediaPlayer.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

using namespace std::chrono_literals;

constexpr qint64 kMinute = 60'000;
constexpr int kUntouched = -1; // the fake player's volume until it is given one

// The timer as the program drives it: ticked with the status timer. The stop closes the player, as the program's
// does, and notes what the player's volume was then.
struct Listening
{
    Listening() { player.state = PlayState::Playing; }

    // Ticks as the status timer does until `until` after the test began.
    void runTo(qint64 until)
    {
        while (clock.steady - begun < until) {
            clock.steady += StatusCycle::kTickInterval.count();
            timer.tick();
        }
    }
    [[nodiscard]] qint64 elapsed() const { return clock.steady - begun; }

    FakeMediaPlayer player;
    FakeClock clock;
    const qint64 begun = clock.steady;
    int userVolume = 60;
    std::optional<qint64> stoppedAt;
    int volumeAtStop = kUntouched;
    SwitchOffTimer timer{player, clock, [this] { return userVolume; },
                         [this] {
                             stoppedAt = elapsed();
                             volumeAtStop = player.volume;
                             player.close();
                         }};
};

struct SwitchOff : ::testing::Test, Listening
{};

TEST_F(SwitchOff, TheTimeLeftCountsDownInWholeMinutesRoundedUp)
{
    EXPECT_EQ(timer.timeLeftText(), "");
    EXPECT_EQ(timer.minutes(), 0);
    timer.start(15);
    EXPECT_EQ(timer.minutes(), 15);
    const std::pair<qint64, const char*> cases[] = {
        {0, "Vypnutí za 15 min"},           {1, "Vypnutí za 15 min"},
        {kMinute - 1, "Vypnutí za 15 min"}, {kMinute, "Vypnutí za 14 min"},
        {14 * kMinute, "Vypnutí za 1 min"}, {15 * kMinute - 500, "Vypnutí za 1 min"}, // also while it fades
    };
    for (const auto& [at, text] : cases) {
        clock.steady = begun + at;
        EXPECT_EQ(timer.timeLeftText(), text) << at;
    }
}

// The fade starts from the level the listener has when it begins, one step a tick, and reaches silence as the
// station stops; then the player has that level again for the next start.
TEST_F(SwitchOff, FadesOverTheLastHalfMinuteThenStopsAndGivesThePlayerTheListenersVolumeBack)
{
    userVolume = 80;
    timer.start(15);
    runTo(10 * kMinute);
    userVolume = 60; // the knob moved before the fade: the fade starts from there
    runTo(15 * kMinute - 30'000 - 500);
    EXPECT_EQ(player.volume, kUntouched) << "nothing fades before the last half minute";
    EXPECT_FALSE(stoppedAt);

    QList<int> steps;
    while (!stoppedAt) {
        runTo(elapsed() + 500);
        if (!stoppedAt)
            steps << player.volume;
    }
    QList<int> expected;
    for (int level = 60; level >= 1; --level)
        expected << level;
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(*stoppedAt, 15 * kMinute);
    EXPECT_EQ(volumeAtStop, 0);
    EXPECT_EQ(player.state, PlayState::Closed);
    EXPECT_EQ(player.volume, 60);
    EXPECT_EQ(timer.minutes(), 0);
    EXPECT_EQ(timer.timeLeftText(), "");
}

// What the listener does and when: the stop comes at the last chosen time or not at all, and the player's volume
// is at the listener's level whenever the fade is over.
TEST(SwitchOffTimer, TheListenersLatestActionDecidesWhenTheRadioStops)
{
    using Action = std::function<void(SwitchOffTimer&)>;
    const Action cancel = [](SwitchOffTimer& t) { t.cancel(); };
    const Action acted = [](SwitchOffTimer& t) { t.listenerActed(); };
    const auto start = [](int minutes) { return Action([minutes](SwitchOffTimer& t) { t.start(minutes); }); };
    const qint64 inFade = 15 * kMinute - 10'000;
    const struct
    {
        const char* what;
        std::vector<std::pair<qint64, Action>> actions;
        std::optional<qint64> stopAt;
        int volume; // the player's at the end
    } cases[] = {
        {"chosen", {{0, start(15)}}, 15 * kMinute, 60},
        {"chosen again later", {{0, start(15)}, {10 * kMinute, start(30)}}, 40 * kMinute, 60},
        {"another choice during the fade", {{0, start(15)}, {inFade, start(15)}}, inFade + 15 * kMinute, 60},
        {"volume or station changed before the fade", {{0, start(15)}, {5 * kMinute, acted}}, 15 * kMinute, 60},
        {"volume or station changed during the fade", {{0, start(15)}, {inFade, acted}}, std::nullopt, 60},
        {"cancelled before the fade", {{0, start(15)}, {5 * kMinute, cancel}}, std::nullopt, kUntouched},
        {"cancelled during the fade", {{0, start(15)}, {inFade, cancel}}, std::nullopt, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Listening run;
        for (const auto& [at, action] : c.actions) {
            run.runTo(at);
            action(run.timer);
        }
        run.runTo(2 * 60 * kMinute);
        EXPECT_EQ(run.stoppedAt, c.stopAt);
        EXPECT_EQ(run.player.volume, c.volume);
        EXPECT_EQ(run.timer.minutes(), 0);
    }
}

TEST_F(SwitchOff, AnActionOfTheListenerDuringTheFadeGivesThePlayerTheirVolumeAtOnce)
{
    timer.start(15);
    runTo(15 * kMinute - 10'000);
    ASSERT_EQ(player.volume, 20);
    userVolume = 45; // the listener moved the knob
    timer.listenerActed();
    EXPECT_EQ(player.volume, 45);
    EXPECT_EQ(timer.minutes(), 0);
}

TEST(SwitchOffChoices, TheCaptionsTakeTheCzechFormThatFollowsVypnoutZa)
{
    const std::pair<int, const char*> cases[] = {
        {1, "1 minutu"}, {2, "2 minuty"}, {4, "4 minuty"}, {5, "5 minut"}, {15, "15 minut"}, {90, "90 minut"},
    };
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(SwitchOffTimer::choiceText(minutes), text);
}

} // namespace
