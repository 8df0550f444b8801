/*
 * Runs whole catalogue updates without a network and checks what the user sees and what stays on
 * disk. An Update couples a CatalogueUpdate with a fake HTTP client, a fake page and a temporary
 * folder: start sends the request, answerPending delivers the prepared answer, and the merge goes
 * on in later turns of the event loop until the callback raises finished. The answer is kept in
 * rwebupdate.ini while the merge runs and has to be gone at the end. Statuses are compared as full
 * sequences, so an added, lost or reordered step shows up.
 */
#include "services/CatalogueUpdate.h"

#include "UpdateFixtures.h"
#include "common/Cp1250.h"
#include "support/FakeHttpClient.h"
#include "support/FakeUpdatePage.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

// Has to name the same host and port that Update passes to CatalogueUpdate.
const QString kConnecting = QStringLiteral("Připojuji se k serveru zelvio.test:8080");
const QString kReceiving = QStringLiteral("Přijímám data ze serveru");

// One update against a fake service, in a temporary program folder that holds a small catalogue.
struct Update
{
    // Runs after the members are initialised, so the CatalogueUpdate already exists when its
    // catalogue is written; the file is there before start.
    Update() { dir.write(QStringLiteral("kantovar.def"), catalogue); }

    // Starts the update and lets the service answer; the merge then goes on between turns of the event loop.
    void answer()
    {
        // start comes first, because the fake client can answer only a request that is pending.
        // Set nextBody or nextOutcome before this.
        update->start();
        http.answerPending();
    }
    // The whole update, to its end.
    void run()
    {
        answer();
        // Turns the event loop for up to ten seconds, which the merge needs to get from one step
        // to the next. If the update has already ended within answer(), the wait returns at once.
        EXPECT_TRUE(QTest::qWaitFor([this] { return finished > 0; }, 10000));
        EXPECT_EQ(finished, 1);
    }
    // A folder of that name does not count, which the case that blocks the answer file relies on.
    [[nodiscard]] bool answerKept() const { return QFileInfo(dir.file(QStringLiteral("rwebupdate.ini"))).isFile(); }
    [[nodiscard]] QByteArray catalogueNow() const { return dir.read(QStringLiteral("kantovar.def")); }

    TempDir dir;
    QByteArray catalogue = crLf({"[Alfa]", "Type=Old"});
    FakeHttpClient http;
    FakeUpdatePage page;
    int finished = 0;
    // Declared last so that it is destroyed first, while the client, the page and the counter it
    // works with still exist. Held by pointer so that a test can end the update early with
    // reset().
    std::unique_ptr<CatalogueUpdate> update =
        std::make_unique<CatalogueUpdate>(http, "zelvio.test:8080", dir.path(), page, [this] { ++finished; });
};

// Each update starts on a clean page: the totals and the log of an earlier one are gone.
const QStringList kCleared{QString()};

TEST(CatalogueUpdate, AsksTheServiceAndShowsEachStepOfTheMerge)
{
    Update update;
    // An answer file left by an earlier run must neither stop the update nor get mixed into it.
    update.dir.write(QStringLiteral("rwebupdate.ini"), "left over from a broken update");
    // The name goes into the answer as Windows-1250 bytes. The page has to show it as readable
    // text, while the catalogue keeps the bytes, which is why the lookup at the end uses cas.
    const QByteArray cas = toCp1250(QStringLiteral("Rádio Čas")).value();
    update.http.nextBody = "<HTML><BODY>\n" + alfaDelivered() + "[" + cas + "]\nType=Pop\n</BODY></HTML>";

    update.run();

    // An ASSERT, because the lines below index the first request.
    ASSERT_EQ(update.http.requests.size(), 1);
    EXPECT_EQ(update.http.requests[0].host, "zelvio.test:8080");
    EXPECT_EQ(update.http.requests[0].target, "/service/zelvio_list_web_update.asp?");
    EXPECT_TRUE(update.http.requests[0].headers.isEmpty());

    const QString alfa = QStringLiteral("Aktualizuji rádio: Alfa");
    const QString radioCas = QStringLiteral("Aktualizuji rádio: Rádio Čas");
    EXPECT_EQ(update.page.statuses,
              (QStringList{kConnecting, kReceiving, alfa, radioCas, QStringLiteral("Aktualizace ukončena OK")}));
    // The update text is shown before it is saved, then the log lists the stations.
    const QString shown =
        QString::fromLatin1(alfaDelivered().replace("\r\n", "\n")) + QStringLiteral("[Rádio Čas]\nType=Pop\n</HTML>");
    // The log is set three times: cleared at the start, filled with the update text, then cleared
    // again for the station lines. The text begins right behind the opening BODY tag, hence the
    // leading line break. The closing BODY tag is dropped, the HTML tag after it stays, and CR LF
    // has become LF.
    EXPECT_EQ(update.page.logsSet, kCleared + (QStringList{QStringLiteral("\n") + shown, QString()}));
    EXPECT_EQ(update.page.log, alfa + QStringLiteral("\n") + radioCas);
    EXPECT_EQ(update.page.totals, QStringLiteral("Počet rádií v aktualizaci: 2"));
    // Alfa was in the starting catalogue, Rádio Čas was not.
    EXPECT_EQ(update.page.details, QStringLiteral("Aktualizováno: 1, Nových: 1"));

    EXPECT_FALSE(update.answerKept());
    const IniDocument catalogue = IniDocument::parse(update.catalogueNow());
    EXPECT_EQ(catalogue.value("Alfa", "Type"), "Pop");
    EXPECT_EQ(catalogue.value(cas, "Type"), "Pop");
}

