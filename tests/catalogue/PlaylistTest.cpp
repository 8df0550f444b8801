/*
 * Checks how playlist bytes become entries, which input is refused, and how entries are written
 * out again. parsePlaylist gets bytes directly, readPlaylist gets paths to real files in a
 * temporary folder, and m3uText is compared byte for byte. Addresses are expected only for http
 * and https; lines passed over are counted in two separate numbers of the result. Refusals are
 * compared by their full Czech text, so a reworded message has to be changed here too.
 */
#include "catalogue/Playlist.h"

#include "catalogue/CatalogueBytes.h"
#include "support/QtPrinters.h"
#include "support/TempDir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace zelvio {

// GoogleTest finds PrintTo through the namespace of its argument, so it has to stand in zelvio
// beside PlaylistEntry. From the unnamed namespace below it would not be found, and a failed
// comparison would not show the name and address this way.
inline void PrintTo(const PlaylistEntry& entry, std::ostream* out)
{
    *out << "{" << entry.name.toStdString() << ", " << entry.address.toStdString() << "}";
}

} // namespace zelvio

namespace {

// These texts spell the limits out, while the inputs below are built from kMaxPlaylistEntries and
// kMaxPlaylistBytes. Whoever changes a limit has to look at both.
const QString kTooMany = QStringLiteral("Seznam má víc než 5000 položek; tolik rádií najednou přidat nelze.");
const QString kTooLarge = QStringLiteral("Soubor je větší než 1 MiB; tak velký seznam skladeb načíst nelze.");
const QString kNotAFile = QStringLiteral("Není to soubor se seznamem skladeb.");

// `count` lines made by `line` from their number, joined by LF.
QByteArray lines(int count, const std::function<QByteArray(int)>& line)
{
    // The last line gets its LF too: two lines give line(1), LF, line(2), LF. Numbers start at 1,
    // as the keys of a PLS file do.
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += line(i) + '\n';
    return text;
}

TEST(Playlist, ReadsTheEntriesOfM3uAndPlsFiles)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        Playlist expected;
    } cases[] = {
        {"extended M3U with CR LF",
         "#EXTM3U\r\n#EXTINF:-1,Rádio Alfa\r\nhttp://a.cz/live\r\n#EXTINF:-1,Beta\r\nhttp://b.cz:8000/\r\n",
         {{{"Rádio Alfa", "http://a.cz/live"}, {"Beta", "http://b.cz:8000/"}}}},
        {"bare addresses without #EXTM3U", "http://a/1\nhttps://b/2", {{{"", "http://a/1"}, {"", "https://b/2"}}}},
        {"byte order mark, comments, empty lines and blanks around",
         "\xEF\xBB\xBF#EXTM3U\n# saved by hand\n\n  #EXTINF:120,  Alfa  \n\t http://a/1  \n",
         {{{"Alfa", "http://a/1"}}}},
        {"attributes whose quoted value holds a comma",
         "#EXTINF:-1 tvg-name=\"x,y\" group-title=\"CZ\",Alfa, Brno\nhttp://a/1\n",
         {{{"Alfa, Brno", "http://a/1"}}}},
        {"a name belongs to the next address only, over comment lines",
         "#EXTINF:-1,Alfa\n#EXTVLCOPT:network-caching=1000\nhttp://a/1\nhttp://b/2\n",
         {{{"Alfa", "http://a/1"}, {"", "http://b/2"}}}},
        {"Windows-1250 text",
         cp1250("#EXTINF:-1,Český rozhlas\r\nhttp://cro.cz/1\r\n"),
         {{{"Český rozhlas", "http://cro.cz/1"}}}},
        {"lines ended by CR alone", "#EXTM3U\r#EXTINF:-1,Alfa\rhttp://a/1\r", {{{"Alfa", "http://a/1"}}}},
        {"local files and relative paths are no stations",
         "/home/eva/song.mp3\nsong.mp3\nfile:///tmp/x.mp3\nC:\\music\\x.mp3\nhttp://a/1\n",
         {{{"", "http://a/1"}}, 0, 4}},
        {"lines with control characters are passed over and part a name from its address",
         "#EXTINF:-1,Alfa\nhttp://a/\x01x\n#EXTINF:-1,Be\x1bta\nhttp://b/2\n#EXTINF:-1,Gama\x7f\n",
         {{{"", "http://b/2"}}, 3, 0}},
        {"PLS in its usual order",
         "[playlist]\r\nNumberOfEntries=2\r\nFile1=http://a/1\r\nTitle1=Alfa\r\nLength1=-1\r\n"
         "File2=http://b/2\r\nTitle2=Beta\r\nLength2=-1\r\nVersion=2\r\n",
         {{{"Alfa", "http://a/1"}, {"Beta", "http://b/2"}}}},
        {"PLS keys in any order and case, numbers with gaps, a wrong NumberOfEntries",
         "[Playlist]\nTitle10=Beta\nfile10=http://b/2\nNumberOfEntries=7\nFILE2 = http://a/1\ntitle2=Alfa\n"
         "Title5=no file\nFileX=http://x/\n",
         {{{"Alfa", "http://a/1"}, {"Beta", "http://b/2"}}}},
        {"PLS: the first of two keys counts, other sections hold no entries",
         "\xEF\xBB\xBF[playlist]\nFile1=http://a/1\nFile1=http://x/9\nFile2=/music/x.mp3\n[other]\nFile3=http://c/3\n",
         {{{"", "http://a/1"}}, 0, 1}},
        {"exactly as many entries as allowed",
         lines(kMaxPlaylistEntries, [](int) { return "http://a/"; }),
         {std::vector<PlaylistEntry>(kMaxPlaylistEntries, {"", "http://a/"})}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<Playlist> playlist = parsePlaylist(c.bytes);
        // Stops here on a refusal, because the lines below reach into the playlist, which exists
        // only on success.
        ASSERT_TRUE(playlist.ok()) << playlist.error().text.toStdString();
        EXPECT_EQ(playlist->entries, c.expected.entries);
        EXPECT_EQ(playlist->controlLines, c.expected.controlLines);
        EXPECT_EQ(playlist->notAddresses, c.expected.notAddresses);
    }
}

