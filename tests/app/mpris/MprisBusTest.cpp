// The media controls as a client on a private session bus meets them: names, types, calls and change signals.
#include "app/mpris/MprisService.h"
#include "common/Scramble.h"

#include "support/PrivateBus.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// The bus name the service owns. It extends kRoot, which is the name of an interface and not of a
// service.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.zelvio");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The other end: calls made from this same thread wait in an event loop, so that the service can answer.
struct Client
{
    explicit Client(const QDBusConnection& connection)
        : bus(connection)
    {
    }
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
        message.setArguments(arguments);
        // A call without an answer within 5 seconds returns an error message, so a silent service
        // fails a test instead of hanging it.
        return bus.call(message, QDBus::BlockWithGui, 5000);
    }
    // Properties are read through the standard Get call, whose reply wraps the value in a
    // QDBusVariant; it is unwrapped here. After an error the result is an invalid QVariant: the
    // failure is recorded and the test goes on.
    QVariant property(const QString& interface, const QString& name)
    {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), {interface, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    QDBusConnection bus;
};

} // namespace

// Records the PropertiesChanged signals that reach the client.
class ChangeRecorder : public QObject
{
    Q_OBJECT
public:
    // One entry per signal, in the order interface, changed values, invalidated names; announced()
    // reads them by these positions.
    QList<QVariantList> seen;
public Q_SLOTS:
    // The parameter types must match both the signal's arguments and the SLOT() text in SetUp(),
    // which is compared at run time, or the connection fails.
    void record(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        seen.append({interface, changed, invalidated});
    }
};

namespace {

// The program started with a remembered station, and a session bus of the test's own.
struct ProgramAndBus : TestProgram
{
    ProgramAndBus()
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        // Without AutoRunRadio the station is remembered but not started, so the tests begin with
        // "Stopped". The volume of 40 appears on the bus as 0.4.
        dir.write("kantovar.ini",
                  "[SETTINGS]\r\nLastVolume=40\r\nLastRName=Radio\r\nLastRQuality=128 kbps\r\n"
                  "LastRUrl="
                      + scrambleText("http://127.0.0.1:8000/r", kScrambleKey) + "\r\n");
        start();
    }

    PrivateBus bus;
};

// The program's media controls published on the private bus, and a client there that records their changes.
class MprisBus : public ::testing::Test
{
protected:
    // A fatal failure in here keeps the test body from running, so the tests can use service and
    // client without checking them.
    void SetUp() override
    {
        ASSERT_FALSE(program.bus.address.isEmpty()) << "dbus-daemon did not start";
        service = MprisService::publish(program.bus.connect(QStringLiteral("mpris-service")), program.controller);
        ASSERT_NE(service, nullptr);
        // The client has a connection of its own, so that calls and signals really travel over the
        // bus between two participants.
        client = std::make_unique<Client>(program.bus.connect(QStringLiteral("mpris-client")));
        ASSERT_TRUE(client->bus.interface()->isServiceRegistered(kService).value());
        // Subscribing comes last in the setup but before any test acts, so no change a test causes
        // is missed.
        ASSERT_TRUE(client->bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), &recorder,
                                        SLOT(record(QString, QVariantMap, QStringList))));
    }
    // Waits until the client has seen a change of the player's `name` to `value`.
    bool announced(const char* name, const QVariant& value)
    {
        // Searches all signals since the setup, so a value announced earlier counts as well. The
        // wait runs the event loop, which delivers the signals, and gives up after 3 seconds. The
        // list of invalidated names must be empty: a change has to carry its new value.
        return QTest::qWaitFor(
            [&] {
                return std::any_of(recorder.seen.begin(), recorder.seen.end(), [&](const QVariantList& signal) {
                    return signal[0] == kPlayer && signal[1].toMap().value(name) == value
                        && signal[2].toStringList().isEmpty();
                });
            },
            3000);
    }

    // Members are destroyed in reverse order, so the service goes while the controller and the bus
    // it works with still exist. Keep the program first.
    ProgramAndBus program;
    std::unique_ptr<MprisService> service;
    std::unique_ptr<Client> client;
    ChangeRecorder recorder;
};

TEST_F(MprisBus, TheFirstCopyTakesTheNameAndASecondAnInstanceName)
{
    EXPECT_EQ(service->serviceName(), kService);
    // The second service shares process and controller with the first, but the plain name is
    // taken, so it adds its process number: with process 4321 the name would end in
    // ".instance4321".
    const std::unique_ptr<MprisService> second =
        MprisService::publish(program.bus.connect(QStringLiteral("mpris-second")), program.controller);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->serviceName(),
              kService + QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid()));
}

