/*
 * Checks which folders are offered as skins and what the preview of one shows, using real files,
 * links and folders in a temporary directory. listSkins() turns the skins folder into a list of
 * names, and previewSkin() turns one skin folder into a picture and four lines of text. The two
 * parts of a skin matter differently: without a definition file the lines fall back to defaults,
 * but without a loadable MainSkin.bmp the whole skin counts as unknown.
 */
#include "dialogs/SkinPreview.h"

#include "DialogFixtures.h"
#include "support/Bytes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

TEST(SkinList, ListsOnlySkinFoldersInTheFileSystemsOrderWithoutHiddenEntries)
{
    TempDir dir;
    writeSkin(dir, QStringLiteral("beta"));
    dir.write(QStringLiteral("skins/poznamka.txt"), "text");
    writeSkin(dir, QStringLiteral("alfa"));
    dir.write(QStringLiteral("skins/.skryty"), "hidden");
    writeSkin(dir, QStringLiteral(".skryty-skin"));
    // Lands beside the skins folder, not in it. It gives the link "jinde" a complete skin to point
    // at, so that link is left out for where it leads and not for lack of content.
    writeSkin(dir, QStringLiteral("../venku"));
    const QString skins = dir.file(QStringLiteral("skins/"));
    // A relative target is resolved from the folder of the link, so this is a second name for alfa
    // inside the skins folder. It is listed under its own name.
    ASSERT_TRUE(QFile::link(QStringLiteral("alfa"), skins + QStringLiteral("zkratka")));
    ASSERT_TRUE(QFile::link(QStringLiteral(".."), skins + QStringLiteral("nahoru")));
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("venku")), skins + QStringLiteral("jinde")));

    const QSet<QString> skinNames{QStringLiteral("beta"), QStringLiteral("alfa"), QStringLiteral("zkratka")};
    // The file system decides the order, so the expected list is its own listing with the unwanted
    // names removed, not a fixed sequence.
    QStringList expected = directoryOrder(skins);
    expected.removeIf([&skinNames](const QString& name) { return !skinNames.contains(name); });
    EXPECT_EQ(listSkins(skins), expected);
    // Makes sure that the filtered list really holds beta, alfa and the link. Otherwise two lists
    // lacking the same name would still compare equal.
    EXPECT_EQ(expected.size(), 3);
    EXPECT_TRUE(listSkins(dir.file(QStringLiteral("chybi"))).isEmpty());
}

// Skins passed around: links that lead round in a loop, and a folder named on another system, in Windows-1250 bytes
// that are no UTF-8. Qt hands file names over as Unicode, with such bytes replaced, so no path leads back to that
// folder: it is left out like every entry that cannot be loaded, and the listing neither hangs nor loses the rest.
TEST(SkinList, LeavesOutLinkLoopsAndNamesThatAreNoUtf8)
{
    TempDir dir;
    writeSkin(dir, QStringLiteral("alfa"));
    const QString skins = dir.file(QStringLiteral("skins/"));
    // A link to itself, followed by a pair of links that point at each other. None of them ever
    // reaches a folder.
    ASSERT_TRUE(QFile::link(QStringLiteral("smycka"), skins + QStringLiteral("smycka")));
    ASSERT_TRUE(QFile::link(QStringLiteral("tam"), skins + QStringLiteral("zpet")));
    ASSERT_TRUE(QFile::link(QStringLiteral("zpet"), skins + QStringLiteral("tam")));
    // The byte E1 at the end of a name starts a UTF-8 sequence that is not completed. The folder
    // is made with mkdir() because the name has to reach the file system byte for byte.
    const QByteArray cp1250Name = QFile::encodeName(skins) + "Modr\xe1";
    ASSERT_EQ(::mkdir(cp1250Name.constData(), 0700), 0);
    ASSERT_FALSE(QFileInfo::exists(QFile::decodeName(cp1250Name))) << "Qt reaches the folder after all";

    EXPECT_EQ(listSkins(skins), QStringList{QStringLiteral("alfa")});
}