TEST(CatalogueUpdate, AnAnswerWithoutStationsEndsWithZeroTotals)
{
    Update update;
    update.http.nextBody = "<HTML><BODY>Nic nového</BODY></HTML>";
    update.run();
    EXPECT_EQ(update.page.statuses, (QStringList{kConnecting, kReceiving, QStringLiteral("Aktualizace ukončena OK")}));
    // Zero totals still mean success; after a failure the totals stay empty.
    EXPECT_EQ(update.page.totals, QStringLiteral("Počet rádií v aktualizaci: 0"));
    EXPECT_EQ(update.page.details, QStringLiteral("Aktualizováno: 0, Nových: 0"));
    EXPECT_EQ(update.catalogueNow(), update.catalogue);
    EXPECT_FALSE(update.answerKept());
}

// 100,000 stations fit the size an answer may have, but not the station list: merging the first thousand and saying
// nothing of the rest would mislead, so the answer is refused with its number and nothing is written.
TEST(CatalogueUpdate, MoreStationsThanTheListHoldsAreRefusedWhole)
{
    Update update;
    QByteArray body = "<BODY>";
    for (int i = 0; i < 100000; ++i)
        body += "[S" + QByteArray::number(i) + "]\r\nType=Pop\r\n";
    update.http.nextBody = body + "</BODY>";
    update.run();
    const QString refused = QStringLiteral("Aktualizace odmítnuta: příliš mnoho rádií (100000)");
    // No station is announced between receiving and refusal, so the count is checked before the
    // merge begins.
    EXPECT_EQ(update.page.statuses, (QStringList{kConnecting, kReceiving, refused}));
    EXPECT_EQ(update.page.logsSet, kCleared) << "the log never holds the refused text";
    EXPECT_EQ(update.page.totals, QString());
    EXPECT_EQ(update.catalogueNow(), update.catalogue);
    EXPECT_FALSE(update.answerKept());
}

