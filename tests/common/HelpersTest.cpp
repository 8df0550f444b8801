/*
 * Checks small helpers against fixed inputs: the scrambling of text, the wording of an elapsed
 * time and the conversion between Qt strings and Windows-1250 bytes. The tests share no state, so
 * they can run in any order.
 */
#include "common/Cp1250.h"
#include "common/ElapsedTime.h"
#include "common/Scramble.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(ScrambleText, IsItsOwnInverseAndKeepsTheLength)
{
    const QByteArray address = "http://127.0.0.1:8000/stream.mp3?a=1&b=\xE8";
    const QByteArray scrambled = scrambleText(address, kScrambleKey);
    EXPECT_EQ(scrambled.size(), address.size());
    EXPECT_NE(scrambled, address);
    EXPECT_EQ(scrambleText(scrambled, kScrambleKey), address);
    EXPECT_EQ(scrambleText("", kScrambleKey), "");
    // 0x41 with 0x01 and 0x42 with 0x02 both give 0x40, which is '@'.
    EXPECT_EQ(scrambleText("AB", "\x01\x02"), "@@"); // the key's bytes are taken in turn
}

TEST(ScrambleText, NoAsciiAddressTurnsIntoBytesAnIniValueCannotHold)
{
    for (int ch = 0x20; ch < 0x7F; ++ch) {
        const char scrambled = scrambleText(QByteArray(1, char(ch)), kScrambleKey)[0];
        EXPECT_TRUE(QByteArray("\r\n\t \"").indexOf(scrambled) < 0 && scrambled != '\0') << ch;
    }
}

TEST(ElapsedTimeText, UsesTheCzechLongTimeFormatAndDropsWholeDays)
{
    // The second case is 309,999 ms: its last 999 ms are cut off, not rounded up to 0:05:10. A day
    // and 61 seconds leaves 61 seconds, hence 0:01:01.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0:00:00"},
        {(5 * 60 + 9) * 1000 + 999, "0:05:09"},
        {(13 * 3600 + 1) * 1000, "13:00:01"},
        {(24 * 3600 + 61) * 1000, "0:01:01"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(elapsedTimeText(ms), QString::fromLatin1(text)) << ms;
}

TEST(Cp1250, ConvertsCzechLettersBothWays)
{
    // The literals are split because a hex escape takes in every hex digit that follows it: the e
    // after F8 or C8 would become part of the number.
    const QByteArray bytes = "P\xF8"
                             "ehr\xE1v\xE1m \xC8"
                             "esk\xFD rozhlas \x8A\x9E";
    const QString text = QStringLiteral("Přehrávám Český rozhlas Šž");
    EXPECT_EQ(fromCp1250(bytes), text);
    EXPECT_EQ(toCp1250(text), bytes);
    EXPECT_EQ(toCp1250(QStringLiteral("日本")), std::nullopt);
    EXPECT_EQ(fromCp1250("\x98"), QString(QChar(0xFFFD))); // undefined in Windows-1250
    EXPECT_EQ(caseFoldedCp1250("\xC8"
                               "ESK\xDD Radio"),
              "\xE8"
              "esk\xFD radio");
}

} // namespace
