// The report of each station start to the maker's service, and the new-version notice its answer may bring.
#include "common/Scramble.h"
#include "services/StatisticsReport.h"

#include "Version.h"
#include "support/FakeHttpClient.h"
#include "support/FakeMessageBoxes.h"
#include "support/Modal.h"
#include "support/QtPrinters.h"
#include "support/TestProgram.h"
#include "support/TestSkin.h"

#include <QAbstractButton>
#include <QCheckBox>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;
using namespace std::chrono_literals;

namespace {

// The one answer the program tests use to ask for the notice: a 1 stands directly behind the
// lower-case body marker. FakeHttpClient keeps nextBody from one answer to the next, so a test
// sets it once and later answers announce the version again.
const QByteArray kAnnouncing = "<html><head><title>x</title></head><body>1</body></html>";

TEST(StatisticsRequest, PutsTheValuesIntoTheTargetWithOnlyBlanksEncoded)
{
    // A Station is filled as name, quality, type and address. The type ("Pop" in the first case)
    // has no place in the target.
    struct Case
    {
        const char* what;
        Station station;
        QByteArray target;
    };
    // A blank becomes %20 and the rest goes out byte for byte: "a%2Fb c" ends as "a%2Fb%20c", with
    // its percent sign not encoded a second time, and the address keeps its own ?, & and #. The
    // literal is split after \xC8 because a hex escape takes in all hex digits that follow, and
    // the e of the next letters is one.
    const Case cases[] = {
        {"blanks in the name and the quality",
         {"Radio 1", "128 kbps", "Pop", "http://r.cz/live.mp3"},
         "/service/radio_stat.asp?RStation=Radio%201&RQuality=128%20kbps&RLink=http://r.cz/live.mp3"
         "&RVersion=1.4.2.27"},
        {"an address with its own query and fragment, a blank and a percent sign",
         {"R", "64 kbps", "", "http://s.cz:8000/play?id=5&fmt=mp3&t=a%2Fb c#now"},
         "/service/radio_stat.asp?RStation=R&RQuality=64%20kbps&RLink=http://s.cz:8000/play?id=5&fmt=mp3&t=a%2Fb%20c"
         "#now&RVersion=1.4.2.27"},
        {"Windows-1250 letters as single bytes",
         {"\xC8"
          "esk\xFD rozhlas \x9A\xED",
          "32 kbps", "", "http://r.cz/\xE8"},
         "/service/radio_stat.asp?RStation=\xC8"
         "esk\xFD%20rozhlas%20\x9A\xED&RQuality=32%20kbps"
         "&RLink=http://r.cz/\xE8&RVersion=1.4.2.27"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The version is handed in rather than taken from ZELVIO_VERSION, so the expected targets
        // stay the same when the program's version changes.
        EXPECT_EQ(statisticsRequest(c.station, "zelvio.invalid", "1.4.2.27").target, c.target);
    }
}

TEST(StatisticsRequest, GoesToTheNamedHostWithTheFiveHeaderLinesInOrder)
{
    // The host comes with a port here, and both the request's host and its Host line must keep it.
    const HttpRequest request = statisticsRequest({"R", "64 kbps", "", "http://r/"}, "127.0.0.1:18100", "1.0.0.0");
    EXPECT_EQ(request.host, "127.0.0.1:18100");
    // Comparing the whole list checks the order too, and that the two Accept lines stay separate
    // entries instead of being merged into one.
    EXPECT_EQ(request.headers,
              (QList<QByteArray>{
                  "Host: 127.0.0.1:18100",
                  "Accept: www/source, text/html, video/mpeg, image/jpeg, image/x-tiff",
                  "Accept: image/x-rgb, image/x-xbm, image/gif, */*, application/postscript",
                  "From: Kantovar/Ostrel-version-1.0",
                  "Content-type: application/x-www-form-urlencoded",
              }));
}

TEST(StatisticsAnswer, OnlyAOneRightAfterTheFirstLowerCaseBodyMarkerAnnouncesANewVersion)
{
    // Just the character behind the first marker counts: "<body>10" announces although more
    // follows, "<body> 1" does not because no blank is skipped, and a 1 behind a second marker
    // comes too late. A missing marker or an empty answer announces nothing.
    const std::pair<QByteArray, bool> cases[] = {
        {kAnnouncing, true},        {"<body>1", true},   {"<body>10", true},
        {"<BODY>1</BODY>", false},  {"<Body>1", false},  {"<body>", false},
        {"<body>0", false},         {"<body> 1", false}, {"<body>0</body><body>1", false},
        {"<body class=x>1", false}, {"1", false},        {"", false},
    };
    for (const auto& [answer, announces] : cases)
        EXPECT_EQ(announcesNewVersion(answer), announces) << answer.constData();
}

// A report goes out at once; only the latest one is waited for, and a dropped one is forgotten.
TEST(StatisticsReport, ALaterReportReplacesOneStillWaitingForItsAnswer)
{
    FakeHttpClient http;
    FakeMessageBoxes boxes;
    const StartupOptions options{false, true};
    // The report works on the test's own http and boxes, so these are declared before it and
    // outlive it.
    StatisticsReport report(http, boxes, options);
    report.send({"A", "64 kbps", "", "http://a/"}, "zelvio.invalid");
    report.send({"B", "64 kbps", "", "http://b/"}, "zelvio.invalid");
    EXPECT_EQ(http.requests.size(), 2);
    // Both reports went out, but sending B dropped the wait for A. The single answer below can
    // therefore bring a single notice.
    EXPECT_EQ(http.pendingCount(), 1);
    http.nextBody = kAnnouncing;
    http.answerPending();
    // Comparing the whole list rules out a second box, and the notice must name the host that was
    // given to send().
    EXPECT_EQ(boxes.shown, QList<Message>{newVersionNotice("zelvio.invalid")});

    report.send({"C", "64 kbps", "", "http://c/"}, "zelvio.invalid");
    report.cancel();
    EXPECT_EQ(http.pendingCount(), 0);
}

// The address has a query of its own, so the tests of the whole program also show that ? and &
// reach the report unchanged.
const QByteArray kStreamUrl = "http://127.0.0.1:8000/live?id=5&fmt=mp3";

// The program with a catalogue of one station and a resumable last station, started when the test says.
struct Program : TestProgram
{
    // Both files must be written before start(), which reads them. The given settings land behind
    // the last key of [SETTINGS], so they have to be whole key lines of that section, each with
    // its own line end.
    explicit Program(const QByteArray& settings)
    {
        TestSkin skin;
        skin.name = QStringLiteral("default");
        skin.writeTo(dir);
        dir.write("kantovar.ini",
                  "[SETTINGS]\r\nLastRUrl=" + scrambleText("http://last/", kScrambleKey)
                      + "\r\nLastRQuality=32 kbps\r\nLastRName=Posledn\xED\r\n" + settings);
        // The catalogue holds the quality as a bare 128, while the report of this station says
        // "128 kbps"; the remembered station above is stored with the unit already in it.
        // Addresses are scrambled in both files.
        dir.write("kantovar.def",
                  "[Radio 1]\r\nType=Pop\r\nCount=1\r\nQuality_1=128\r\nURL_1=" + scrambleText(kStreamUrl, kScrambleKey)
                      + "\r\n");
    }
    // Starts the station through the selection dialog ("Spustit"), or presses another of its buttons; without one
    // the dialog is closed by its close box.
    void choose(const char* button = "PlayButton")
    {
        // The first function opens the dialog and returns only when it is closed; the second acts
        // on it in the meantime. A null button makes the second do nothing.
        whileModal([this] { controller.chooseAndPlay(); },
                   [button](QWidget& dialog) {
                       if (button)
                           child<QAbstractButton>(dialog, button)->click();
                   });
    }
    void setNoticesInSettings(bool on)
    {
        // No button is pressed here: ticking the box and closing the dialog is enough to change
        // the option, which the test of the option asserts through options().
        whileModal([this] { controller.openSettings(); },
                   [on](QWidget& dialog) { child<QCheckBox>(dialog, "CBNewVersion")->setChecked(on); });
    }
    // Only a box that matches the notice for this very host is counted. A program started with
    // another ServiceHost, or none, would give 0 whatever it showed.
    [[nodiscard]] int notices() const { return int(boxes.shown.count(newVersionNotice("127.0.0.1:18100"))); }
};

// The station plays at once; its report goes out beside it and nothing waits for the service's answer.
TEST(Statistics, EveryStationStartPlaysAtOnceAndIsReported)
{
    Program program("AutoRunRadio=1\r\nServiceHost=127.0.0.1:18100\r\n");
    // AutoRunRadio=1 makes the start resume the remembered station. The fake holds the report
    // unanswered until answerPending(), so an address already in the player proves that it did not
    // wait.
    program.start();
    EXPECT_EQ(program.player.urls, QStringList{"http://last/"});
    EXPECT_EQ(program.http.pendingCount(), 1);
    program.choose();

    // Fatal on purpose, since the lines below index both requests.
    ASSERT_EQ(program.http.requests.size(), 2);
    EXPECT_EQ(program.player.urls, (QStringList{"http://last/", QString::fromLatin1(kStreamUrl)}));
    EXPECT_EQ(program.http.requests[0].host, "127.0.0.1:18100");
    // The name keeps its single byte \xED on the way from the settings file through the program
    // into the target.
    EXPECT_EQ(
        program.http.requests[0].target,
        "/service/radio_stat.asp?RStation=Posledn\xED&RQuality=32%20kbps&RLink=http://last/&RVersion=" ZELVIO_VERSION);
    EXPECT_EQ(program.http.requests[1].target,
              "/service/radio_stat.asp?RStation=Radio%201&RQuality=128%20kbps&RLink=" + kStreamUrl
                  + "&RVersion=" ZELVIO_VERSION);
    EXPECT_EQ(program.http.requests[1].headers.front(), "Host: 127.0.0.1:18100");
    program.http.answerPending();
    EXPECT_TRUE(program.boxes.shown.isEmpty()); // the fake's requests fail: nothing to show
}

TEST(Statistics, NoRequestWhenTheSelectionIsCancelledOrNothingIsResumed)
{
    // A last station is remembered, but with AutoRunRadio=0 the start leaves it alone, so neither
    // the start nor the two ways out of the dialog may cause a request.
    Program program("AutoRunRadio=0\r\n");
    program.start();
    program.choose("StornoButton");
    program.choose(nullptr);
    EXPECT_TRUE(program.http.requests.isEmpty());
    EXPECT_TRUE(program.player.urls.isEmpty());
}

TEST(Statistics, TheNoticeShowsOncePerRunWhateverTheAnswersSay)
{
    Program program("AutoRunRadio=1\r\nServiceHost=127.0.0.1:18100\r\n");
    program.http.nextBody = kAnnouncing;
    program.start();
    EXPECT_EQ(program.player.urls.size(), 1); // the stream plays before the answer
    program.http.answerPending();
    ASSERT_EQ(program.boxes.shown.size(), 1);
    EXPECT_EQ(program.boxes.shown[0].caption, "Info");
    EXPECT_EQ(program.boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(program.boxes.shown[0].text,
              "Na serveru 127.0.0.1:18100 je k dispozici novější verze\nprogramu Zelvio.\n\n"
              "Pokud nechcete informovat o nových verzích programu, stačí\n"
              "odtrhnout položku 'Oznamovat vydání novější verze programu Zelvio'\n"
              "v nastavení na záložce 'Ostatní nastavení'.\n");

    // Two more starts are each answered with the announcement. All three reports go out, so the
    // limit of one notice per run holds back the box and not the report.
    program.choose();
    program.http.answerPending();
    program.choose();
    program.http.answerPending();
    EXPECT_EQ(program.http.requests.size(), 3);
    EXPECT_EQ(program.notices(), 1);
    EXPECT_EQ(program.player.urls.size(), 3);
}

TEST(Statistics, TheNoticeFollowsTheOptionAsTheSettingsDialogChangesIt)
{
    Program program("AutoRunRadio=1\r\nCheckNewVersion=0\r\nServiceHost=127.0.0.1:18100\r\n");
    program.http.nextBody = kAnnouncing;
    program.start();
    // Choosing a station drops the start's unanswered report, so the answer below belongs to the
    // second request. With the option off the reports still go out; just the notice is missing.
    program.choose();
    program.http.answerPending();
    EXPECT_EQ(program.http.requests.size(), 2);
    EXPECT_EQ(program.notices(), 0);

    // The announcement passed over above has not used up the notice of this run, so the next one
    // shows it.
    program.setNoticesInSettings(true);
    ASSERT_TRUE(program.controller.options().checkNewVersion);
    program.choose();
    program.http.answerPending();
    EXPECT_EQ(program.notices(), 1);

    // Switched off after it was shown, and on again: still once per run.
    program.setNoticesInSettings(false);
    // This fourth report is sent while the option is off and is replaced by the fifth before any
    // answer. The answer then arrives with the option on, so it is the limit per run that keeps
    // the count at 1.
    program.choose();
    program.setNoticesInSettings(true);
    program.choose();
    program.http.answerPending();
    EXPECT_EQ(program.http.requests.size(), 5);
    EXPECT_EQ(program.notices(), 1);
}

TEST(Statistics, TheServiceHostKeyIsReadAtStartAndNeverWritten)
{
    struct Case
    {
        QByteArray key;
        QByteArray host;
    };
    const Case cases[] = {
        {"", "zelvio.invalid"},
        {"ServiceHost=localhost:8080\r\n", "localhost:8080"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.constData());
        Program program("AutoRunRadio=1\r\n" + c.key);
        program.start();
        program.choose();
        // A changed volume and the closing make the program write its settings file, which is read
        // back below.
        program.controller.setVolume(70);
        program.controller.closeProgram();
        ASSERT_EQ(program.http.requests.size(), 2);
        // The second request is the one of the station chosen in the dialog, so the host holds for
        // later starts as well as for the resumed one.
        EXPECT_EQ(program.http.requests[1].host, c.host);
        EXPECT_EQ(program.controller.serviceHost(), c.host);
        const QByteArray file = program.dir.read("kantovar.ini");
        // The program must neither add the key where it was missing nor write it twice where it
        // was set; the next check wants the user's line unchanged.
        EXPECT_EQ(file.count("ServiceHost"), c.key.isEmpty() ? 0 : 1) << file.constData();
        EXPECT_TRUE(c.key.isEmpty() || file.contains(c.key));
    }
}

// While the service takes its time, whatever the user does last is what happens, and the player hears nothing of
// the start once a later action has replaced it.
TEST(Statistics, TheUsersLatestActionWinsWhileTheServiceIsSlow)
{
    const QString last = QStringLiteral("http://last/");
    const QString chosen = QString::fromLatin1(kStreamUrl);
    struct Case
    {
        const char* what;
        std::function<void(Program&)> act;
        bool playing;
        QStringList calls; // of the player, after the start-up's own
    };
    const Case cases[] = {
        {"stopped", [](Program& p) { p.controller.stop(); }, false, {QStringLiteral("close")}},
        {"another station chosen", [](Program& p) { p.choose(); }, true, {"setUrl " + chosen, "play"}},
        {"the same station again", [](Program& p) { p.controller.resume(); }, true, {"setUrl " + last, "play"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a program of its own, because the notice shows once per run and is
        // expected in all three.
        Program program("AutoRunRadio=1\r\nServiceHost=127.0.0.1:18100\r\n");
        program.http.nextBody = kAnnouncing;
        program.start();
        ASSERT_EQ(program.player.calls, (QStringList{"setUrl " + last, "play"}));
        // The start-up's calls are checked and cleared, so that what remains at the end comes from
        // the action or from the answer.
        program.player.calls.clear();
        c.act(program);
        // The answer comes after the action and before the player's calls are compared, so a start
        // that hung on the answer would show up as extra calls.
        program.http.answerPending();
        EXPECT_EQ(program.player.calls, c.calls);
        // The program's own state and the player's are checked separately, as they could disagree.
        EXPECT_EQ(program.controller.playback().stopped(), !c.playing);
        EXPECT_EQ(program.player.playState() != PlayState::Closed, c.playing);
        EXPECT_EQ(program.notices(), 1); // the answer is still heard
    }
}

// Closed while the service has not answered: the program does not stay for it, and writes its files as always.
TEST(Statistics, TheProgramClosesAtOnceWhileTheServiceIsSlow)
{
    Program program("AutoRunRadio=1\r\nServiceHost=127.0.0.1:18100\r\n");
    program.start();
    // Without a report still waiting here, the count of 0 after closing would prove nothing.
    ASSERT_EQ(program.http.pendingCount(), 1);
    program.controller.closeProgram();
    EXPECT_EQ(program.http.pendingCount(), 0);
    EXPECT_FALSE(program.window().isVisible());
    EXPECT_EQ(program.player.playState(), PlayState::Closed);
    // The settings file written by the test has no such section, so finding it shows that the
    // program wrote the file.
    EXPECT_TRUE(program.dir.read("kantovar.ini").contains("[KantovarForm]"));
}

} // namespace