TEST(SkinPreview, ShowsTheDetailsAsWrittenWithDefaultsForWhatIsMissing)
{
    struct Case
    {
        const char* what;
        QByteArray definition; // empty: no defskin.osw
        std::array<QString, 4> lines;
    };
    // Values are shown as text, so "0400" keeps its zero and "100px" its unit. The bytes ED and F8
    // are í and ř in Windows-1250. The keys are spelled "Heigth", and a definition has to use that
    // spelling to be read.
    const Case cases[] = {
        {"every key, values not numbers, Czech letters in Windows-1250",
         raw("[SKIN]\r\nName=Zimn\xed\r\nAutor=Ji\xf8\xed\r\nMainWidth=0400\r\nMainHeigth=100px\r\n"
             "SlimWidth=300\r\nSlimHeigth=20\r\n"),
         {"Skin : Zimní", "Autor: Jiří", "Velký rozměr: 0400 x 100px", "Malý rozměr : 300 x 20"}},
        {"MainWidth without MainHeigth",
         "[SKIN]\r\nMainWidth=400\r\n",
         {"Skin : none", "Autor: none", "Velký rozměr: 400 x 0", "Malý rozměr : 0 x 0"}},
        {"no defskin.osw", {}, {"Skin : none", "Autor: none", "Velký rozměr: 0 x 0", "Malý rozměr : 0 x 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeSkin(dir, QStringLiteral("s"), c.definition, Qt::blue);
        const SkinPreview preview = previewSkin(dir.file(QStringLiteral("skins/s")));
        EXPECT_EQ(preview.lines, c.lines);
        EXPECT_EQ(preview.picture.size(), QSize(4, 2));
        // Columns and rows count from 0, so (3, 1) is the last pixel of the 4 x 2 picture.
        EXPECT_EQ(preview.picture.pixelColor(3, 1), QColor(Qt::blue));
    }
}

TEST(SkinPreview, TheTransparentColourOfTheSkinIsTransparentInThePreview)
{
    struct Case
    {
        const char* what;
        QByteArray definition;
        QColor corners;
        bool middleCut; // the white pixel
    };
    // 16711935 is 255 * 65536 + 255, which is full red and full blue without green: magenta. If no
    // colour is named, white is cut out, and the white pixel in the middle goes with the corners.
    const Case cases[] = {
        {"magenta named", "[SKIN]\r\nTransparentColor=16711935\r\n", Qt::magenta, false},
        {"none named: white", "[SKIN]\r\nName=bily\r\n", Qt::white, true},
        {"no defskin.osw: white", {}, Qt::white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeSkin(dir, QStringLiteral("s"), c.definition);
        // Replaces the picture that writeSkin() has just written, so it has to come after that
        // call.
        dir.write(QStringLiteral("skins/s/MainSkin.bmp"), corneredPicture(QSize(40, 20), c.corners));
        const QImage shown = previewSkin(dir.file(QStringLiteral("skins/s"))).picture;
        ASSERT_EQ(shown.size(), QSize(40, 20));
        // The points (7, 3) here and (8, 3) below are neighbours on either side of the edge of a
        // corner, so a cut that is one pixel off shows up.
        for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(7, 3), QPoint(39, 19)})
            EXPECT_EQ(qAlpha(shown.pixel(corner)), 0) << corner.x() << "," << corner.y();
        EXPECT_EQ(shown.pixelColor(8, 3), QColor(Qt::blue));
        EXPECT_EQ(qAlpha(shown.pixel(20, 10)), c.middleCut ? 0 : 255);
    }
}

TEST(SkinPreview, WithoutALoadableWindowPictureTheSkinIsUnknown)
{
    TempDir dir;
    const QByteArray definition("[SKIN]\r\nName=Rozbity\r\nMainWidth=400\r\n");
    dir.write(QStringLiteral("skins/bez-obrazku/defskin.osw"), definition);
    // PNG data under a .bmp name: the name alone does not make the picture acceptable.
    dir.write(QStringLiteral("skins/png/MainSkin.bmp"), picture(Qt::blue, "PNG"));
    dir.write(QStringLiteral("skins/png/defskin.osw"), definition);
    writeSkin(dir, QStringLiteral("useknuty"), definition);
    const QByteArray whole = dir.read(QStringLiteral("skins/useknuty/MainSkin.bmp"));
    // Drops the last four bytes, so the start of the file is intact and the loss shows only once
    // the pixels are read.
    dir.write(QStringLiteral("skins/useknuty/MainSkin.bmp"), whole.left(whole.size() - 4));
    dir.write(QStringLiteral("skins/soubor.txt"), "text");

    // The definitions name "Rozbity" and a width of 400, and neither may appear: without a
    // picture, the details that could be read are dropped too.
    const std::array<QString, 4> unknown{"Skin : neznámý", "Autor: neznámý", "Velký rozměr: 0 x 0",
                                         "Malý rozměr : 0 x 0"};
    for (const char* name : {"bez-obrazku", "png", "useknuty", "soubor.txt"}) {
        SCOPED_TRACE(name);
        const SkinPreview preview = previewSkin(dir.file(QStringLiteral("skins/") + QLatin1String(name)));
        EXPECT_TRUE(preview.picture.isNull());
        EXPECT_EQ(preview.lines, unknown);
    }
}

} // namespace
