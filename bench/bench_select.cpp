// Opening the station selection dialog and selecting a station, against one plain parse of the same catalogue:
// 5,000 stations with 3 qualities each (or as many as the first argument says). Goals: opening at most 3x one parse,
// selecting at most 0.1x one parse, and opening costs no more memory with 50,000 stations than with 5,000: the dialog
// lists only what its list holds.
#include "catalogue/Catalogue.h"
#include "catalogue/StationSelectionDialog.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"
#include "settings/IniFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

using namespace zelvio;

namespace {

constexpr int kQualities = 3;

class SilentBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const Message& message) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(message.text));
        return MessageAnswer::Ok;
    }
    void notify(const Message& message) override { (void)show(message); }
};

class NoBrowser final : public UrlOpener
{
public:
    void open(const QString&) override {}
};

bool writeCatalogue(const QString& path, int stations)
{
    Catalogue catalogue(path);
    catalogue.beginBatch();
    const QByteArray desc = *toCp1250(QStringLiteral("Hudební stanice s českými i zahraničními hity, zprávami "
                                                     "každou hodinu, dopravním servisem a víkendovými speciály."));
    bool ok = true;
    for (int i = 0; i < stations && ok; ++i) {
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
            put(Catalogue::urlKey(n),
                scrambleText("http://stream.radio" + QByteArray::number(i) + ".example/live"
                                 + QByteArray::number(32 << n) + ".mp3",
                             kScrambleKey));
        }
        ok = ok && catalogue.writeCount(name, kQualities);
    }
    return ok && catalogue.commitBatch();
}

// The resident memory now and at its peak since the peak was last reset, in KiB.
std::pair<long, long> residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long now = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                now = line.mid(6).trimmed().split(' ').value(0).toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return {now, peak};
}

// Gives the memory the catalogue writer let go back to the system, then starts the peak afresh: what opening costs
// then shows as growth, not as the reuse of freed memory.
void resetPeakResident()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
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
    const int stations = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5000;
    QTemporaryDir dir;
    const QString programDir = dir.path() + QLatin1Char('/');
    const QString path = programDir + QStringLiteral("kantovar.def");
    if (!writeCatalogue(path, stations)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }

    const double parse = medianMs(21, [&](int) {
        IniFile ini(path);
        (void)ini.readString("none", "none"); // the first read parses the whole file
    });

    SilentBoxes boxes;
    NoBrowser browser;
    StationSelectionDialog select(
        nullptr, programDir, boxes, browser,
        [](const std::optional<QByteArray>&) -> std::optional<QByteArray> { return std::nullopt; });
    auto* list = select.findChild<QListWidget*>(QStringLiteral("LBRadios"));
    const auto* nameLabel = select.findChild<QLabel*>(QStringLiteral("RadioNameLabel"));
    if (!list || !nameLabel) {
        std::fprintf(stderr, "the dialog has no station list or name label\n");
        return 1;
    }
    int listed = 0;
    resetPeakResident();
    const long residentBefore = residentKiB().first;
    QElapsedTimer firstOpen;
    firstOpen.start();
    select.show();
    const double firstOpenMs = double(firstOpen.nsecsElapsed()) / 1e6;
    const auto [residentOpen, peakOpen] = residentKiB();
    const long peakOpening = std::max(peakOpen, residentOpen);
    select.reject();
    const double open = medianMs(21, [&](int) {
        select.show(); // on showing: catalogue read, list filled and sorted, first station shown
        listed = list->count();
        select.reject();
    });

    select.show();
    const double choose = medianMs(201, [&](int run) { list->setCurrentRow((run * 37 + 1) % listed); });
    const QString shown = nameLabel->text();
    select.reject();

    std::printf("catalogue: %d stations x %d qualities, %lld bytes\n", stations, kQualities,
                static_cast<long long>(QFileInfo(path).size()));
    std::printf("stations listed: %d (the reader lists section names up to %lld bytes)\n", listed,
                static_cast<long long>(IniFile::kSectionListBuffer));
    std::printf("last station selected: %s\n", qPrintable(shown));
    std::printf("first opening:            %8.3f ms, resident %ld KiB before, peak %ld KiB while opening (+%ld KiB)\n",
                firstOpenMs, residentBefore, peakOpening, peakOpening - residentBefore);
    std::printf("one plain parse:          %8.3f ms (median of 21)\n", parse);
    std::printf("opening the dialog:       %8.3f ms (median of 21)\n", open);
    std::printf("selecting a station:      %8.3f ms (median of 201)\n", choose);
    std::printf("ratio opening / parse:    %8.3f (goal <= 3)\n", open / parse);
    std::printf("ratio selecting / parse:  %8.3f (goal <= 0.1)\n", choose / parse);
    return 0;
}
