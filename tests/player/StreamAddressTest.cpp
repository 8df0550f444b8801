/*
 * Checks three functions on address text: which addresses pass as network streams and in what
 * form, which ones name a Windows Media metafile, and what short name an address gets. Each test
 * feeds plain strings through a table or single calls, with no player or network involved.
 */
#include "player/StreamAddress.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

TEST(NetworkStreamAddress, TakesOnlyNetworkStreamSchemesInAnyCase)
{
    // Each pair is the address given and the address returned: blanks around it go and the scheme
    // turns to lower case, while port, path and query stay.
    const std::pair<const char*, const char*> accepted[] = {
        {"http://radio.example/live.mp3", "http://radio.example/live.mp3"},
        {"HTTPS://radio.example:8443/a?b=1", "https://radio.example:8443/a?b=1"},
        {"  mms://wm.example/station ", "mms://wm.example/station"},
        {"MmsH://wm.example/station", "mmsh://wm.example/station"},
        {"mmst://wm.example/station", "mmst://wm.example/station"},
        {"rtsp://cam.example/audio", "rtsp://cam.example/audio"},
        {"rtmp://live.example/app/key", "rtmp://live.example/app/key"},
    };
    for (const auto& [address, passed] : accepted)
        EXPECT_EQ(networkStreamAddress(QString::fromUtf8(address)), QString::fromUtf8(passed)) << address;

    const char* refused[] = {
        "file:///etc/passwd",
        "/home/user/song.mp3",
        "song.mp3",
        "av://lavfi:sine",
        "edl://%5%/etc/passwd",
        "memory://abc",
        "fd://0",
        "ytdl://radio.example",
        "ftp://radio.example/a.mp3",
        "http:///etc/passwd",
        "http:radio.example/a.mp3",
        "https//radio.example/a",
        "",
        "   ",
        "data:audio/mp3;base64,AAAA",
        "lavf://http://radio.example/",
        "archive:///tmp/a.zip",
    };
    // A refusal is an empty optional, not an empty string.
    for (const char* address : refused)
        EXPECT_EQ(networkStreamAddress(QString::fromUtf8(address)), std::nullopt) << address;
}

TEST(NetworkStreamAddress, KnowsWindowsMediaMetafilesByTheirPath)
{
    EXPECT_TRUE(isAsxAddress(QStringLiteral("http://radio.example/live.asx")));
    EXPECT_TRUE(isAsxAddress(QStringLiteral("http://radio.example/LIVE.ASX?quality=high")));
    EXPECT_TRUE(isAsxAddress(QStringLiteral("http://radio.example/live.wax")));
    // Only the ending of the path decides, in any case: .asx inside the query does not count, nor
    // does a last part named asx without the dot.
    EXPECT_FALSE(isAsxAddress(QStringLiteral("http://radio.example/live.mp3?list=a.asx")));
    EXPECT_FALSE(isAsxAddress(QStringLiteral("http://radio.example/asx")));
}

TEST(LastPathPart, NamesTheAddressByItsLastPathPartElseItsHost)
{
    // Query and fragment are dropped, a slash at the end is skipped, and percent escapes are read
    // as UTF-8, so %C4%8C gives Č. With no path part left, the host stands in, without its port.
    const std::pair<const char*, const char*> cases[] = {
        {"http://radio.example:8000/live/radio.mp3?x=1#a", "radio.mp3"},
        {"http://radio.example/live/", "live"},
        {"http://radio.example/%C4%8Cesk%C3%BD%20rozhlas", "Český rozhlas"},
        {"http://radio.example:8000/", "radio.example"},
        {"http://radio.example", "radio.example"},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(lastPathPart(QString::fromUtf8(address)), QString::fromUtf8(name)) << address;
}

} // namespace
