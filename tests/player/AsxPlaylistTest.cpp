/*
 * Checks firstAsxReference with one table of documents that name an address and one of documents
 * that do not. The documents are raw bytes, since the function takes the undecoded body.
 */
#include "player/AsxPlaylist.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(FirstAsxReference, TakesTheFirstRefInAnyCase)
{
    // The address in the second case has blanks inside its quotes, while the expected text has
    // none, so trimming is part of what is checked. In the first case the second ref and the
    // second entry must not win over the first ref.
    const std::pair<QByteArray, const char*> cases[] = {
        {"<asx version=\"3.0\"><entry><ref href=\"http://a.example/1\"/><ref href=\"http://a.example/2\"/></entry>"
         "<entry><ref href=\"http://a.example/3\"/></entry></asx>",
         "http://a.example/1"},
        {"<ASX VERSION=\"3.0\">\r\n<TITLE>Radio</TITLE>\r\n<ENTRY><Ref HREF=\" mms://a.example/live \" />"
         "</ENTRY></ASX>",
         "mms://a.example/live"},
        // a bare & in the address, as hand-written metafiles have it; entities stay entities
        {"<Asx><Entry><REF href=\"http://a.example/s?a=1&b=2&amp;c=3\"/></Entry></Asx>",
         "http://a.example/s?a=1&b=2&c=3"},
        // Czech text in the title, declared as Windows-1250 and sent as such
        {"<?xml version=\"1.0\" encoding=\"windows-1250\"?><asx><title>\x8Elu\x9Dou\xE8k\xFD</title>"
         "<entry><ref href=\"http://a.example/zlutoucky\"/></entry></asx>",
         "http://a.example/zlutoucky"},
        // a ref without href is skipped
        {"<asx><entry><ref/><ref HREF=\"http://a.example/2\"/></entry></asx>", "http://a.example/2"},
    };
    for (const auto& [document, address] : cases)
        EXPECT_EQ(firstAsxReference(document), QString::fromUtf8(address)) << document.constData();
}

TEST(FirstAsxReference, GivesNothingForWhatIsNoAsxOrNamesNoAddress)
{
    // The HTML case has a proper ref but the wrong root element. An entryref is not taken for a
    // ref, so its address is not returned. QString() compares equal to any empty string, so null
    // and empty results both pass.
    const QByteArray documents[] = {
        "",
        "[playlist]\nFile1=http://a.example/1\n",
        "<html><body><ref href=\"http://a.example/1\"/></body></html>",
        "<asx><entry><title>No address</title></entry></asx>",
        "<asx><entry><ref href=\"\"/></entry></asx>",
        "<asx><entry><entryref href=\"http://a.example/more.asx\"/></entry></asx>",
    };
    for (const QByteArray& document : documents)
        EXPECT_EQ(firstAsxReference(document), QString()) << document.constData();
}

} // namespace
