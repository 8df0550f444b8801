/*
 * Checks INI handling at two levels: IniDocument parses, changes and serializes text in memory,
 * and IniFile applies the same rules to a file on disk. Most tests write exact bytes, act through
 * one of the two and compare bytes again, because text that is not changed has to survive as it
 * was. Others cover what happens around the file: changes by other programs, batches, files that
 * cannot be read or written, and a disk without room. FileSizeLimit and SmallDisk bring about the
 * failing writes.
 */
#include "settings/IniFile.h"
#include "settings/IniDocument.h"

#include "support/Bytes.h"
#include "support/QtPrinters.h"
#include "support/SmallDisk.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvio;
using zelvio::testing::raw;
using zelvio::testing::SmallDisk;
using zelvio::testing::TempDir;

namespace {

struct ReadCase
{
    const char* what;
    QByteArray file;
    QByteArray section;
    QByteArray key;
    QByteArray expected;
};

TEST(IniFile, ReadsValuesByTheRules)
{
    const QByteArray long3000(3000, 'x');
    // Hex escapes are split from the text after them because a letter such as E would be read as
    // one more digit. The Czech letters are single bytes, with C8 and E8 as the capital and small
    // form of one letter, so ASCII case folding would not match them.
    const ReadCase cases[] = {
        {"names are matched without regard to case", "[settings]\r\nlastvolume=7\r\n", "SETTINGS", "LastVolume", "7"},
        {"Czech letters are matched without regard to case",
         "[\xC8"
         "ESK\xDD]\r\nType=x\r\n",
         "\xE8"
         "esk\xFD",
         "type", "x"},
        {"the first key of that name wins", "[S]\r\nK=1\r\nK=2\r\n", "S", "K", "1"},
        {"the first section of that name wins", "[S]\r\nK=1\r\n[s]\r\nK=2\r\nL=3\r\n", "S", "L", "<none>"},
        {"blanks around names and values are dropped", "  [ S ] \r\n\t K \t=  v a \t\r\n", "S", "K", "v a"},
        {"a pair of quotation marks is removed", "[S]\r\nK=\"  quoted  \"\r\n", "S", "K", "  quoted  "},
        {"a lone quotation mark stays", "[S]\r\nK=\"\r\n", "S", "K", "\""},
        {"quotation marks not around the whole value stay", "[S]\r\nK=\"a\" b\r\n", "S", "K", "\"a\" b"},
        {"the value runs from the first equals sign", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
        {"an empty value is a value", "[S]\r\nK=\r\n", "S", "K", ""},
        {"a missing key gives the default", "[S]\r\nK=1\r\n", "S", "X", "<none>"},
        {"a missing section gives the default", "[S]\r\nK=1\r\n", "T", "K", "<none>"},
        {"keys before any section belong to none", "K=1\r\n[S]\r\n", "S", "K", "<none>"},
        {"a line without an equals sign is no key", "[S]\r\nK\r\n", "S", "K", "<none>"},
        {"a broken header leaves its keys in the section above", "[S]\r\n[broken\r\nK=1\r\n", "S", "K", "1"},
        {"LF-only line ends", "[S]\nA=1\nK=2\n", "S", "K", "2"},
        {"CR-only line ends", "[S]\rA=1\rK=2\r", "S", "K", "2"},
        {"a lone CR inside a CR LF file ends a line", "[S]\r\nA=1\rK=2\r\n", "S", "K", "2"},
        {"a CR LF after a lone CR is one more line end", "[S]\r\r\nK=2", "S", "K", "2"},
        {"an empty header opens no section", "[S]\r\n[]\r\nK=1\r\n", "S", "K", "1"},
        {"a blank header opens no section", "[S]\r\n[   ]\r\nK=1\r\n", "S", "K", "1"},
        {"an empty header line is no key either", "[S]\r\n[]=1\r\n", "S", "[]", "<none>"},
        {"no line end at all", "[S]\r\nK=last", "S", "K", "last"},
        {"a UTF-8 byte-order mark before the first section", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "1"},
        {"NUL bytes and garbage around", raw("\xFF\x00\x01junk\r\n[S]\r\n\x00\x7F=?\r\nK=v\x00w\r\n"), "S", "K",
         raw("v\x00w")},
        {"a value is read as at most 2047 characters", "[S]\r\nK=" + long3000 + "\r\n", "S", "K",
         QByteArray(2047, 'x')},
    };
    // Each case runs on the parser alone and then through a file, so a failure tells which of the
    // two broke the rule.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IniDocument::parse(c.file).value(c.section, c.key).value_or("<none>"), c.expected)
            << "from bytes in memory";
        TempDir dir;
        dir.write("f.ini", c.file);
        IniFile ini(dir.file("f.ini"));
        EXPECT_EQ(ini.readString(c.section, c.key, "<none>"), c.expected) << "through a file";
    }
}

TEST(IniDocument, KeepsEveryByteItDoesNotChange)
{
    struct Case
    {
        const char* what;
        QByteArray before;
        QByteArray after; // once K of section S is set to "new"
    };
    // In the first case the line of K ends with a lone CR, which has to stay when the value
    // changes. In the second the missing line end is added only because a new line has to follow
    // it.
    const Case cases[] = {
        {"mixed line ends, a byte-order mark, NUL bytes and junk",
         raw("\xEF\xBB\xBF; note\r\n[S]\nK=old\r\x00\xFFjunk\r\n[T]\rK=1"),
         raw("\xEF\xBB\xBF; note\r\n[S]\nK=new\r\x00\xFFjunk\r\n[T]\rK=1")},
        {"a last line without a line end gets one before a new line", "[A]\r\nx=1", "[A]\r\nx=1\r\n[S]\r\nK=new\r\n"},
        {"an empty text", "", "[S]\r\nK=new\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IniDocument document = IniDocument::parse(c.before);
        // Before any change the text comes back exactly, even without a line end at its end.
        EXPECT_EQ(document.serialize(), c.before);
        document.setValue("S", "K", "new");
        EXPECT_EQ(document.serialize(), c.after);
        // Names in the other case find the value again after another pass through the parser.
        EXPECT_EQ(IniDocument::parse(document.serialize()).value("s", "k"), QByteArray("new"));
    }
}

TEST(IniDocument, KeepsWhatItParsedWhenTheBytesChangeOrGo)
{
    // fromRawData does not copy, so the document has to hold bytes of its own before the buffer is
    // overwritten below. The size leaves out the terminating NUL.
    char buffer[] = "[S]\r\nK=v\r\n";
    const IniDocument fromRawData = IniDocument::parse(QByteArray::fromRawData(buffer, sizeof buffer - 1));
    QByteArray bytes("[S]\r\nK=w\r\n");
    IniDocument fromBytes = IniDocument::parse(bytes);
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    bytes.fill('x');
    bytes = QByteArray();
    // The copy is made before its source is replaced by an empty document, so it must not depend
    // on the source staying alive.
    const IniDocument copy = fromBytes;
    fromBytes = IniDocument();

    EXPECT_EQ(fromRawData.value("S", "K"), QByteArray("v"));
    EXPECT_EQ(fromRawData.serialize(), "[S]\r\nK=v\r\n");
    EXPECT_EQ(copy.value("S", "K"), QByteArray("w"));
    EXPECT_EQ(copy.serialize(), "[S]\r\nK=w\r\n");
}

// Changed lines are kept apart from the parsed bytes; a copy of the document and the original change apart, and a
// copy outlives the original with everything written before and after it was made.
TEST(IniDocument, CopiesKeepTheirChangesApart)
{
    // An optional lets the test destroy the original while the copy is still in use.
    std::optional<IniDocument> original = IniDocument::parse("[S]\r\nK=v\r\n");
    original->setValue("S", "K", "before");
    original->setValue("S", "Kept", "kept");
    IniDocument copy = *original;
    copy.setValue("S", "K", "copy");
    original->setValue("S", "K", "original");
    // Added after the copy was made, so the copy must not show it; "Kept", set before, must be in
    // both.
    original->setValue("S", "New", "o");
    const QByteArray originalText = original->serialize();
    original.reset();
    for (int i = 0; i < 5000; ++i) // more than one block of changed lines, in memory the original may have left
        copy.setValue("S", "K" + QByteArray::number(i), QByteArray(20, 'c'));

    EXPECT_EQ(originalText, "[S]\r\nK=original\r\nKept=kept\r\nNew=o\r\n");
    EXPECT_EQ(copy.value("S", "Kept"), QByteArray("kept"));
    EXPECT_EQ(copy.value("S", "K"), QByteArray("copy"));
    EXPECT_EQ(copy.value("S", "K4999"), QByteArray(20, 'c'));
    EXPECT_EQ(copy.value("S", "New"), std::nullopt);
    // The copied changes keep their place, and the new keys follow them in the order they were
    // set.
    EXPECT_TRUE(copy.serialize().startsWith("[S]\r\nK=copy\r\nKept=kept\r\nK0=cccccccccccccccccccc\r\n"));

    const qsizetype size = copy.serialize().size();
    // K2500 is named twice under two spellings, and the last value counts.
    copy.setValues("S", {{"k2500", "X"}, {"K", "y"}, {"K2500", "Z"}}); // a section of many keys: changed in place
    EXPECT_EQ(copy.value("S", "K2500"), QByteArray("Z"));
    EXPECT_EQ(copy.value("S", "K"), QByteArray("y"));
    // K2500 goes from 20 characters to 1 and K from "copy" to "y", from 4 to 1. The text is thus
    // 19 + 3 = 22 bytes shorter, which also shows that no line was added for the second spelling.
    EXPECT_EQ(copy.serialize().size(), size - 20 + 1 - 4 + 1);
}

TEST(IniFile, MissingFileReadsAsEmpty)
{
    TempDir dir;
    IniFile ini(dir.file("absent.ini"));
    EXPECT_EQ(ini.readString("S", "K", "dflt"), "dflt");
    EXPECT_EQ(ini.readInteger("S", "K", 50), 50);
    EXPECT_TRUE(ini.sectionNames().isEmpty());
}

TEST(IniFile, ReadsIntegersAndBooleans)
{
    // Both readings of one value, so that a text which is no number shows as the default in each.
    struct NumberCase
    {
        QByteArray value;
        qint32 integer; // read with the default 50
        bool boolean;   // read with the default true
    };
    // Hex is written with 0x, 0X or $, after an optional sign, and may fill 32 bits: $FF00000F is
    // 4278190095, which less 4294967296 gives -16777201. The decimal 2147483648 is one past the
    // largest value and gives the default, as does $100000000, which needs 33 bits. A text with
    // anything behind the digits is no number.
    const NumberCase cases[] = {
        {"32", 32, true},
        {"0x20", 32, true},
        {"0X1f", 31, true},
        {"$20", 32, true},
        {"-5", -5, true},
        {"+7", 7, true},
        {"0", 0, false},
        {"2", 2, true},
        {"abc", 50, true},
        {"yes", 50, true},
        {"", 50, true},
        {"12abc", 50, true},
        {"0x", 50, true},
        {"$", 50, true},
        {"-$10", -16, true},
        {"  42  ", 42, true},
        {"$FF00000F", -16777201, true},
        {"2147483648", 50, true},
        {"-2147483648", INT_MIN, true},
        {"$100000000", 50, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.constData());
        TempDir dir;
        dir.write("f.ini", "[S]\r\nK=" + c.value + "\r\n");
        IniFile ini(dir.file("f.ini"));
        EXPECT_EQ(ini.readInteger("S", "K", 50), c.integer);
        EXPECT_EQ(ini.readBool("S", "K", true), c.boolean);
    }
    // With the default true the table cannot tell whether "yes" was read as true or ignored; the
    // default false settles it.
    TempDir dir;
    dir.write("f.ini", "[S]\r\nK=yes\r\n");
    EXPECT_FALSE(IniFile(dir.file("f.ini")).readBool("S", "K", false));
}

// `write` does the change and returns whether it was accepted. A refused one must leave `after`
// equal to `before`.
struct WriteCase
{
    const char* what;
    std::optional<QByteArray> before; // none: no file
    std::function<bool(IniFile&)> write;
    std::optional<QByteArray> after; // none: no file
    bool accepted = true;
};

TEST(IniFile, WritesChangeOnlyWhatTheyMust)
{
    // An existing key is changed on its own line and keeps its line end, whatever that is. A new
    // key goes after the last line of its section that is not blank, and a line added to the file
    // ends with CR LF even where the others end with CR. A write of several keys is checked as a
    // whole before any of it counts. When one write names a new key twice, the first spelling and
    // the last value stay.
    const WriteCase cases[] = {
        {"a value is replaced in place, the key keeps its spelling", "[A]\r\nx=1\r\nKey=old\r\ny=2\r\n",
         [](IniFile& f) { return f.writeString("a", "KEY", "new").ok(); }, "[A]\r\nx=1\r\nKey=new\r\ny=2\r\n"},
        {"a key written with blanks around it loses them", "[A]\r\n \tKey = old\r\nKeys=2\r\n",
         [](IniFile& f) { return f.writeString("A", "key", "new").ok(); }, "[A]\r\nKey=new\r\nKeys=2\r\n"},
        {"several keys of a section go in order, in place or at its end", "[A]\r\nb=1\r\n\r\n[B]\r\n",
         [](IniFile& f) {
             return f.writeStrings("a", {{"c", "3"}, {"B", "2"}, {"d", "4"}}).ok();
         },
         "[A]\r\nb=2\r\nc=3\r\nd=4\r\n\r\n[B]\r\n"},
        {"a key named twice in one write is added once and takes the last value", "[A]\r\nx=1\r\n",
         [](IniFile& f) {
             return f.writeStrings("A", {{"k", "1"}, {"x", "2"}, {"K", "3"}}).ok();
         },
         "[A]\r\nx=2\r\nk=3\r\n"},
        {"one of several keys that cannot be stored keeps them all out", "[A]\r\nx=1\r\n",
         [](IniFile& f) {
             return f.writeStrings("A", {{"x", "2"}, {"y", "a\nb"}}).ok();
         },
         "[A]\r\nx=1\r\n", false},
        {"a new key goes at the end of its section, before blank lines", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         [](IniFile& f) { return f.writeString("A", "z", "3").ok(); }, "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"a new key in an empty section follows its header", "[A]\r\n[B]\r\ny=2\r\n",
         [](IniFile& f) { return f.writeString("A", "z", "3").ok(); }, "[A]\r\nz=3\r\n[B]\r\ny=2\r\n"},
        {"a new section goes at the end of the file", "[A]\r\nx=1",
         [](IniFile& f) { return f.writeString("B", "k", "v").ok(); }, "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"a missing file is created", std::nullopt, [](IniFile& f) { return f.writeInteger("S", "K", -3).ok(); },
         "[S]\r\nK=-3\r\n"},
        {"booleans are written as 1 and 0", std::nullopt,
         [](IniFile& f) { return f.writeBool("S", "T", true) && f.writeBool("S", "F", false); },
         "[S]\r\nT=1\r\nF=0\r\n"},
        {"erasing removes every section of that name", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n",
         [](IniFile& f) { return f.eraseSection("A").ok(); }, "[B]\r\ny=2\r\n"},
        {"unknown lines, line ends and the byte-order mark are kept",
         raw("\xEF\xBB\xBF; comment\r\n[A]\r\ngarbage\r\nx=1\n\xFF\x00junk\r\n  [ B ]  \n"),
         [](IniFile& f) { return f.writeString("A", "x", "2").ok(); },
         raw("\xEF\xBB\xBF; comment\r\n[A]\r\ngarbage\r\nx=2\n\xFF\x00junk\r\n  [ B ]  \n")},
        {"a value with a line break is refused and nothing changes", "[A]\r\nx=1\r\n",
         [](IniFile& f) { return f.writeString("A", "x", "a\r\nb").ok(); }, "[A]\r\nx=1\r\n", false},
        {"a section name with a bracket is refused", "[A]\r\nx=1\r\n",
         [](IniFile& f) { return f.writeString("B]", "x", "1").ok(); }, "[A]\r\nx=1\r\n", false},
        {"a CR-only file is written in place and keeps its line ends", "[A]\rx=1\ry=2\r[B]\ry=3\r",
         [](IniFile& f) { return f.writeString("A", "y", "new").ok(); }, "[A]\rx=1\ry=new\r[B]\ry=3\r"},
        {"a key added to a CR-only file gets CR LF", "[A]\rx=1\r[B]\ry=3",
         [](IniFile& f) { return f.writeString("A", "z", "2") && f.writeString("B", "z", "4"); },
         "[A]\rx=1\rz=2\r\n[B]\ry=3\r\nz=4\r\n"},
        {"keys after an empty header belong to the section above", "[A]\r\nx=1\r\n[]\r\ny=2\r\n",
         [](IniFile& f) { return f.writeString("A", "y", "3").ok(); }, "[A]\r\nx=1\r\n[]\r\ny=3\r\n"},
        {"erasing a section of a missing file creates nothing", std::nullopt,
         [](IniFile& f) { return f.eraseSection("A").ok(); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        if (c.before)
            dir.write("f.ini", *c.before);
        IniFile ini(dir.file("f.ini"));
        EXPECT_EQ(c.write(ini), c.accepted);
        const bool exists = QFileInfo::exists(dir.file("f.ini"));
        // A missing file is compared as no value, which tells a file that was not created from an
        // empty one.
        EXPECT_EQ(exists ? std::optional(dir.read("f.ini")) : std::nullopt, c.after);
    }
}

// A file replaced atomically is a new file; one left alone keeps its inode.
TEST(IniFile, OnlyARewriteReplacesAFileThatHeldEveryValue)
{
    TempDir dir;
    const QByteArray text = "[A]\r\nx=1\r\ny=2\r\n";
    dir.write("f.ini", text);
    // Gives 0 when the file cannot be examined, so a file that went missing shows as a changed
    // inode.
    const auto inode = [&dir] {
        struct stat info
        {};
        return ::stat(QFile::encodeName(dir.file("f.ini")).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    IniFile ini(dir.file("f.ini"));
    const ino_t before = inode();
    // Both values are already there in the form they would be written in, so the call succeeds
    // without touching the file.
    ASSERT_TRUE(ini.writeStrings("A", {{"x", "1"}, {"y", "2"}}));
    EXPECT_EQ(inode(), before);
    // rewriteStrings replaces the file even when the text stays the same. The new file exists
    // beside the old one until it takes its place, so the two cannot share an inode.
    ASSERT_TRUE(ini.rewriteStrings("A", {{"x", "1"}, {"y", "2"}}));
    EXPECT_NE(inode(), before);
    EXPECT_EQ(dir.read("f.ini"), text);
    // The line break in "y" refuses the whole rewrite, including the valid new value of "x".
    EXPECT_FALSE(ini.rewriteStrings("A", {{"x", "3"}, {"y", "a\nb"}}));
    EXPECT_EQ(dir.read("f.ini"), text);
}

// Root reads every file, so the check runs as an ordinary user then, in a child process.
TEST(IniFile, AFileThatCannotBeReadIsNeverWrittenOver)
{
    TempDir dir;
    const QByteArray before = "[S]\r\nK=1\r\n";
    dir.write("f.ini", before);
    // Everyone may write to the file but nobody may read it, so the refusal has to come from the
    // failed reading and not from a failed write.
    ASSERT_TRUE(QFile::setPermissions(dir.file("f.ini"), QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    // The directory is open to all, so that the ordinary user below could create a new file and
    // put it in place. Without this, missing rights on the directory would also stop the write and
    // hide a wrong decision in IniFile.
    ASSERT_TRUE(QFile::setPermissions(dir.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                          | QFile::ExeOther));
    // Returns a result instead of using assertions, because a child process can pass only its exit
    // code back to the test.
    const auto refusesToWrite = [&dir] {
        IniFile ini(dir.file("f.ini"));
        if (!ini.unreadable() || ini.readString("S", "K", "none") != "none")
            return false;
        // Both kinds of change have to be refused, the write with the message that names the file.
        const Result<> written = ini.writeString("S", "K", "2");
        return !written && !ini.eraseSection("S") && written.error().text == "Unable to write to " + dir.file("f.ini");
    };
    if (::geteuid() != 0) {
        EXPECT_TRUE(refusesToWrite());
    } else {
        // The "fast" style goes on in the forked child at this point instead of starting the test
        // program anew, so the child works on the directory prepared above.
        GTEST_FLAG_SET(death_test_style, "fast");
        // The group is changed first, since a process that has given up root may no longer change
        // it. Exit code 2 means that the rights could not be given up, 1 that IniFile did not
        // refuse. _Exit leaves without the cleanup handlers of the process, which belong to the
        // parent.
        EXPECT_EXIT(
            {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                    std::_Exit(2);
                std::_Exit(refusesToWrite() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    // The owner gets the right to read back, so that the test can compare the content when it runs
    // as an ordinary user.
    ASSERT_TRUE(QFile::setPermissions(dir.file("f.ini"), QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(dir.read("f.ini"), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"f.ini"}); // no temporary file left either
}

TEST(IniFile, ListsSectionsInFileOrderWithinTheReadersBuffer)
{
    TempDir dir;
    dir.write("small.ini", "[b]\r\n[A]\r\nk=1\r\n[c]\r\n");
    EXPECT_EQ(IniFile(dir.file("small.ini")).sectionNames(), (QList<QByteArray>{"b", "A", "c"}));
    // Empty and blank headers are not listed, and a header counts after any kind of line end, also
    // as the last line without one.
    dir.write("odd.ini", "[b]\r[]\r\n[ ]\nk=1\r[A]\r\n[c]");
    EXPECT_EQ(IniFile(dir.file("odd.ini")).sectionNames(), (QList<QByteArray>{"b", "A", "c"}));

    // Each 1023-byte name takes 1024 bytes with its terminating byte; the list ends with one more byte.
    QByteArray text;
    // Sixteen names would take 16 * 1024 = 16384 bytes and one more for the end of the list. Only
    // 15 are returned, and the name that does not fit is left out whole instead of being cut.
    for (char letter = 'a'; letter < 'a' + 16; ++letter)
        text += '[' + QByteArray(1023, letter) + "]\r\nk=1\r\n";
    dir.write("big.ini", text);
    const auto names = IniFile(dir.file("big.ini")).sectionNames();
    ASSERT_EQ(names.size(), 15);
    // The fifteenth letter, counted from 0 as 'a' + 14, ends the list, so it is the last name that
    // is missing and not one in between.
    EXPECT_EQ(names.back(), QByteArray(1023, 'a' + 14));
}

// A reader that takes in only the listed sections sees in them what the whole file shows, whatever the line ends and
// wherever the pieces it reads end, and a write through it still keeps every byte past the list.
TEST(IniFile, ReadingOnlyTheListedSectionsSeesThemAsTheWholeFileShowsThem)
{
    const struct
    {
        QByteArray lineEnd;
        qsizetype valueSize; // 300: the part taken in spans several of the pieces the file is read in
        QByteArray start;
    } cases[] = {{"\r\n", 10, ""}, {"\n", 300, "\xEF\xBB\xBF; note"}, {"\r", 300, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineEnd.toHex().toStdString() + " " + std::to_string(c.valueSize) + " " + c.start.toStdString());
        QByteArray text = c.start + c.lineEnd;
        // The digits are padded to five so that all names have the same length. 3000 names of 7
        // bytes each take 21000, more than the list can hold, so the last sections lie beyond it.
        for (int i = 0; i < 3000; ++i) {
            // The number in the value differs from section to section, so a value taken from the
            // wrong one would show.
            text += "[S" + QByteArray::number(i).rightJustified(5, '0') + ']' + c.lineEnd + "K=" + QByteArray::number(i)
                + QByteArray(c.valueSize, 'v') + c.lineEnd;
        }
        TempDir dir;
        dir.write("big.ini", text);
        IniFile whole(dir.file("big.ini"));
        IniFile listed(dir.file("big.ini"), IniFile::Reach::ListedSections);
        const QList<QByteArray> names = whole.sectionNames();
        ASSERT_EQ(listed.sectionNames(), names);
        // 16383 / 7 is 2340, so the list ends with S02339.
        ASSERT_EQ(names.size(), 16383 / 7); // "S00000" and its terminating byte
        for (const QByteArray& name : names)
            ASSERT_EQ(listed.readString(name, "K"), whole.readString(name, "K")) << name.toStdString();
        EXPECT_EQ(listed.readString("S02999", "K", "none"), "none") << "past the list";
        // The limit applies to the list of names only: a reader of the whole file still finds a
        // section that its own list leaves out.
        EXPECT_NE(whole.readString("S02999", "K", "none"), "none");

        // The expected text comes from a document parsed from all the bytes, so a write that kept
        // only the part taken in by the limited reader would lose the rest and fail here.
        IniDocument expected = IniDocument::parse(text);
        expected.setValue("S00000", "K", "new");
        ASSERT_TRUE(listed.writeString("S00000", "K", "new"));
        // Compared as a plain condition, so that a failure does not print the whole text.
        EXPECT_TRUE(dir.read("big.ini") == expected.serialize());
        // The limited reader goes on working after its own write and sees the new value.
        EXPECT_EQ(listed.readString("S00000", "K"), "new");
    }
}

// A hostile file: one line of 10 MiB. It reads as the first 2047 bytes of its value and outlives a write byte for
// byte.
TEST(IniFile, ALineOf10MiBIsKeptByteForByte)
{
    const QByteArray longValue(10 * 1024 * 1024, 'x');
    const QByteArray before = "[A]\r\nLong=" + longValue + "\r\nK=1\r\n";
    TempDir dir;
    dir.write("long.ini", before);
    IniFile file(dir.file("long.ini"));
    // Only the reading of a value is cut at 2047 bytes. The write below goes to a different key
    // and must not store the shortened value in place of the full one.
    EXPECT_EQ(file.readString("a", "long"), QByteArray(2047, 'x'));
    ASSERT_TRUE(file.writeString("A", "K", "2"));
    EXPECT_TRUE(dir.read("long.ini") == "[A]\r\nLong=" + longValue + "\r\nK=2\r\n");
}

TEST(IniFile, TellsSectionsWithKeysFromEmptyOnes)
{
    TempDir dir;
    // The note has no equals sign and so is no key, while "k=" is one although its value is empty.
    dir.write("f.ini", "[Empty]\r\n; note\r\n[Full]\r\nk=\r\n");
    IniFile ini(dir.file("f.ini"));
    EXPECT_FALSE(ini.sectionHasKeys("empty"));
    EXPECT_TRUE(ini.sectionHasKeys("FULL"));
    EXPECT_FALSE(ini.sectionHasKeys("missing"));
}

TEST(IniFile, SeesChangesMadeOnDiskByOthers)
{
    TempDir dir;
    IniFile ini(dir.file("f.ini"));
    // The object now holds the text it wrote, which is what the following steps make stale.
    ASSERT_TRUE(ini.writeString("S", "K", "mine"));
    EXPECT_EQ(ini.readString("S", "K"), "mine");

    // QSaveFile puts a new file in place under the same name, the way another program would. The
    // next read has to notice it without being told.
    QSaveFile other(dir.file("f.ini"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("[S]\r\nK=theirs\r\n");
    ASSERT_TRUE(other.commit());
    EXPECT_EQ(ini.readString("S", "K"), "theirs");

    // A later write starts from what is on disk, not from the stale text.
    dir.write("f.ini", "[S]\r\nK=theirs\r\nOther=kept\r\n");
    // The line "Other" was added behind the back of this object; it survives only if the file is
    // read again before the change is made.
    ASSERT_TRUE(ini.writeString("S", "K", "again"));
    EXPECT_EQ(dir.read("f.ini"), "[S]\r\nK=again\r\nOther=kept\r\n");
}

TEST(IniFile, FailedWriteNamesTheFileAndLeavesNoTrace)
{
    TempDir dir;
    // The file name is appended directly, so the directory path has to end with its separator.
    const QString path = zelvio::testing::unwritableDir(dir) + "f.ini";
    IniFile ini(path);
    const Result<> written = ini.writeString("S", "K", "v");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, "Unable to write to " + path);
    // The refused value does not stay in memory either: a later read gives what the disk holds,
    // here nothing.
    EXPECT_EQ(ini.readString("S", "K", "dflt"), "dflt");
}

TEST(IniFile, BatchReachesTheDiskOnlyWhenCommitted)
{
    TempDir dir;
    dir.write("f.ini", "[S]\r\nK=0\r\n");
    IniFile ini(dir.file("f.ini"));
    // From here to commitBatch() a write succeeds without touching the disk, so its result tells
    // only that the value was accepted.
    ini.beginBatch();
    ASSERT_TRUE(ini.writeString("S", "K", "1"));
    ASSERT_TRUE(ini.writeString("T", "K", "2"));
    EXPECT_EQ(dir.read("f.ini"), "[S]\r\nK=0\r\n");
    // Both changes arrive together, in the order they were made.
    ASSERT_TRUE(ini.commitBatch());
    EXPECT_EQ(dir.read("f.ini"), "[S]\r\nK=1\r\n[T]\r\nK=2\r\n");

    ini.beginBatch();
    ASSERT_TRUE(ini.writeString("S", "K", "dropped"));
    // After the drop the reads go back to the committed value, so the pending text is gone from
    // memory as well.
    ini.dropBatch();
    EXPECT_EQ(ini.readString("S", "K"), "1");
    EXPECT_EQ(dir.read("f.ini"), "[S]\r\nK=1\r\n[T]\r\nK=2\r\n");
}

} // namespace

namespace {

// While it lives, no file of this process may grow beyond `bytes`: a write past it fails with EFBIG (SIGXFSZ, which
// would end the process, is ignored meanwhile).
class FileSizeLimit
{
public:
    // The signal is ignored before the limit is lowered. In the other order a write in between
    // could still end the process.
    explicit FileSizeLimit(rlim_t bytes)
        : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Only the soft limit is lowered: an ordinary process cannot raise the hard limit again,
        // and the destructor has to restore the old values.
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The reverse order of the constructor: the limit goes first, so the default action of the
    // signal never meets the lowered limit.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limit and the handler a second time, perhaps while another object
    // still relies on its own.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    // Restored as it was found, since the test program may have set a handler of its own.
    void (*m_previousHandler)(int);
};

// Well over 100 bytes, so the size limit in the next test cuts a rewrite of it short in the
// middle.
const QByteArray kSettings = "[SETTINGS]\r\nLastLogin=12.3.2026 20:15:07\r\nSkin=default\r\nAutoRunRadio=1\r\n"
                             "CheckNewVersion=1\r\nLastVolume=65\r\nIsSlim=0\r\n[KantovarForm]\r\nFlags=0\r\n"
                             "ShowCmd=1\r\nNormalPos=412,300,812,400\r\nPixelsPerInch=96\r\n";

TEST(IniFile, WriteCutShortKeepsTheOldFile)
{
    TempDir dir;
    dir.write("kantovar.ini", kSettings);
    IniFile ini(dir.file("kantovar.ini"));
    // Declared outside the block so that the result outlives the limit. The checks run after the
    // limit is lifted, as it holds for every file of the process, including any the test program
    // itself writes.
    Result<> written;
    {
        const FileSizeLimit limit(100); // less than the new text
        written = ini.writeString("SETTINGS", "LastLogin", "13.3.2026 8:00:00");
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, "Unable to write to " + dir.file("kantovar.ini"));
    EXPECT_EQ(dir.read("kantovar.ini"), kSettings);
    // Hidden files count too, so the half-written new file must have been removed under whatever
    // name it had.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kantovar.ini"});
    // The same object reads the old value again; the failed change is not kept in its memory.
    EXPECT_EQ(ini.readString("SETTINGS", "LastLogin"), "12.3.2026 20:15:07");
}

// Whether "kantovar.ini" is still the file that "watch" names.
bool sameFile(const TempDir& dir)
{
    struct stat file
    {};
    struct stat watch
    {};
    // Both names lie in one directory, so equal inodes mean one file. When either cannot be
    // examined the answer is false.
    return ::stat(QFile::encodeName(dir.file("kantovar.ini")).constData(), &file) == 0
        && ::stat(QFile::encodeName(dir.file("watch")).constData(), &watch) == 0 && file.st_ino == watch.st_ino;
}

// A value the file already holds as it would be written is not written again: the file is not replaced, so a
// program folder without room or written to by nobody else sees no write at all. A key written in another form is.
TEST(IniFile, AValueTheFileHoldsAsWrittenLeavesTheFileAlone)
{
    TempDir dir;
    // The second key is written with blanks around name and value. Its value reads as "default"
    // too, but its line is not the one a write would produce.
    const QByteArray before = "[SETTINGS]\r\nSkin=default\r\n SKIN2 = default \r\n";
    dir.write("kantovar.ini", before);
    // A second name for the file as it is now: a replacement leaves that name on the old file alone.
    ASSERT_EQ(::link(QFile::encodeName(dir.file("kantovar.ini")).constData(),
                     QFile::encodeName(dir.file("watch")).constData()),
              0);
    IniFile ini(dir.file("kantovar.ini"));

    EXPECT_TRUE(ini.writeString("SETTINGS", "skin", "default"));
    // Naming the key twice with the value it already has is still no change.
    EXPECT_TRUE(ini.writeStrings("settings", {{"Skin", "default"}, {"SKIN", "default"}}));
    EXPECT_TRUE(sameFile(dir));
    EXPECT_EQ(dir.read("kantovar.ini"), before);

    // The value stays the same, but the line has to be brought into the written form, so the file
    // is replaced. The key keeps its spelling SKIN2 and loses the blanks.
    EXPECT_TRUE(ini.writeString("SETTINGS", "Skin2", "default"));
    EXPECT_FALSE(sameFile(dir));
    EXPECT_EQ(dir.read("kantovar.ini"), "[SETTINGS]\r\nSkin=default\r\nSKIN2=default\r\n");
    // A value that only begins like the old one is a change and has to be written.
    EXPECT_TRUE(ini.writeString("SETTINGS", "Skin", "defaults"));
    EXPECT_EQ(dir.read("kantovar.ini"), "[SETTINGS]\r\nSkin=defaults\r\nSKIN2=default\r\n");
}

TEST(IniFile, FullDiskKeepsTheOldFileUntilThereIsRoomAgain)
{
    const SmallDisk disk;
    // The disk may not be available where the tests run; the test is then skipped with the reason
    // instead of failing.
    if (!disk.mounted())
        GTEST_SKIP() << disk.skipReason();
    const QString path = disk.dir().file("kantovar.ini");
    disk.dir().write("kantovar.ini", kSettings);
    // Filled only after the settings are written, so the old file is complete and just the new one
    // lacks room.
    ASSERT_TRUE(disk.fill());

    IniFile ini(path);
    const Result<> written = ini.writeString("SETTINGS", "LastLogin", "13.3.2026 8:00:00");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, "Unable to write to " + path);
    // Erasing makes the text shorter, yet it fails as well, because the new file needs room beside
    // the old one before it can replace it.
    EXPECT_FALSE(ini.eraseSection("KantovarForm"));
    EXPECT_EQ(disk.dir().read("kantovar.ini"), kSettings);
    EXPECT_EQ(disk.files(), QStringList{"kantovar.ini"});
    // Reading needs no room and still gives the old content after the two failed changes.
    EXPECT_EQ(ini.readString("SETTINGS", "LastVolume"), "65");

    disk.release();
    // The same object writes again once there is room, so a failure leaves nothing in it that
    // blocks later writes.
    EXPECT_TRUE(ini.writeString("SETTINGS", "LastLogin", "13.3.2026 8:00:00"));
    // replace() changes the array it is called on, so the expected text is built from a copy of
    // the constant. The rest of the text must be unchanged, including the section that could not
    // be erased.
    EXPECT_EQ(disk.dir().read("kantovar.ini"),
              QByteArray(kSettings).replace("12.3.2026 20:15:07", "13.3.2026 8:00:00"));
}

} // namespace
