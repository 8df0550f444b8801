/*
 * Runs a whole catalogue update against a fake HTTP client and a fake page, then compares what the
 * service was asked, what the page was told and which files are left in the program folder. A test
 * sets the client's next body or outcome first, calls run() once for that Update and reads the
 * results afterwards. The expected steps are to connect, receive, show the text, save it as the
 * answer file, merge it into the catalogue and remove the answer file; a failure shows by where
 * this sequence breaks off.
 */
#include "update/CatalogueUpdate.h"

#include "UpdateFixtures.h"
#include "common/Cp1250.h"
#include "support/FakeHttpClient.h"
#include "support/FakeUpdatePage.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace zelvio;
using namespace zelvio::testing;

namespace {

const QString kConnecting = QStringLiteral("Připojuji se k serveru zelvio.test:8080");
const QString kReceiving = QStringLiteral("Přijímám data ze serveru");

// One update against a fake service, in a temporary program folder that holds a small catalogue.
struct Update
{
    // The body runs after all members are initialised, so `catalogue` can be used here although it
    // is declared further down.
    Update() { dir.write(QStringLiteral("kantovar.def"), catalogue); }

    void run() { CatalogueUpdate(http, "zelvio.test:8080", dir.path()).run(page); }
    [[nodiscard]] bool answerKept() const { return QFile::exists(dir.file(QStringLiteral("rwebupdate.ini"))); }
    [[nodiscard]] QByteArray catalogueNow() const { return dir.read(QStringLiteral("kantovar.def")); }

    TempDir dir;
    const QByteArray catalogue = crLf({"[Alfa]", "Type=Old"});
    FakeHttpClient http;
    FakeUpdatePage page;
};

TEST(CatalogueUpdate, AsksTheServiceAndShowsEachStepOfTheMerge)
{
    Update update;
    // A file left from an earlier run must not get in the way: the run replaces it, and it is gone
    // at the end.
    update.dir.write(QStringLiteral("rwebupdate.ini"), "left over from a broken update");
    // The service and the catalogue hold names as Windows-1250 bytes, while the page gets Unicode.
    // The name has to be encoded here for the body and again serves as the key when the catalogue
    // is read back.
    const QByteArray cas = toCp1250(QStringLiteral("Rádio Čas")).value();
    // Alfa is already in the catalogue and the second station is not, which gives the totals 2, 1
    // updated and 1 new below.
    update.http.nextBody = "<HTML><BODY>\n" + alfaDelivered() + "[" + cas + "]\nType=Pop\n</BODY></HTML>";

    update.run();

    ASSERT_EQ(update.http.requests.size(), 1);
    EXPECT_EQ(update.http.requests[0].host, "zelvio.test:8080");
    EXPECT_EQ(update.http.requests[0].target, "/service/zelvio_list_web_update.asp?");
    EXPECT_TRUE(update.http.requests[0].headers.isEmpty());

    const QString alfa = QStringLiteral("Aktualizuji rádio: Alfa");
    const QString radioCas = QStringLiteral("Aktualizuji rádio: Rádio Čas");
    EXPECT_EQ(update.page.statuses,
              (QStringList{kConnecting, kReceiving, alfa, radioCas, QStringLiteral("Aktualizace ukončena OK")}));
    // The update text is shown before it is saved, then the log lists the stations.
    const QString shown = QString::fromLatin1(alfaDelivered().replace("\r\n", "\n"))
        + QStringLiteral("[Rádio Čas]\nType=Pop\n</HTML>");
    // The text up to and including <BODY> is cut and </BODY> taken out, but the </HTML> after it
    // stays. The second, empty entry is the clearing of the log before the stations are listed.
    EXPECT_EQ(update.page.logsSet, (QStringList{QStringLiteral("\n") + shown, QString()}));
    EXPECT_EQ(update.page.log, alfa + QStringLiteral("\n") + radioCas);
    EXPECT_EQ(update.page.totals, QStringLiteral("Počet rádií v aktualizaci: 2"));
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
    EXPECT_EQ(update.page.totals, QStringLiteral("Počet rádií v aktualizaci: 0"));
    EXPECT_EQ(update.page.details, QStringLiteral("Aktualizováno: 0, Nových: 0"));
    // Compared byte by byte, so even a rewrite with the same stations in another layout would
    // show.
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
    EXPECT_EQ(update.page.statuses, (QStringList{kConnecting, kReceiving, refused}));
    EXPECT_TRUE(update.page.logsSet.isEmpty()) << "the log never holds the refused text";
    EXPECT_EQ(update.page.totals, "-");
    EXPECT_EQ(update.catalogueNow(), update.catalogue);
    EXPECT_FALSE(update.answerKept());
}

TEST(CatalogueUpdate, AFailureEndsItSilentlyWhereItStopped)
{
    struct Case
    {
        const char* what;
        std::function<void(Update&)> arrange;
        QStringList statuses;
        QString log;
        // Whether something named rwebupdate.ini exists after the run.
        bool answerKept;
    };
    // The second header has a bracket inside the name: it is read as "x]y" and announced on the
    // page, and only writing it fails.
    const QByteArray badStation = "<BODY>[Alfa]\nType=Pop\n[x]y]\nType=Pop\n</BODY>";
    const Case cases[] = {
        {"no connection",
         [](Update& u) { u.http.nextOutcome = HttpOutcome::Failed; },
         {kConnecting},
         {},
         false},
        {"an error status",
         [](Update& u) { u.http.nextOutcome = HttpOutcome::NoAnswer; },
         {kConnecting},
         {},
         false},
        {"the answer file cannot be written: the log keeps the update text",
         [](Update& u) {
             // A folder under the answer file's name makes opening that file for writing fail.
             // QFile::exists() is true for a folder too, hence the `true` expected for answerKept.
             QDir().mkpath(u.dir.file(QStringLiteral("rwebupdate.ini")));
             u.http.nextBody = "<BODY>[Alfa]\r\nType=Pop\r\n</BODY>";
         },
         {kConnecting, kReceiving},
         QStringLiteral("[Alfa]\nType=Pop\n"),
         true},
        {"a station that cannot be written: the answer file stays",
         [&](Update& u) { u.http.nextBody = badStation; },
         {kConnecting, kReceiving, QStringLiteral("Aktualizuji rádio: Alfa"), QStringLiteral("Aktualizuji rádio: x]y")},
         QStringLiteral("Aktualizuji rádio: Alfa\nAktualizuji rádio: x]y"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Update update;
        c.arrange(update);
        update.run();
        EXPECT_EQ(update.http.requests.size(), 1);
        EXPECT_EQ(update.page.statuses, c.statuses);
        EXPECT_EQ(update.page.log, c.log);
        EXPECT_EQ(update.page.totals, QStringLiteral("-"));
        EXPECT_EQ(update.page.details, QStringLiteral("-"));
        // This holds for the bad station too: Alfa came before it and was announced, yet its new
        // type is not in the catalogue. Either the whole merge is written or nothing.
        EXPECT_EQ(update.catalogueNow(), update.catalogue);
        EXPECT_EQ(update.answerKept(), c.answerKept);
    }
    // What stays behind is the update text, every line ended by CR LF.
    Update update;
    update.http.nextBody = badStation;
    update.run();
    // The body had bare LF line ends, so the CR LF here comes from the saving.
    EXPECT_EQ(update.dir.read(QStringLiteral("rwebupdate.ini")), crLf({"[Alfa]", "Type=Pop", "[x]y]", "Type=Pop"}));
}

} // namespace
