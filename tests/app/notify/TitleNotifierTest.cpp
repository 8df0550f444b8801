// When and how the desktop is told of a new title, with the notification server faked.
#include "app/notify/TitleNotifier.h"
#include "common/Scramble.h"

#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <gtest/gtest.h>

#include <deque>

using namespace zelvio;
using namespace zelvio::testing;

namespace zelvio {

// GoogleTest shows a notification as its texts and the id it replaces.
inline void PrintTo(const Notification& n, std::ostream* out)
{
    *out << "{" << n.summary.toStdString() << ", " << n.body.toStdString() << ", " << n.replacesId << "}";
}

} // namespace zelvio

namespace {

// Records what the program asks; the test answers each call when it likes, in order.
class FakeNotificationBus final : public NotificationBus
{
public:
    void askCapabilities(std::function<void(const QStringList&)> answered) override
    {
        ++capabilityQuestions;
        capabilityAnswers.push_back(std::move(answered));
    }
    void notify(const Notification& notification, std::function<void(std::optional<quint32>)> answered) override
    {
        sent.append(notification);
        notifyAnswers.push_back(std::move(answered));
    }
    void answerCapabilities(const QStringList& capabilities)
    {
        // Calling front on an empty deque is undefined, so a missing question ends the helper here
        // with a failure.
        ASSERT_FALSE(capabilityAnswers.empty());
        auto answer = std::move(capabilityAnswers.front());
        // Taken out of the queue before it is called: the answer can make the notifier send at
        // once, which adds to these queues while the call is still running.
        capabilityAnswers.pop_front();
        answer(capabilities);
    }
    void answerNotify(std::optional<quint32> id)
    {
        ASSERT_FALSE(notifyAnswers.empty());
        // Same order as above, and here it matters most: an answered call releases a waiting
        // title, whose own callback is then queued in the same deque.
        auto answer = std::move(notifyAnswers.front());
        notifyAnswers.pop_front();
        answer(id);
    }

