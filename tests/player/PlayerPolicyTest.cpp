/*
 * Pins the rules for what follows a failed stream: how long to wait, whether to reopen at all,
 * which fault a log line tells of and what the user reads. The functions under test keep no state
 * between these calls, so each test is a plain table or list of inputs.
 */
#include "player/Reconnect.h"
#include "player/StreamFault.h"

#include "support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvio;
using Kind = StreamFault::Kind;

namespace {

TEST(ReconnectDelay, DoublesFromOneSecondUpToHalfAMinute)
{
    // The wait is 1000 ms times two to the power of the attempt, so attempt 4 gives 16000. Attempt
    // 5 would give 32000 and is held at 30000. Attempt 40 checks that the doubling does not
    // overflow, and -1 counts as 0.
    const std::pair<int, int> cases[] = {{0, 1000},  {1, 2000},  {2, 4000},   {3, 8000}, {4, 16000},
                                         {5, 30000}, {6, 30000}, {40, 30000}, {-1, 1000}};
    for (const auto& [attempt, ms] : cases)
        EXPECT_EQ(reconnectDelay(attempt).count(), ms) << attempt;
}

TEST(ReconnectDelay, NoReopeningAfterCertificateOrTlsFaults)
{
    EXPECT_FALSE(isWorthReopening(Kind::Certificate));
    EXPECT_FALSE(isWorthReopening(Kind::Tls));
    for (const Kind kind : {Kind::Unreachable, Kind::NoAnswer, Kind::NotFound, Kind::HttpStatus, Kind::Other})
        EXPECT_TRUE(isWorthReopening(kind)) << static_cast<int>(kind);
}

TEST(FaultFromLogLine, ReadsWhyFfmpegFailed)
{
    // Lines that begin alike can differ in their fault: a refused connection is Unreachable, a
    // timed out one NoAnswer. Of the HTTP errors 404 and 410 become NotFound, while 503 stays
    // HttpStatus with its number. The "Will reconnect" line contains "error=" and still must give
    // no fault, since FFmpeg is carrying on by itself.
    const std::pair<const char*, std::optional<StreamFault>> cases[] = {
        {"tcp: Connection to tcp://127.0.0.1:1?timeout=10000000 failed: Connection refused",
         StreamFault{Kind::Unreachable}},
        {"tcp: Failed to resolve hostname radio.invalid: Name or service not known", StreamFault{Kind::Unreachable}},
        {"tcp: Connection to tcp://10.1.1.1:80 failed: Connection timed out", StreamFault{Kind::NoAnswer}},
        {"http: HTTP error 404 File Not Found", StreamFault{Kind::NotFound, 404}},
        {"http: HTTP error 410 Gone", StreamFault{Kind::NotFound, 410}},
        {"http: HTTP error 503 Service Unavailable", StreamFault{Kind::HttpStatus, 503}},
        {"tls: Peer certificate failed verification", StreamFault{Kind::Certificate}},
        {"tls: error:0A000086:SSL routines::certificate verify failed", StreamFault{Kind::Certificate}},
        {"tls: The TLS connection was non-properly terminated.", StreamFault{Kind::Tls}},
        {"http: Will reconnect at 51819 in 1 second(s), error=Input/output error.", std::nullopt},
        {"Audio device underrun detected.", std::nullopt},
    };
    for (const auto& [line, fault] : cases)
        EXPECT_EQ(faultFromLogLine(line), fault) << line;
}

TEST(FaultText, TellsEachFaultInCzech)
{
    EXPECT_EQ(faultText({Kind::NotFound, 404}), QStringLiteral("Chyba: stream nenalezen (HTTP 404)"));
    EXPECT_EQ(faultText({Kind::HttpStatus, 503}), QStringLiteral("Chyba: server stream odmítl (HTTP 503)"));
    QStringList texts;
    // Each kind gets the same number 404, so NotFound and HttpStatus must differ in their wording
    // and not just in the number. A kind added to the enum has to be added to this list and to the
    // count below.
    for (const Kind kind : {Kind::Unreachable, Kind::NoAnswer, Kind::NotFound, Kind::HttpStatus, Kind::NotAudio,
                            Kind::NoAudioDevice, Kind::Certificate, Kind::Tls, Kind::BadPlaylist, Kind::Other})
        texts.append(faultText({kind, 404}));
    texts.removeDuplicates();
    EXPECT_EQ(texts.size(), 10) << "each fault reads differently";
    for (const QString& text : texts)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Chyba: "))) << text.toStdString();
}

} // namespace
