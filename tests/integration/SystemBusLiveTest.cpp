// The system bus through QtDBus against python-dbusmock's logind and NetworkManager on a private bus. Its waits are
// real time: the answers come from other processes.
#include "app/QtSystemBus.h"

#include "support/PrivateBus.h"
#include "support/QtPrinters.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kNetworkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString kNetworkManagerPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");
const QString kDelayLock = QStringLiteral("sleep Zelvio Před uspáním je třeba zavřít spojení s rádiem delay");
const QString kBlockLock = QStringLiteral("sleep Zelvio Přehrává se rádio block");

// The private bus as the system bus, with the services the test starts on it and a client's connection.
struct SystemPeers
{
    ~SystemPeers()
    {
        for (const auto& mock : mocks) {
            mock->kill();
            mock->waitForFinished();
        }
    }
    // Starts dbusmock's template for `service`; true once the service is on the bus.
    bool start(const QString& service, const QString& templateName)
    {
        auto& mock = mocks.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address);
        mock->setProcessEnvironment(environment);
        mock->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // dbusmock is Debian's, for Debian's interpreter.
        mock->start(QStringLiteral("/usr/bin/python3"),
                    {"-m", "dbusmock", "--system", "--template", templateName, "--logfile", "/dev/null"});
        return QTest::qWaitFor([&] { return client.interface()->isServiceRegistered(service).value(); }, 10000);
    }
    QDBusMessage call(const QString& service, const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = client.call(message, QDBus::BlockWithGui, 5000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply;
    }
    // The locks logind holds, as "what who why mode".
    QStringList inhibitors()
    {
        const auto list = call(kLogind, kLogindPath, kManager, QStringLiteral("ListInhibitors"))
                              .arguments()
                              .value(0)
                              .value<QDBusArgument>();
        QStringList held;
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint user = 0, process = 0;
            list.beginStructure();
            list >> what >> who >> why >> mode >> user >> process;
            list.endStructure();
            held << QStringList{what, who, why, mode}.join(QLatin1Char(' '));
        }
        list.endArray();
        return held;
    }
    // logind comes to hold exactly these locks.
    ::testing::AssertionResult inhibitorsBecome(const QStringList& expected)
    {
        if (QTest::qWaitFor([&] { return inhibitors() == expected; }, 5000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "logind holds " << inhibitors().join(QLatin1Char('|')).toStdString();
    }
    // The program's calls of Inhibit, as logind's mock recorded them: "what who why mode" each.
    QStringList inhibitCalls()
    {
        const auto log =
            call(kLogind, kLogindPath, kMock, QStringLiteral("GetMethodCalls"), {QStringLiteral("Inhibit")})
                .arguments()
                .value(0)
                .value<QDBusArgument>();
        QStringList calls;
        log.beginArray();
        while (!log.atEnd()) {
            quint64 time = 0;
            QVariantList arguments;
            log.beginStructure();
            log >> time >> arguments;
            log.endStructure();
            QStringList words;
            for (const QVariant& argument : arguments)
                words << argument.toString();
            calls << words.join(QLatin1Char(' '));
        }
        log.endArray();
        return calls;
    }
    // A signal from the mock's own object, as the real service sends it.
    void emitSignal(const QString& service, const QString& path, const QString& interface, const QString& name,
                    const QString& signature, const QVariant& argument)
    {
        call(service, path, kMock, QStringLiteral("EmitSignal"), {interface, name, signature, QVariantList{argument}});
    }

    PrivateBus bus;
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    std::vector<std::unique_ptr<QProcess>> mocks;
};

TEST(SystemBusLive, LocksAreTakenFromLogindAndLetGoOf)
{
    SystemPeers peers;
    ASSERT_TRUE(peers.client.isConnected()) << "dbus-daemon did not start";
    ASSERT_TRUE(peers.start(kLogind, QStringLiteral("logind")));
    QtSystemBus bus(peers.bus.connect(QStringLiteral("program")));

    bus.holdLock(SleepLock::Delay, true);
    bus.holdLock(SleepLock::Delay, true); // held already: not asked for again
    ASSERT_TRUE(peers.inhibitorsBecome({kDelayLock}));
    bus.holdLock(SleepLock::Block, true);
    ASSERT_TRUE(peers.inhibitorsBecome({kDelayLock, kBlockLock}));
    EXPECT_EQ(peers.inhibitCalls(), (QStringList{kDelayLock, kBlockLock}));
    bus.holdLock(SleepLock::Delay, false);
    EXPECT_TRUE(peers.inhibitorsBecome({kBlockLock}));
    bus.holdLock(SleepLock::Block, false);
    EXPECT_TRUE(peers.inhibitorsBecome({}));

    // Let go of before logind answered: the lock it hands back is closed at once.
    bus.holdLock(SleepLock::Delay, true);
    bus.holdLock(SleepLock::Delay, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peers.inhibitCalls().size() == 3; }, 5000));
    EXPECT_TRUE(peers.inhibitorsBecome({}));
    // Let go of and taken again before the answer: the one lock asked for is kept.
    bus.holdLock(SleepLock::Delay, true);
    bus.holdLock(SleepLock::Delay, false);
    bus.holdLock(SleepLock::Delay, true);
    EXPECT_TRUE(peers.inhibitorsBecome({kDelayLock}));
    EXPECT_EQ(peers.inhibitCalls().size(), 4);
}

