// The merge of 2,000 delivered stations (3 qualities each) into a catalogue of 2,000 stations, against one plain
// parse and write of the resulting catalogue, in the same run. Goal: at most 3x. The whole update, which also keeps
// the update text as rwebupdate.ini and prepares it for the log, is timed beside it.
#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "common/Scramble.h"
#include "services/CatalogueMerge.h"
#include "services/CatalogueUpdate.h"
#include "settings/AtomicFile.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using namespace zelvio;

namespace {

constexpr int kStations = 2000;
constexpr int kQualities = 3;
constexpr int kFirstDelivered = 200; // the update delivers stations 200 to 2199: 1,800 known, 200 new
constexpr int kRuns = 11;

// Short names, so that all 2,000 fit the reader's list of section names; the update writes them in lower case.
QByteArray stationName(int i, bool lowerCase)
{
    return *toCp1250((lowerCase ? QStringLiteral("č%1") : QStringLiteral("Č%1")).arg(i, 4, 10, QLatin1Char('0')));
}

// One station's section; `edition` makes the update's values differ from the catalogue's.
QByteArray section(const QByteArray& name, int i, const QByteArray& edition)
{
    const auto line = [](const QByteArray& key, const QByteArray& value) { return key + '=' + value + "\r\n"; };
    QByteArray text = '[' + name + "]\r\n";
    text += line("Type", *toCp1250(QStringLiteral("Pop a současné hity")));
    text += line("Location", *toCp1250(QStringLiteral("Třebíč")));
    text += line("Country", *toCp1250(QStringLiteral("Česko")));
    text += line("TechInfo", "MP3 " + edition);
    text += line("Antenna", "1");
    text += line("Internet", "1");
    text += line("Owner", *toCp1250(QStringLiteral("Vysílací společnost s.r.o.")));
    text += line("Frequency", "99,9 MHz");
    text += line("WWWUrl", "http://www.radio" + QByteArray::number(i) + ".example");
    text += line("Desc",
                 *toCp1250(QStringLiteral("Hudební stanice s českými i zahraničními hity, zprávami každou "
                                          "hodinu, dopravním servisem a víkendovými speciály, "))
                     + edition);
    for (int n = 1; n <= kQualities; ++n) {
        text += line("Quality_" + QByteArray::number(n), QByteArray::number(32 << n));
        text += line("URL_" + QByteArray::number(n),
                     scrambleText("http://stream.radio" + QByteArray::number(i) + ".example/" + edition
                                      + QByteArray::number(32 << n) + ".mp3",
                                  kScrambleKey));
    }
    text += line("Count", QByteArray::number(kQualities));
    return text;
}

// The service's answer: the update text within a small page, given at the next turn of the event loop.
class ServiceAnswer final : public HttpClient
{
public:
    explicit ServiceAnswer(QByteArray body)
        : m_body(std::move(body))
    {
    }
    std::unique_ptr<Pending> get(const HttpRequest&, Done done) override
    {
        QTimer::singleShot(0, [done = std::move(done), body = m_body] {
            done(HttpOutcome::Answered, body, HttpDetail{HttpFailure::None, 200});
        });
        return std::make_unique<Pending>();
    }

private:
    QByteArray m_body;
};

class NoPage final : public UpdatePageView
{
public:
    void setStatus(const QString& text) override { last = text; }
    void setTotals(const QString& text) override { totals = text; }
    void setDetails(const QString& text) override { details = text; }
    void setLog(const QString&) override {}
    void addLogLine(const QString&) override {}

    QString last, totals, details;
};

// The median time in milliseconds of each piece of work over kRuns rounds. Each round runs every piece once, after
// its `prepare` (not timed), so that a machine busy with something else slows them all alike.
struct Work
{
    std::function<void()> prepare;
    std::function<void()> run;
};

std::vector<double> medianMs(const std::vector<Work>& works)
{
    std::vector<std::vector<double>> times(works.size());
    for (int round = 0; round < kRuns; ++round) {
        for (std::size_t i = 0; i < works.size(); ++i) {
            works[i].prepare();
            QElapsedTimer timer;
            timer.start();
            works[i].run();
            times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::vector<double> medians;
    for (std::vector<double>& t : times) {
        std::sort(t.begin(), t.end());
        medians.push_back(t[t.size() / 2]);
    }
    return medians;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString programDir = dir.path() + QLatin1Char('/');
    const QString path = cataloguePath(programDir);

    QByteArray catalogue;
    for (int i = 0; i < kStations; ++i)
        catalogue += section(stationName(i, false), i, "old");
    QByteArray update;
    for (int i = kFirstDelivered; i < kFirstDelivered + kStations; ++i)
        update += section(stationName(i, true), i, "new");
    const QByteArray body = "<HTML><BODY>\r\n" + update + "</BODY></HTML>\r\n";
    const auto restore = [&] {
        if (!replaceFileAtomically(path, catalogue))
            qFatal("cannot write %s", qPrintable(path));
    };

    ServiceAnswer service(body);
    NoPage page;
    std::optional<MergeCounts> counts;
    const std::vector<double> ms = medianMs({
        {restore,
         [&] {
             QEventLoop loop;
             CatalogueUpdate update(service, "zelvio.invalid", programDir, page, [&loop] { loop.quit(); });
             update.start();
             loop.exec();
         }},
        {restore,
         [&] {
             IniFile file(path);
             const auto merged = mergeUpdate(IniDocument::parse(update), file, [](const QByteArray&) {});
             counts = merged ? std::optional(*merged) : std::nullopt;
         }},
        // One plain parse and write of the resulting catalogue, which the merge before it has left.
        {[] {},
         [&] {
             QFile file(path);
             if (!file.open(QIODevice::ReadOnly)
                 || !replaceFileAtomically(path, IniDocument::parse(file.readAll()).serialize()))
                 qFatal("cannot read and write %s", qPrintable(path));
         }},
    });
    if (page.last != QStringLiteral("Aktualizace ukončena OK")) {
        std::fprintf(stderr, "the update did not finish: %s\n", qPrintable(page.last));
        return 1;
    }
    if (!counts || counts->total != kStations) {
        std::fprintf(stderr, "the merge handled %d stations, not %d\n", counts ? counts->total : -1, kStations);
        return 1;
    }
    const double whole = ms[0], merge = ms[1], plain = ms[2];

    std::printf("catalogue: %d stations x %d qualities, %lld bytes\n", kStations, kQualities,
                static_cast<long long>(catalogue.size()));
    std::printf("update: %d stations (%d known, %d new), %lld bytes\n", counts->total, counts->updated, counts->added,
                static_cast<long long>(body.size()));
    std::printf("resulting catalogue: %lld bytes\n", static_cast<long long>(QFileInfo(path).size()));
    std::printf("whole update (answer file, merge, one write): %8.3f ms (median of %d)\n", whole, kRuns);
    std::printf("merge alone (parse answer, merge, one write): %8.3f ms (median of %d)\n", merge, kRuns);
    std::printf("one plain parse and write of the result:      %8.3f ms (median of %d)\n", plain, kRuns);
    std::printf("ratio whole update / plain:                   %8.3f\n", whole / plain);
    std::printf("ratio merge / plain:                          %8.3f (goal <= 3)\n", merge / plain);
    return 0;
}
