#include "player/MpvPlayer.h"
#include "player/MpvLibrary.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace zelvio;
using zelvio::testing::LogCapture;

namespace {

// Every function the player calls is found in the installed library under the name it is looked up by.
TEST(MpvLibrary, TheInstalledLibraryHasEveryFunctionThePlayerCalls)
{
    const MpvLoad load = loadMpvLibrary(kMpvLibraryFile);
    ASSERT_TRUE(load) << qPrintable(load.error().text);
    EXPECT_EQ(*loadMpvLibrary(kMpvLibraryFile), *load); // loaded once for the run
}

// Without a usable libmpv the player refuses stream addresses and says why; the scheme check comes first.
TEST(MpvPlayer, WithoutAUsableLibraryRefusesAddressesAndSaysWhy)
{
    struct Case
    {
        const char* file;
        const char* refusal;
    };
    const Case cases[] = {
        {"libzelvio-absent.so.9", "Chyba: knihovna libzelvio-absent.so.9 chybí"},
        {"libc.so.6", "Chyba: knihovně libc.so.6 chybí funkce mpv_create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        MpvPlayer player(c.file);
        player.setVolume(40);
        const Result<> opened = player.setUrl(QStringLiteral("http://127.0.0.1:9/stream"));
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(player.playState(), PlayState::Closed);
        EXPECT_FALSE(player.play());
        player.close();
    }
}

// Why the player could not start also goes to the player's own log category, where a user's logging rules find it.
TEST(MpvPlayer, LogsWhyItCannotStartUnderThePlayersCategory)
{
    LogCapture log;
    MpvPlayer player("libzelvio-absent.so.9");
    EXPECT_FALSE(player.setUrl(QStringLiteral("http://127.0.0.1:9/stream")));
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("zelvio.player: knihovna libzelvio-absent.so.9 chybí")});
}

// An address that is no network stream is refused before libmpv is even loaded, and the user is told why; a refusal
// leaves the player able to take the next address.
TEST(MpvPlayer, RefusesAnAddressThatIsNoNetworkStreamAndSaysWhy)
{
    for (const char* library : {"libzelvio-absent.so.9", kMpvLibraryFile}) {
        SCOPED_TRACE(library);
        MpvPlayer player(library);
        for (const char* address : {"file:///etc/passwd", "FILE:///etc/passwd", "av://lavfi:sine", "edl://a.mp3",
                                    "memory://x", "/home/user/music.mp3", "", "http://"}) {
            SCOPED_TRACE(address);
            const Result<> opened = player.setUrl(QString::fromUtf8(address));
            ASSERT_FALSE(opened);
            EXPECT_EQ(opened.error().text, QStringLiteral("Chyba: nepodporovaná adresa"));
            EXPECT_EQ(player.playState(), PlayState::Closed);
            EXPECT_FALSE(player.play());
        }
    }
    MpvPlayer player(kMpvLibraryFile);
    ASSERT_FALSE(player.setUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(player.setUrl(QStringLiteral("http://127.0.0.1:9/stream")));
    player.close();
}

} // namespace
