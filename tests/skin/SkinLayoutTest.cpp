/*
 * Checks how a skin's layout section is turned into control properties and written back as text.
 * The reading tests pass lines of a main size section through restored(), which lays them over the
 * built-in layout, and look at the result. The writing tests save a layout into a definition file
 * in a temporary folder, then read the same file over a new built-in layout and expect an equal
 * one. Since reading starts from the built-in values, a key lost on writing shows up only where
 * the layout differs from them.
 */
#include "skin/SkinLayout.h"

#include "RestoredLayout.h"
#include "settings/IniFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace zelvio;
using zelvio::testing::restored;
using zelvio::testing::TempDir;

namespace {

TEST(SkinLayout, ReadsValuesByTheLayoutRules)
{
    struct Case
    {
        const char* what;
        QByteArray line;
        std::function<bool(const SkinLayout&)> holds;
    };
    const auto top = [](const SkinLayout& l) { return l.control(Control::TopLabel); };
    // Sizes and heights convert at 96 pixels to 72 points, and a character height is negative:
    // size 12 gives 12 * 96 / 72 = 16, so height -16. The other way, height -10 gives 10 * 72 / 96
    // = 7.5, which comes out as size 8.
    const Case cases[] = {
        {"a value that is not a number gives 0", "TopLabel.Left=abc", [&](auto& l) { return top(l).left == 0; }},
        {"an empty value gives 0", "TopLabel.Left=", [&](auto& l) { return top(l).left == 0; }},
        {"$ hexadecimal", "SBClose.Left=$20", [](auto& l) { return l.control(Control::CloseButton).left == 32; }},
        {"0x hexadecimal", "SBClose.Left=0x20", [](auto& l) { return l.control(Control::CloseButton).left == 32; }},
        {"a key in lower case is found", "sbclose.left=7",
         [](auto& l) { return l.control(Control::CloseButton).left == 7; }},
        {"style words without brackets", "TopLabel.FontStyle=fsBold, fsItalic",
         [&](auto& l) {
             return top(l).font.style == FontStyles{true, true, false, false};
         }},
        {"style words that name nothing are skipped", "TopLabel.FontStyle=[fsBold,fsShiny]",
         [&](auto& l) {
             return top(l).font.style == FontStyles{true, false, false, false};
         }},
        {"an empty style is no style",
         "TopLabel.FontStyle=", [&](auto& l) { return top(l).font.style == FontStyles{}; }},
        {"a pitch name in any case", "TopLabel.FontPitch=FPFIXED",
         [&](auto& l) { return top(l).font.pitch == FontPitch::Fixed; }},
        {"a pitch that names nothing leaves it", "TopLabel.FontPitch=fixed",
         [&](auto& l) { return top(l).font.pitch == FontPitch::Default; }},
        {"a colour name is not a number: black", "TopLabel.FontColor=clRed",
         [&](auto& l) { return top(l).font.color == 0; }},
        {"the size decides over the height", "TopLabel.FontHeight=-20\r\nTopLabel.FontSize=12",
         [&](auto& l) { return top(l).font.height == -16; }},
        {"a height alone stays as written", "TopLabel.FontHeight=-10",
         [&](auto& l) { return top(l).font.height == -10 && top(l).font.size() == 8; }},
        {"a font name is taken verbatim", "TopLabel.FontName=DejaVu Sans Mono",
         [&](auto& l) { return top(l).font.name == "DejaVu Sans Mono"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.holds(restored(c.line)));
    }
}

TEST(SkinLayout, AnAbsentKeyLeavesItsPropertyAsItIs)
{
    // Whole layouts are compared, so a key that is absent from the file and still changes some
    // other property fails here too.
    SkinLayout expected = SkinLayout::builtIn();
    expected.control(Control::PlayButton).left = 99;
    EXPECT_EQ(restored("SBPlay.Left=99"), expected);
}

TEST(SkinLayout, WritesEveryKeyOfTheSizeInOrderAndLeavesTheRest)
{
    TempDir dir;
    dir.write("defskin.osw", "[SKIN]\r\nName=T\r\n[KantovarMainForm]\r\n[KantovarSlimForm]\r\nTopLabel.Left=5\r\n");
    IniFile file(dir.file("defskin.osw"));
    SkinLayout layout = SkinLayout::builtIn();
    // Bold differs from the built-in style, so the reread below can only match if the style really
    // went through the file.
    layout.control(Control::TopLabel).font.style.bold = true;
    ASSERT_TRUE(saveLayout(file, LayoutSize::Main, layout));

    const QList<QByteArray> lines = dir.read("defskin.osw").split('\n');
    ASSERT_EQ(lines.size(), 2 + 1 + 76 + 2 + 1);
    EXPECT_EQ(lines[3], "InfoLabel.Left=96\r");
    EXPECT_EQ(lines[5], "InfoLabel.FontCharset=1\r");
    EXPECT_EQ(lines[6], "InfoLabel.FontColor=16776960\r");
    EXPECT_EQ(lines[8], "InfoLabel.FontName=MS Sans Serif\r");
    EXPECT_EQ(lines[9], "InfoLabel.FontPitch=fpDefault\r");
    EXPECT_EQ(lines[10], "InfoLabel.FontSize=8\r");
    EXPECT_EQ(lines[11], "InfoLabel.FontStyle=[]\r");
    EXPECT_TRUE(lines.contains("TopLabel.FontStyle=[fsBold]\r"));
    EXPECT_EQ(lines[78], "IMVolume.Top=72\r");
    EXPECT_EQ(lines[79], "[KantovarSlimForm]\r");
    EXPECT_EQ(lines[80], "TopLabel.Left=5\r");

    // What is written reads back as it was.
    SkinLayout reread = SkinLayout::builtIn();
    restoreLayout(file, LayoutSize::Main, reread);
    EXPECT_EQ(reread, layout);
    EXPECT_EQ(layoutKeys(LayoutSize::Slim).size(), 38);
}

TEST(SkinLayout, AFontNameWithinQuotationMarksIsWrittenBackAsRead)
{
    // Reading takes off one pair of quotation marks: the first name keeps its outer spaces, the
    // second keeps its inner pair. Written without a new pair around it, "Quoted" would lose its
    // own marks at the next read, so the writer has to add one.
    TempDir dir;
    dir.write("defskin.osw",
              "[KantovarMainForm]\r\nTopLabel.FontName=\"  Sans  \"\r\n"
              "InfoLabel.FontName=\"\"Quoted\"\"\r\n");
    IniFile file(dir.file("defskin.osw"));
    SkinLayout layout = SkinLayout::builtIn();
    restoreLayout(file, LayoutSize::Main, layout);
    ASSERT_EQ(layout.control(Control::TopLabel).font.name, "  Sans  ");
    ASSERT_EQ(layout.control(Control::InfoLabel).font.name, "\"Quoted\"");

    ASSERT_TRUE(saveLayout(file, LayoutSize::Main, layout));
    SkinLayout reread = SkinLayout::builtIn();
    restoreLayout(file, LayoutSize::Main, reread);
    EXPECT_EQ(reread.control(Control::TopLabel).font.name, "  Sans  ");
    EXPECT_EQ(reread.control(Control::InfoLabel).font.name, "\"Quoted\"");
    EXPECT_EQ(reread, layout);
}

} // namespace