    int capabilityQuestions = 0;
    QList<Notification> sent;
    std::deque<std::function<void(const QStringList&)>> capabilityAnswers;
    std::deque<std::function<void(std::optional<quint32>)>> notifyAnswers;
};

const QString kStation = QStringLiteral("Rádio Čas");
// What a server reports when it reads markup in the body; the "body-markup" entry makes the
// difference.
const QStringList kMarkupServer{QStringLiteral("body"), QStringLiteral("body-markup")};

// The program playing its last station, with the option as given, and its window not the active one.
struct Program : TestProgram
{
    // The option comes last under [SETTINGS], so it must be a whole key line or empty. The
    // notifier is already built when start() runs, and AutoRunRadio=1 makes the station play from
    // there.
    explicit Program(const QByteArray& option = "TitleNotify=1\r\n")
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        dir.write("kantovar.ini",
                  "[SETTINGS]\r\nAutoRunRadio=1\r\nLastRName=R\xE1"
                  "dio \xC8"
                  "as\r\nLastRQuality=128 kbps\r\nLastRUrl="
                      + scrambleText("http://127.0.0.1:8000/cas", kScrambleKey) + "\r\n" + option);
        start();
        // Titles are announced only while the program's window is not active, so the tests begin
        // with another window in front.
        activateElsewhere();
    }
    // Another window of the desktop becomes the active one.
    void activateElsewhere()
    {
        elsewhere.show();
        elsewhere.activateWindow();
        // Activation is up to the window system and comes later; without the wait a title could
        // still find the program's window active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    }
    // The stream announces the title, and the program's next poll finds it.
    void announce(const QString& title)
    {
        player.media = title;
        // One poll interval is enough for the title to be found.
        clock.advance(StatusCycle::kTickInterval);
        // Stops a test from reading a missing notification as the notifier's choice when the title
        // simply was not polled.
        ASSERT_EQ(controller.streamTitle(), title);
    }

    // The reference lets the tests reach the fake after the notifier has taken ownership. It must
    // be declared before the notifier, which wraps its address, and must not be deleted here.
    FakeNotificationBus& bus = *new FakeNotificationBus; // owned by the notifier
    TitleNotifier notifier{controller, std::unique_ptr<NotificationBus>(&bus)};
    QWidget elsewhere;
};

TEST(TitleNotifier, TheBodyIsEscapedOnlyForAServerThatReadsMarkup)
{
    // Holds a tag, an ampersand and both kinds of quotes. Only <, > and & are expected to be
    // escaped; the quotes stay as they are.
    const QString title = QStringLiteral("<b>Píseň</b> & \"x\" 'y'");
    struct Case
    {
        const char* what;
        QStringList capabilities;
        QString body;
    };
    const Case cases[] = {
        {"markup", kMarkupServer, QStringLiteral("&lt;b&gt;Píseň&lt;/b&gt; &amp; \"x\" 'y'")},
        {"plain text", {QStringLiteral("body"), QStringLiteral("actions")}, title},
        {"no answer worth the name", {}, title},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        program.announce(title);
        // The title is held back until the server has said whether it reads markup, because that
        // decides how the body is written.
        EXPECT_TRUE(program.bus.sent.isEmpty()) << "the capabilities come first";
        program.bus.answerCapabilities(c.capabilities);
        // An id of 0 means that the notification replaces none.
        EXPECT_EQ(program.bus.sent, (QList<Notification>{{kStation, c.body, 0}}));
    }
}

TEST(TitleNotifier, EachTitleReplacesTheOneBeforeAndTheNewestWaitsForTheCallOnItsWay)
{
    Program program;
    program.announce(QStringLiteral("První"));
    program.bus.answerCapabilities(kMarkupServer);
    program.announce(QStringLiteral("Druhá"));
    // Druhá is still waiting for První's reply when Třetí takes its place, so Druhá is never sent.
    program.announce(QStringLiteral("Třetí"));
    EXPECT_EQ(program.bus.sent.size(), 1) << "one call at a time";
    // The first reply gives the id 7 and releases Třetí, which is sent to replace 7. The second
    // reply answers Třetí.
    program.bus.answerNotify(7);
    program.bus.answerNotify(7);
    program.announce(QStringLiteral("Čtvrtá"));
    // Čtvrtá still went out with 7, the last id known then; Pátá must use the 8 from this reply.
    program.bus.answerNotify(8); // a server that took the old one away gives a new id
    program.announce(QStringLiteral("Pátá"));
    EXPECT_EQ(program.bus.sent,
              (QList<Notification>{{kStation, QStringLiteral("První"), 0},
                                   {kStation, QStringLiteral("Třetí"), 7},
                                   {kStation, QStringLiteral("Čtvrtá"), 7},
                                   {kStation, QStringLiteral("Pátá"), 8}}));
    // The capabilities are asked for once and kept for the later titles.
    EXPECT_EQ(program.bus.capabilityQuestions, 1);
}

TEST(TitleNotifier, NothingWhileTheWindowIsActiveAndNeverTheSameTitleTwiceInARow)
{
    Program program;
    program.announce(QStringLiteral("A"));
    // Sends the A that was waiting; an empty list is an answer like any other.
    program.bus.answerCapabilities({});
    program.bus.answerNotify(1);
    program.controller.stop();
    program.controller.resume();
    program.announce(QStringLiteral("A")); // the same title after a new start
    program.clock.advance(10 * StatusCycle::kTickInterval);

    program.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window()));
    // Not sent, but it still counts as the title before, which is why the A that follows is news
    // again.
    program.announce(QStringLiteral("B")); // seen in the window
    program.activateElsewhere();
    // Sent as the second notification, replacing id 1 from the first.
    program.announce(QStringLiteral("A"));
    program.bus.answerNotify(1);
    program.player.media.clear(); // a stream between titles
    program.clock.advance(StatusCycle::kTickInterval);
    // The gap without a title does not make A new: the last title was A too, so the list still
    // ends with two.
    program.announce(QStringLiteral("A"));
    EXPECT_EQ(program.bus.sent,
              (QList<Notification>{{kStation, QStringLiteral("A"), 0}, {kStation, QStringLiteral("A"), 1}}));
}

TEST(TitleNotifier, WithTheOptionOffTheBusIsNotEvenAsked)
{
    // A missing key and an explicit 0 both mean off.
    for (const QByteArray& option : {QByteArray(), QByteArray("TitleNotify=0\r\n")}) {
        Program program(option);
        program.announce(QStringLiteral("A"));
        program.announce(QStringLiteral("B"));
        EXPECT_EQ(program.bus.capabilityQuestions, 0);
        EXPECT_TRUE(program.bus.sent.isEmpty());
    }
}

TEST(TitleNotifier, WithoutAServerTheProgramGoesOnSilently)
{
    Program program;
    program.announce(QStringLiteral("A"));
    program.bus.answerCapabilities({}); // what an error reply gives
    // No id came back, so the next notification has nothing to replace and goes out with 0 again.
    program.bus.answerNotify(std::nullopt);
    program.announce(QStringLiteral("B"));
    program.bus.answerNotify(std::nullopt);
    EXPECT_EQ(program.bus.sent,
              (QList<Notification>{{kStation, QStringLiteral("A"), 0}, {kStation, QStringLiteral("B"), 0}}));
    // A desktop without notifications is no error to the user: no message box, and the station
    // plays on.
    EXPECT_TRUE(program.boxes.shown.isEmpty());
    EXPECT_FALSE(program.controller.playback().stopped());
}

} // namespace