TEST(CatalogueUpdate, AFailureSaysWhyAndLeavesTheCatalogueAsItWas)
{
    struct Case
    {
        const char* what;
        std::function<void(Update&)> arrange;
        QStringList statuses;
        QString log;
    };
    const QString failed = QStringLiteral("Aktualizace se nezdařila: ");
    // A station is announced before it is stored, so the one that fails is still the last in the
    // statuses and the log. Bodies with a NUL byte are built with a length, because a plain string
    // would end at that byte.
    const Case cases[] = {
        {"no connection",
         [](Update& u) { u.http.nextOutcome = HttpOutcome::Failed; },
         {kConnecting, failed + QStringLiteral("server neodpovídá")},
         {}},
        {"an error status",
         [](Update& u) { u.http.nextOutcome = HttpOutcome::NoAnswer; },
         {kConnecting, failed + QStringLiteral("server odpověděl chybou")},
         {}},
        {"the answer file cannot be written: the log keeps the update text",
         [](Update& u) {
             // A folder in the file's place makes writing the answer fail.
             QDir().mkpath(u.dir.file(QStringLiteral("rwebupdate.ini")));
             u.http.nextBody = "<BODY>[Alfa]\r\nType=Pop\r\n</BODY>";
         },
         {kConnecting, kReceiving, failed + QStringLiteral("nelze zapsat soubor rwebupdate.ini")},
         QStringLiteral("[Alfa]\nType=Pop")},
        {"a station name the catalogue cannot hold",
         [](Update& u) { u.http.nextBody = "<BODY>[Alfa]\nType=Pop\n[x]y]\nType=Pop\n</BODY>"; },
         {kConnecting, kReceiving, QStringLiteral("Aktualizuji rádio: Alfa"), QStringLiteral("Aktualizuji rádio: x]y"),
          failed + QStringLiteral("rádio „x]y“ obsahuje znaky, které katalog neuloží")},
         QStringLiteral("Aktualizuji rádio: Alfa\nAktualizuji rádio: x]y")},
        {"a NUL byte in a value",
         [](Update& u) { u.http.nextBody = QByteArray("<BODY>[Beta]\nType=P\0p\n</BODY>", 28); },
         {kConnecting, kReceiving, QStringLiteral("Aktualizuji rádio: Beta"),
          failed + QStringLiteral("rádio „Beta“ obsahuje znaky, které katalog neuloží")},
         QStringLiteral("Aktualizuji rádio: Beta")},
        {"a NUL byte in a name, shown as a mark",
         [](Update& u) { u.http.nextBody = QByteArray("<BODY>[Ga\0ma]\nType=Pop\n</BODY>", 29); },
         {kConnecting, kReceiving, QStringLiteral("Aktualizuji rádio: Ga\uFFFDma"),
          failed + QStringLiteral("rádio „Ga\uFFFDma“ obsahuje znaky, které katalog neuloží")},
         QStringLiteral("Aktualizuji rádio: Ga\uFFFDma")},
        {"the catalogue cannot be written",
         [](Update& u) {
             // The file has to go first, since no folder can be made under a name that a file
             // holds. The folder gets an entry of its own, so it is not empty and a new file
             // cannot simply take its place.
             QFile::remove(u.dir.file(QStringLiteral("kantovar.def")));
             QDir().mkpath(u.dir.file(QStringLiteral("kantovar.def/x")));
             u.http.nextBody = "<BODY>[Alfa]\nType=Pop\n</BODY>";
         },
         {kConnecting, kReceiving, QStringLiteral("Aktualizuji rádio: Alfa"),
          failed + QStringLiteral("nelze zapsat soubor kantovar.def")},
         QStringLiteral("Aktualizuji rádio: Alfa")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Update update;
        // Comes after Update has written its catalogue and before the request goes out, so a case
        // can still block a file or prepare the answer.
        c.arrange(update);
        update.run();
        // A failed request is not sent again.
        EXPECT_EQ(update.http.requests.size(), 1);
        EXPECT_EQ(update.page.statuses, c.statuses);
        EXPECT_EQ(update.page.log, c.log);
        // Totals belong to a finished merge: they stay empty even where Alfa was merged before a
        // later station failed.
        EXPECT_EQ(update.page.totals, QString());
        EXPECT_EQ(update.page.details, QString());
        // In the last case the name belongs to a folder, so there are no bytes to compare.
        if (QFileInfo(update.dir.file(QStringLiteral("kantovar.def"))).isFile()) {
            EXPECT_EQ(update.catalogueNow(), update.catalogue);
        }
        EXPECT_FALSE(update.answerKept());
    }
}

// A second run on the same page, after a merge that worked, fails: nothing of the first run's log and totals stays.
TEST(CatalogueUpdate, ARunStartsOnACleanPage)
{
    Update first;
    first.http.nextBody = "<BODY>[Alfa]\nType=Pop\n</BODY>";
    first.run();
    ASSERT_EQ(first.page.totals, QStringLiteral("Počet rádií v aktualizaci: 1"));

    FakeHttpClient failing;
    int finished = 0;
    // Shares the folder and the page with the first update, but has its own client and counter, so
    // the result of this run can be told apart.
    CatalogueUpdate second(failing, "zelvio.test:8080", first.dir.path(), first.page, [&finished] { ++finished; });
    second.start();
    failing.answerPending();
    // No wait is needed: a failed request ends the update inside answerPending, without a turn of
    // the event loop.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(first.page.status, QStringLiteral("Aktualizace se nezdařila: server neodpovídá"));
    EXPECT_EQ(first.page.log, QString());
    EXPECT_EQ(first.page.totals, QString());
    EXPECT_EQ(first.page.details, QString());
}

// Closing the dialog or the program while the service is slow, or in the middle of a long merge, ends the update:
// the catalogue stays byte for byte, the kept answer goes, and nothing more comes to the page.
TEST(CatalogueUpdate, ACancelledUpdateLeavesTheCatalogueAsItWas)
{
    QByteArray many = "<BODY>";
    // 50 stations more than one step takes, so the merge is still unfinished after the first step.
    for (int i = 0; i < CatalogueUpdate::kStationsPerStep + 50; ++i)
        many += "[S" + QByteArray::number(i) + "]\nType=Pop\n";
    for (const bool answered : {false, true}) {
        SCOPED_TRACE(answered ? "in the middle of the merge" : "while the service is slow");
        Update update;
        update.http.nextBody = many;
        update.update->start();
        if (answered) {
            update.http.answerPending(); // the first step is merged, in memory only
            EXPECT_TRUE(update.answerKept());
            // The names count from 0, so the last station of the first step carries
            // kStationsPerStep - 1.
            EXPECT_EQ(update.page.status,
                      QStringLiteral("Aktualizuji rádio: S%1").arg(CatalogueUpdate::kStationsPerStep - 1));
        }
        const QStringList statuses = update.page.statuses;
        // Destroying the object is what cancels the update.
        update.update.reset();
        // In the first pass the request is still waiting, and the destroyed update must have
        // withdrawn it.
        EXPECT_EQ(update.http.pendingCount(), 0);
        // Gives a merge step that is still queued the chance to run, which would show as a new
        // status below.
        QCoreApplication::processEvents();
        EXPECT_EQ(update.page.statuses, statuses);
        // A cancelled update does not report an end.
        EXPECT_EQ(update.finished, 0);
        EXPECT_EQ(update.catalogueNow(), update.catalogue);
        EXPECT_FALSE(update.answerKept());
    }
}

} // namespace
