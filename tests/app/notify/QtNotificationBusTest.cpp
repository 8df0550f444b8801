// The notification server's bus glue where no server runs: every call is answered, and nothing waits for it.
#include "app/notify/QtNotificationBus.h"

#include "support/PrivateBus.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(QtNotificationBus, WithoutAServerEachCallIsAnsweredEmptyAndLater)
{
    // A bus of the test's own, so a notification server on the desktop running the tests cannot
    // answer.
    PrivateBus bus;
    ASSERT_FALSE(bus.address.isEmpty());
    QtNotificationBus notifications(bus.connect(QStringLiteral("notify-none")));
    // Empty until an answer comes, which tells an empty list of capabilities from no answer at
    // all.
    std::optional<QStringList> capabilities;
    // The outer optional says that the answer came, the inner one whether it held an id.
    std::optional<std::optional<quint32>> id;
    notifications.askCapabilities([&](const QStringList& answer) { capabilities = answer; });
    notifications.notify({QStringLiteral("Stanice"), QStringLiteral("Titul"), 3},
                         [&](std::optional<quint32> answer) { id = answer; });
    EXPECT_FALSE(capabilities || id) << "answered inside the call";
    // Keeps the event loop running, without which the replies could not be delivered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return capabilities && id; }, 5000));
    EXPECT_EQ(*capabilities, QStringList());
    EXPECT_EQ(*id, std::nullopt);
}

TEST(QtNotificationBus, WithoutABusNothingIsAsked)
{
    // The path leads to no socket, so the connection is never made.
    const QDBusConnection none =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("notify-nobus"));
    QtNotificationBus notifications(none);
    bool answered = false;
    notifications.askCapabilities([&](const QStringList&) { answered = true; });
    notifications.notify({}, [&](std::optional<quint32>) { answered = true; });
    // Gives an answer that was queued for later its chance to arrive before the check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
}

} // namespace
