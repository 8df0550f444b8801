/*
 * Turns the program's arguments into a request to run, to print the help or version, or to report
 * a wrong command line. answerCommandLine() collects argv and hands it to readCommandLine(), which
 * decides without printing anything. A request to run comes back as no exit status, so the caller
 * goes on with the start; otherwise the text is printed and the status returned. Qt's own options
 * are declared to the parser too, so that they are not refused as unknown, but nothing here acts
 * on them.
 */
#include "app/CommandLine.h"
#include "Version.h"

#include <QCommandLineParser>

#include <cstdio>

namespace zelvio {
namespace {

// The options that Qt's application objects take from the command line: kept working, left out of the help.
struct QtOption
{
    // Without a dash, as QCommandLineOption expects it.
    const char* name;
    // With a wrong value here the parser would take the word after the option for a positional
    // argument, which is refused, or would swallow a word that does not belong to it.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"session", true},       {"display", true},
    {"geometry", true},      {"name", true},
    {"style", true},         {"stylesheet", true},
    {"reverse", false},      {"widgetcount", false},
    {"nograb", false},       {"dograb", false},
    {"sync", false},
};

const QString kHelp = QStringLiteral(R"(Použití: zelvio [volba]

Zelvio je přehrávač internetových rádií. Stanici vyberete tlačítkem pro výběr
a spuštění, skin a volby při startu změníte v nastavení.

Volby:
  -h, --help       vypíše tuto nápovědu a skončí
  -v, --version    vypíše verzi programu a skončí
Program přijímá i obvyklé volby knihovny Qt, například -platform xcb,
-display :0 nebo -style Fusion.

Programová složka:
  Všechny soubory programu (kantovar.ini, kantovar.def, rwebupdate.ini
  a složka skins) leží v programové složce. Program ji určí při startu
  v tomto pořadí:
  1. složka z proměnné prostředí ZELVIO_HOME, je-li nastavena;
  2. složka se spustitelným souborem programu, obsahuje-li složku skins
     a lze-li do ní zapisovat (program spuštěný tam, kde leží);
  3. jinak uživatelská datová složka $XDG_DATA_HOME/zelvio/ (obvykle
     ~/.local/share/zelvio/).
  Složku podle bodu 1 nebo 3 program vytvoří, chybí-li, a doplní do ní
  skiny a výchozí katalog stanic z instalace, pokud v ní chybí; soubor,
  který uživatel už má, se nikdy nepřepíše.

Prostředí:
  ZELVIO_HOME      programová složka (přenosné použití, testy)
  XDG_DATA_HOME    základ uživatelské datové složky
  QT_QPA_PLATFORM  grafická platforma Qt; pod Waylandem program bez ní
                   použije XWayland (xcb), je-li k dispozici

Návratový kód:
  0 po nápovědě, verzi a řádném ukončení, 2 při chybné volbě.
)");

QString wrongLine(const QString& what)
{
    return QStringLiteral("zelvio: %1\nNápovědu vypíše: zelvio --help\n").arg(what);
}

} // namespace

// Errors of the parser come first, then help, version and stray arguments: "-h -v" gives the help,
// and "-h file" does too, but "-h -foo" is an error.
CommandLineRequest readCommandLine(const QStringList& arguments)
{
    using Kind = CommandLineRequest::Kind;
    QCommandLineParser parser;
    // Qt's options are written with one dash; so are long ones here ("-help" as "--help").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        // A value name is what makes the parser expect a value; the name itself is not shown,
        // since the help is a fixed text.
        if (qt.takesValue)
            option.setValueName(QStringLiteral("value"));
        parser.addOption(option);
    }
    // parse() only reports a failure, whereas process() would print and end the program itself and
    // needs an application object.
    if (!parser.parse(arguments)) {
        // Either an unknown option or a value missing after the last argument.
        const QStringList unknown = parser.unknownOptionNames();
        // After "zelvio -platform" no name is unknown, so the last argument is the one named as
        // lacking its value; after "zelvio -foo" the message names "foo", without its dash.
        return {Kind::Error,
                wrongLine(unknown.isEmpty() ? QStringLiteral("volba %1 potřebuje hodnotu").arg(arguments.last())
                                            : QStringLiteral("neznámá volba %1").arg(unknown.first()))};
    }
    if (parser.isSet(help))
        return {Kind::Help, kHelp};
    if (parser.isSet(version))
        return {Kind::Version, QStringLiteral("Zelvio %1\n").arg(QStringLiteral(ZELVIO_VERSION))};
    if (!parser.positionalArguments().isEmpty())
        return {Kind::Error,
                wrongLine(QStringLiteral("nečekaný argument %1").arg(parser.positionalArguments().first()))};
    // The default request: Kind::Run with an empty text.
    return {};
}

std::optional<int> answerCommandLine(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLineRequest request = readCommandLine(arguments);
    if (request.kind == CommandLineRequest::Kind::Run)
        return std::nullopt;
    // The converted bytes are a temporary that lives until fputs() returns, so the pointer into
    // them stays valid for the call.
    std::fputs(request.text.toLocal8Bit().constData(),
               request.kind == CommandLineRequest::Kind::Error ? stderr : stdout);
    return request.exitStatus();
}

} // namespace zelvio