TEST(SystemBusLive, HearsLogindsSleepAndNetworkManagersConnection)
{
    SystemPeers peers;
    ASSERT_TRUE(peers.client.isConnected()) << "dbus-daemon did not start";
    // The program may be up before the services are.
    QtSystemBus bus(peers.bus.connect(QStringLiteral("program")));
    QSignalSpy sleeps(&bus, &SystemBus::sleepComing);
    QSignalSpy wakes(&bus, &SystemBus::wokeUp);
    QSignalSpy connections(&bus, &SystemBus::networkConnected);
    ASSERT_TRUE(peers.start(kLogind, QStringLiteral("logind")));
    ASSERT_TRUE(peers.start(kNetworkManager, QStringLiteral("networkmanager")));

    // Calls to the mocks wait in an event loop, so a signal may have come in by the time they return.
    const auto heard = [](const QSignalSpy& spy, qsizetype times) {
        return QTest::qWaitFor([&] { return spy.size() >= times; }, 5000);
    };
    const auto prepareForSleep = [&peers](bool sleeping) {
        peers.emitSignal(kLogind, kLogindPath, kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"),
                         sleeping);
    };
    prepareForSleep(true);
    ASSERT_TRUE(heard(sleeps, 1));
    EXPECT_EQ(wakes.size(), 0);
    prepareForSleep(false);
    ASSERT_TRUE(heard(wakes, 1));
    EXPECT_EQ(sleeps.size(), 1);

    // NM_STATE_DISCONNECTED, CONNECTING and ASLEEP are no connection; CONNECTED_SITE and _GLOBAL are.
    for (const uint state : {20u, 40u, 10u, 60u, 70u})
        peers.emitSignal(kNetworkManager, kNetworkManagerPath, kNetworkManager, QStringLiteral("StateChanged"),
                         QStringLiteral("u"), state);
    ASSERT_TRUE(heard(connections, 2));

    // A signal of the same name from anyone but logind is not logind's word.
    QDBusMessage forged = QDBusMessage::createSignal(kLogindPath, kManager, QStringLiteral("PrepareForSleep"));
    forged << true;
    ASSERT_TRUE(peers.client.send(forged));
    prepareForSleep(false); // after the forged one, so that one has come in by the time this one has
    ASSERT_TRUE(heard(wakes, 2));
    EXPECT_EQ(sleeps.size(), 1);
    EXPECT_EQ(connections.size(), 2);
}

TEST(SystemBusLive, WithoutLogindOrABusNothingIsHeardAndNothingHeld)
{
    SystemPeers peers;
    ASSERT_TRUE(peers.client.isConnected()) << "dbus-daemon did not start";
    QtSystemBus withoutLogind(peers.bus.connect(QStringLiteral("program")));
    QtSystemBus withoutBus(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/system_bus_socket"),
                                                         QStringLiteral("none")));
    for (SystemBus* bus : std::initializer_list<SystemBus*>{&withoutLogind, &withoutBus}) {
        bus->holdLock(SleepLock::Delay, true);
        bus->holdLock(SleepLock::Block, true);
        bus->holdLock(SleepLock::Block, false);
    }
    QTest::qWait(200); // the unanswered calls come back as errors meanwhile
    // logind started later knows of no lock.
    ASSERT_TRUE(peers.start(kLogind, QStringLiteral("logind")));
    EXPECT_TRUE(peers.inhibitors().isEmpty());
}

} // namespace
