// Opening the station selection dialog and selecting a station, against one plain parse of the same catalogue:
// 5,000 stations with 3 qualities each. Goals: opening at most 3x one parse, selecting at most 0.1x one parse.
#include "catalogue/Catalogue.h"
#include "catalogue/StationDialog.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zelvio;

namespace {

constexpr int kStations = 5000;
constexpr int kQualities = 3;

class SilentBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const Message& message) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message.text));
        return MessageAnswer::Ok;
    }
};

class NoBrowser final : public UrlOpener
{
public:
    void open(const QString&) override {}
};

bool writeCatalogue(const QString& path)
{
    Catalogue catalogue(path);
    catalogue.beginBatch();
    const QByteArray desc = *toCp1250(QStringLiteral("Hudební stanice s českými i zahraničními hity, zprávami "
                                                     "každou hodinu, dopravním servisem a víkendovými speciály."));
    bool ok = true;
    for (int i = 0; i < kStations && ok; ++i) {
        const QByteArray name = *toCp1250(QStringLiteral("Rádio Čtyřlístek %1").arg(i, 4, 10, QLatin1Char('0')));
        const auto put = [&](const QByteArray& key, const QByteArray& value) {
            ok = ok && catalogue.write(name, key, value);
        };
        put("Type", *toCp1250(QStringLiteral("Pop a současné hity")));
        put("Location", *toCp1250(QStringLiteral("Třebíč")));
        put("Country", *toCp1250(QStringLiteral("Česko")));
        put("TechInfo", "MP3");
        put("Antenna", "1");
        put("Internet", "1");
        put("Owner", *toCp1250(QStringLiteral("Vysílací společnost s.r.o.")));
        put("Frequency", "99,9 MHz");
        put("WWWUrl", "http://www.radio" + QByteArray::number(i) + ".example");
        put("Desc", desc);
        for (int n = 1; n <= kQualities; ++n) {
            put(Catalogue::qualityKey(n), QByteArray::number(32 << n));
            put(Catalogue::urlKey(n), scrambleText("http://stream.radio" + QByteArray::number(i) + ".example/live"
                                                       + QByteArray::number(32 << n) + ".mp3",
                                                   kScrambleKey));
        }
        ok = ok && catalogue.writeCount(name, kQualities);
    }
    return ok && catalogue.commitBatch();
}

// Median of `runs` timings of `work`, in milliseconds.
double medianMs(int runs, const std::function<void(int)>& work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work(run);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString programDir = dir.path() + QLatin1Char('/');
    const QString path = programDir + QStringLiteral("kantovar.def");
    if (!writeCatalogue(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    const double parse = medianMs(21, [&](int) {
        IniFile ini(path);
        (void)ini.readString("none", "none"); // the first read parses the whole file
    });

    SilentBoxes boxes;
    NoBrowser browser;
    StationDialog select(nullptr, programDir, boxes, browser, [](const std::optional<QByteArray>&) { return false; });
    auto* list = select.findChild<QListWidget*>(QStringLiteral("LBRadios"));
    const auto* nameLabel = select.findChild<QLabel*>(QStringLiteral("RadioNameLabel"));
    if (!list || !nameLabel) {
        std::fprintf(stderr, "the dialog has no station list or name label\n");
        return 1;
    }
    int listed = 0;
    const double open = medianMs(21, [&](int) {
        select.show(); // on showing: catalogue read, list filled and sorted, first station shown
        listed = list->count();
        select.reject();
    });

    select.show();
    const double choose = medianMs(201, [&](int run) { list->setCurrentRow((run * 37 + 1) % listed); });
    const QString shown = nameLabel->text();
    select.reject();

    std::printf("catalogue: %d stations x %d qualities, %lld bytes\n", kStations, kQualities,
                static_cast<long long>(QFileInfo(path).size()));
    std::printf("stations listed: %d (the reader lists section names up to %lld bytes)\n", listed,
                static_cast<long long>(IniFile::kSectionListBuffer));
    std::printf("last station selected: %s\n", qPrintable(shown));
    std::printf("one plain parse:          %8.3f ms (median of 21)\n", parse);
    std::printf("opening the dialog:       %8.3f ms (median of 21)\n", open);
    std::printf("selecting a station:      %8.3f ms (median of 201)\n", choose);
    std::printf("ratio opening / parse:    %8.3f (goal <= 3)\n", open / parse);
    std::printf("ratio selecting / parse:  %8.3f (goal <= 0.1)\n", choose / parse);
    return 0;
}