TEST(Playlist, RefusesWhatIsNoPlaylistOrTooLong)
{
    // The binary case needs its explicit length of 12, as a literal would otherwise end at its
    // first zero byte; the valid address before it does not save the file. Entries count towards
    // the limit before local files are sorted out, so a list of x.mp3 lines that would yield no
    // station is refused as well.
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"binary data", "#EXTM3U\nhttp://a/1\n" + QByteArray("\x89PNG\0\0\0\rIHDR", 12),
         QStringLiteral("Soubor není seznam skladeb: obsahuje binární data.")},
        {"100,000 M3U entries", lines(100'000, [](int i) { return "http://a/" + QByteArray::number(i); }), kTooMany},
        {"100,000 PLS entries",
         "[playlist]\n" + lines(100'000, [](int i) { return "File" + QByteArray::number(i) + "=http://a/"; }),
         kTooMany},
        {"one entry too many, local files counted", lines(kMaxPlaylistEntries + 1, [](int) { return "x.mp3"; }),
         kTooMany},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result<Playlist> playlist = parsePlaylist(c.bytes);
        ASSERT_FALSE(playlist.ok());
        EXPECT_EQ(playlist.error().text, c.message);
    }
}

TEST(Playlist, ReadsOnlyPlainFilesUpToTheLimit)
{
    const TempDir dir;
    // The entry takes 11 bytes with its LF, and the comment's # and LF take 2 more, so the padding
    // is the limit minus 13 and the file ends exactly on the limit.
    const QByteArray entry = "http://a/1\n";
    // Exactly the limit: one entry padded with a comment.
    dir.write("limit.m3u", entry + '#' + QByteArray(kMaxPlaylistBytes - entry.size() - 2, 'x') + '\n');
    // Made of # alone, this would parse as one long comment, so its size is the sole reason to
    // refuse it.
    dir.write("10mib.m3u", QByteArray(10 * 1024 * 1024, '#'));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.m3u"));
    // A named pipe is no plain file, but it has a name and can be opened like one. mkfifo is a
    // POSIX call that returns 0 on success.
    ASSERT_EQ(::mkfifo(dir.file("pipe.m3u").toLocal8Bit().constData(), 0600), 0);

    const Result<Playlist> limit = readPlaylist(dir.file("limit.m3u"));
    ASSERT_TRUE(limit.ok());
    EXPECT_EQ(limit->entries, (std::vector<PlaylistEntry>{{"", "http://a/1"}}));

    // A missing file has a message of its own, apart from the one for things that exist but are no
    // plain files.
    const struct
    {
        const char* name;
        QString message;
    } refused[] = {
        {"10mib.m3u", kTooLarge},
        {"folder.m3u", kNotAFile},
        {"pipe.m3u", kNotAFile}, // opening it would wait for a writer forever
        {"missing.m3u", QStringLiteral("Soubor neexistuje.")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const Result<Playlist> playlist = readPlaylist(dir.file(c.name));
        ASSERT_FALSE(playlist.ok());
        EXPECT_EQ(playlist.error().text, c.message);
    }
}

// Lines end in LF alone, the length is -1 throughout, and the bit rate is simply part of the name
// it is given. An empty list still gives the header line.
TEST(Playlist, WritesAnExtendedM3uInUtf8)
{
    EXPECT_EQ(m3uText({{"Český rozhlas (128 kbps)", "http://cro.cz/128"}, {"Beta (0 kbps)", "https://b/"}}),
              QByteArray("#EXTM3U\n#EXTINF:-1,Český rozhlas (128 kbps)\nhttp://cro.cz/128\n"
                         "#EXTINF:-1,Beta (0 kbps)\nhttps://b/\n"));
    EXPECT_EQ(m3uText({}), QByteArray("#EXTM3U\n"));
}

} // namespace