TEST_F(MprisBus, PropertiesCarryTheirTypes)
{
    EXPECT_EQ(client->property(kRoot, "Identity"), "Zelvio");
    EXPECT_EQ(client->property(kRoot, "DesktopEntry"), "io.github.zelvio.zelvio");
    EXPECT_EQ(client->property(kRoot, "CanRaise"), true);
    EXPECT_EQ(client->property(kPlayer, "CanControl"), true);
    EXPECT_EQ(client->property(kPlayer, "CanGoNext"), false);
    EXPECT_EQ(client->property(kPlayer, "PlaybackStatus"), "Stopped");
    const QVariant volume = client->property(kPlayer, "Volume");
    EXPECT_EQ(volume.metaType(), QMetaType::fromType<double>());
    EXPECT_DOUBLE_EQ(volume.toDouble(), 0.4);

    // Metadata travels as a{sv}: the track id an object path, the artist a list of strings.
    const auto metadataArgument = client->property(kPlayer, "Metadata").value<QDBusArgument>();
    // The signature describes what is next to be read, so it has to be asked for before the map is
    // taken out.
    EXPECT_EQ(metadataArgument.currentSignature(), "a{sv}");
    QVariantMap metadata;
    metadataArgument >> metadata;
    EXPECT_EQ(metadata.value("mpris:trackid").metaType(), QMetaType::fromType<QDBusObjectPath>());
    EXPECT_EQ(metadata.value("xesam:artist").metaType(), QMetaType::fromType<QStringList>());
    EXPECT_EQ(metadata.value("xesam:title"), "Radio");
}

TEST_F(MprisBus, SettingTheVolumeTurnsTheKnobAndIsAnnounced)
{
    // Set expects its value as a variant. The QDBusVariant inside the QVariant gives it that type;
    // a bare 0.3 would travel as a plain double.
    const QDBusMessage set = client->call(kProperties, QStringLiteral("Set"),
                                          {kPlayer, QStringLiteral("Volume"), QVariant::fromValue(QDBusVariant(0.3))});
    EXPECT_EQ(set.type(), QDBusMessage::ReplyMessage) << set.errorMessage().toStdString();
    EXPECT_EQ(program.controller.volume(), 30);
    EXPECT_TRUE(announced("Volume", 0.3));
}

TEST_F(MprisBus, PlayAndPauseActAndAreAnnounced)
{
    EXPECT_EQ(client->call(kPlayer, QStringLiteral("Play")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(program.player.urls, QStringList{"http://127.0.0.1:8000/r"});
    EXPECT_EQ(client->property(kPlayer, "PlaybackStatus"), "Playing");
    EXPECT_TRUE(announced("PlaybackStatus", "Playing"));

    EXPECT_EQ(client->call(kPlayer, QStringLiteral("Pause")).type(), QDBusMessage::ReplyMessage);
    // Pause acts as a stop: the status becomes "Stopped" rather than "Paused", and the player is
    // closed.
    EXPECT_EQ(client->property(kPlayer, "PlaybackStatus"), "Stopped");
    EXPECT_EQ(program.player.state, PlayState::Closed);
}

TEST_F(MprisBus, TheNameGoesWithTheService)
{
    // Destroying the service must give up the name. The client's connection stays open to ask the
    // bus about it.
    service.reset();
    EXPECT_FALSE(client->bus.interface()->isServiceRegistered(kService).value());
}

// Media keys pressed in a hurry while the statistics service hangs: every call is answered, the starts do not pile
// up, and what plays at the end is what the program, the bus and the window all say.
TEST_F(MprisBus, ABurstOfPlayAndStopEndsStoppedWithEveryoneAgreeing)
{
    constexpr int kPairs = 1000;
    QList<QDBusPendingCall> calls;
    // The 2000 calls are sent without waiting for replies, so they queue up in front of the
    // service, with a Stop as the last one.
    for (int i = 0; i < kPairs; ++i) {
        for (const char* method : {"Play", "Stop"})
            calls.append(client->bus.asyncCall(QDBusMessage::createMethodCall(kService, kPath, kPlayer, method)));
    }
    const auto allAnswered = [&calls] {
        return std::all_of(calls.begin(), calls.end(), [](const QDBusPendingCall& c) { return c.isFinished(); });
    };
    // The service lives in this same thread, so the wait has to run the event loop; a blocking
    // wait would keep it from ever answering.
    ASSERT_TRUE(QTest::qWaitFor(allAnswered, 60000));
    EXPECT_TRUE(std::none_of(calls.begin(), calls.end(), [](const QDBusPendingCall& c) { return c.isError(); }));

    // Every Play reached the player, 1000 in all: none was skipped or merged with a later one.
    EXPECT_EQ(program.player.urls.size(), kPairs);
    EXPECT_EQ(program.player.calls.last(), QStringLiteral("close"));
    EXPECT_EQ(program.player.state, PlayState::Closed);
    EXPECT_LE(program.http.pendingCount(), 1) << "reports of replaced starts are dropped";
    // From here on the program, the bus and the window are asked in turn, and all three must
    // report the stop.
    EXPECT_TRUE(program.controller.playback().stopped());
    EXPECT_EQ(client->property(kPlayer, "PlaybackStatus"), "Stopped");
    EXPECT_EQ(program.text(Control::TopLabel), QStringLiteral("Zastaveno: "));
}

TEST(MprisWithoutBus, TheProgramGoesWithout)
{
    TestProgram program;
    // No bus listens at this path, so the connection is not connected. publish() must answer that
    // with null, which leaves the program running without media controls.
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("mpris-none"));
    EXPECT_EQ(MprisService::publish(none, program.controller), nullptr);
}

} // namespace

#include "MprisBusTest.moc"
