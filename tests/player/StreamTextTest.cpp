#include "player/StreamText.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(DecodeStreamText, KeepsUtf8AndReadsBothCzechCodePages)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"Nirvana - Lithium", "Nirvana - Lithium"},
        {"\xC5\xBDlu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88", "Žluťoučký kůň"}, // UTF-8
        // Windows-1250: Š, Ť, Ž in 0x8A..0x9E, where ISO-8859-2 has control characters
        {"\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFApil \xEF\xE1"
         "belsk\xE9 \xF3"
         "dy",
         "Žluťoučký kůň úpil ďábelské ódy"},
        {"\x8A\xEDlen\xEC \x9Elu\x9Dou\xE8k\xFD", "Šíleně žluťoučký"},
        // ISO-8859-2: the same letters in 0xA9..0xBE, where Windows-1250 has ©, », ®, ą, ľ
        {"\xA9\xBB"
         "astn\xFD \xAEi\xBEkov",
         "Šťastný Žižkov"},
        {"P\xF8\xEDli\xB9 \xBElu\xBBou\xE8k\xFD", "Příliš žluťoučký"},
        {"\xBE"
         "ena",
         "žena"}, // Windows-1250 would give Slovak ľ: Czech wins
        {"\xBC"
         "ad",
         "Ľad"}, // ISO-8859-2 would give Polish ź
        // Latin-1, as Icecast re-encodes titles: the letters the code pages share come out right
        {"Caf\xE9 \xFA\xE8"
         "et",
         "Café účet"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(decodeStreamText(bytes), QString::fromUtf8(text)) << bytes.toHex().constData();
}

// A title of 100 KiB, in either form, is cut to the length a window can use; a character is never cut in half.
TEST(DecodeStreamText, CutsATextLongerThanAWindowShows)
{
    const QByteArray emoji = "\xF0\x9F\x8E\xB5"; // one character of two UTF-16 units
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-8", QByteArray(100 * 1024, 'a'), QString(kMaxStreamText, u'a')},
        {"Windows-1250", QByteArray(100 * 1024, '\x8E'), QString(kMaxStreamText, u'Ž')},
        {"a character of two units at the cut", QByteArray(kMaxStreamText - 1, 'a') + emoji.repeated(100),
         QString(kMaxStreamText - 1, u'a')},
        {"exactly the length", QByteArray(kMaxStreamText, 'a'), QString(kMaxStreamText, u'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeStreamText(c.bytes), c.text) << c.what;
}

} // namespace
