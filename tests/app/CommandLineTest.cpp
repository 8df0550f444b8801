/*
 * Runs a table of command lines through readCommandLine() and checks the kind, the text and the
 * exit status of each request. The lines that are refused expect Czech messages naming the
 * offending argument.
 */
#include "app/CommandLine.h"
#include "Version.h"

#include <gtest/gtest.h>

using namespace zelvio;

namespace {

using Kind = CommandLineRequest::Kind;

// Qt's own options keep working; help and version win over them; anything else is refused with a short note.
TEST(CommandLine, TellsRunHelpVersionAndWrongLinesApart)
{
    struct Case
    {
        QStringList arguments;
        Kind kind;
        const char* textPart; // a piece the printed text must hold
    };
    // An unknown option outweighs help: -x before --help is still an error. -platform runs when a
    // value follows it and is refused when it stands last.
    const Case cases[] = {
        {{}, Kind::Run, ""},
        {{"-platform", "offscreen"}, Kind::Run, ""},
        {{"--platform=xcb", "-style", "Fusion", "-reverse", "-display", ":1"}, Kind::Run, ""},
        {{"--help"}, Kind::Help, "ZELVIO_HOME"},
        {{"-h"}, Kind::Help, "~/.local/share/zelvio/"},
        {{"-platform", "offscreen", "--version"}, Kind::Version, "Zelvio " ZELVIO_VERSION "\n"},
        {{"-v"}, Kind::Version, "Zelvio "},
        {{"--verbose"}, Kind::Error, "neznámá volba verbose"},
        {{"-x", "--help"}, Kind::Error, "neznámá volba x"},
        {{"-platform"}, Kind::Error, "volba -platform potřebuje hodnotu"},
        {{"station.pls"}, Kind::Error, "nečekaný argument station.pls"},
    };
    for (const Case& c : cases) {
        // The program's name comes first, as in argv, so the cases list only what follows it.
        const QStringList arguments = QStringList{"zelvio"} + c.arguments;
        SCOPED_TRACE(qPrintable(arguments.join(' ')));
        const CommandLineRequest request = readCommandLine(arguments);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_TRUE(request.text.contains(QString::fromUtf8(c.textPart))) << qPrintable(request.text);
        EXPECT_EQ(request.exitStatus(), c.kind == Kind::Error ? 2 : 0);
        // A normal run has nothing to print, so here the text must be empty, not just hold the
        // piece.
        if (c.kind == Kind::Run) {
            EXPECT_TRUE(request.text.isEmpty());
        }
    }
}

} // namespace
