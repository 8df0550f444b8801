/*
 * Turns edits of the search fields into directory queries and gathers the answers, page by page,
 * into one list. Text edits pass through waitForPause, choices go straight to searchNow, which
 * empties the list and asks for offset 0; fetchMore asks on from the list's end. A request takes a
 * new generation number, and its answer gets through to answered only while that number is still
 * the latest. Row numbers given to play and addToCatalogue index the gathered list, so they hold
 * only until it is next emptied.
 */
#include "dialogs/DirectorySearchLogic.h"

#include "common/Cp1250.h"

#include <QUrl>

namespace zelvio {
namespace {

// Territories with two-letter codes that name no country: the European Union and outlying Oceania.
const QStringList kNotCountries{QStringLiteral("EU"), QStringLiteral("QO")};

// The station's name for the main window; a character the program's texts cannot hold shows as "?".
QByteArray shownName(const QString& name)
{
    if (const std::optional<QByteArray> bytes = toCp1250(name))
        return *bytes;
    // Reached when the text does not convert as a whole: going character by character loses only
    // those that fail.
    QByteArray shown;
    for (const QChar c : name)
        shown += toCp1250(QString(c)).value_or("?");
    return shown;
}

// The quality as the catalogue holds it: the bit rate, and the codec after a blank.
QString storedQuality(const DirectoryStation& station)
{
    // 128 with "MP3" gives "128 MP3", without a codec "128"; a rate of 0 is kept as "0", unlike in
    // rowOf.
    const QString rate = QString::number(station.bitrate);
    return station.codec.isEmpty() ? rate : rate + QLatin1Char(' ') + station.codec;
}

QString firstLine(const QString& text)
{
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

DirectorySearchLogic::DirectorySearchLogic(DirectorySearch& directory, Clock& clock, MessageBoxes& boxes,
                                           QString cataloguePath, Play play)
    : m_directory(directory)
    , m_clock(clock)
    , m_boxes(boxes)
    , m_cataloguePath(std::move(cataloguePath))
    , m_play(std::move(play))
{
}

DirectorySearchLogic::~DirectorySearchLogic()
{
    // The callback handed to the directory holds this object, so a request under way must end
    // before it goes.
    m_directory.cancel();
}

QString DirectorySearchLogic::defaultCountry(QLocale::Territory territory)
{
    const QString code = QLocale::territoryToCode(territory);
    // Areas larger than a country have three-digit codes such as "419", and an unknown territory
    // has an empty one; the length is tested first so that at(1) never reads past the end.
    const bool country =
        code.size() == 2 && code.at(0).isLetter() && code.at(1).isLetter() && !kNotCountries.contains(code);
    return country ? code : QStringLiteral("CZ");
}

const QStringList& DirectorySearchLogic::codecs()
{
    static const QStringList codecs{QString(), QStringLiteral("MP3"), QStringLiteral("AAC"), QStringLiteral("OGG"),
                                    QStringLiteral("OPUS")};
    return codecs;
}

void DirectorySearchLogic::begin(const QLocale& locale)
{
    m_directory.cancel();
    m_pause.reset();
    // An answer still on its way from the showing before no longer matches and is dropped.
    ++m_generation;
    m_query = DirectoryQuery();
    // Written straight into the query, as setCountry would start a search.
    m_query.countryCode = defaultCountry(locale.territory());
    m_results.clear();
    m_more = false;
    m_searching = false;
    Q_EMIT cleared();
    setStatus({});
}

void DirectorySearchLogic::setName(const QString& name)
{
    m_query.name = name;
    waitForPause();
}

void DirectorySearchLogic::setTag(const QString& tag)
{
    m_query.tag = tag;
    waitForPause();
}

void DirectorySearchLogic::setCountry(const QString& code)
{
    m_query.countryCode = code;
    searchNow();
}

void DirectorySearchLogic::setCodec(const QString& codec)
{
    m_query.codec = codec;
    searchNow();
}

void DirectorySearchLogic::setIncludeBroken(bool include)
{
    m_query.includeBroken = include;
    searchNow();
}

// Each keystroke starts the pause again: the timer of the one before goes with its owner.
void DirectorySearchLogic::waitForPause()
{
    m_pause = std::make_unique<QObject>();
    QObject* pause = m_pause.get();
    // With a pause of 400 ms, keystrokes at 0 and 300 ms lead to one search, at 700 ms.
    m_clock.every(kTypingPause, *pause, [this, pause] {
        if (m_pause.get() != pause)
            return;                       // a pause that ended already, its owner not yet gone
        // Releasing first leaves m_pause empty, so the reset in searchNow cannot delete the owner
        // while its timer's callback still runs.
        m_pause.release()->deleteLater(); // not within its own timer's signal
        searchNow();
    });
}

void DirectorySearchLogic::searchNow()
{
    // Text typed just before is in m_query already; ending its pause keeps the same search from
    // running twice.
    m_pause.reset();
    m_results.clear();
    m_more = false;
    Q_EMIT cleared();
    search(0);
}

void DirectorySearchLogic::fetchMore()
{
    // Without the second test, further scrolling during a request would ask for the same page
    // again.
    if (m_more && !m_searching)
        search(int(m_results.size()));
}

void DirectorySearchLogic::search(int offset)
{
    const quint64 generation = ++m_generation;
    // Set before the request goes out, so an answer given within the call itself would not be
    // overwritten.
    m_searching = true;
    setStatus(QStringLiteral("Hledám…"));
    DirectoryQuery query = m_query;
    query.offset = offset;
    m_directory.search(query, [this, generation](const Result<DirectoryPage>& page) {
        if (generation == m_generation)
            answered(page);
    });
}

void DirectorySearchLogic::answered(const Result<DirectoryPage>& page)
{
    m_searching = false;
    if (!page) {
        // Rows gathered so far stay, but fetchMore asks for nothing until a new search succeeds.
        m_more = false;
        setStatus(firstLine(page.error().text));
        return;
    }
    // With 100 rows held, a page of 50 is announced as appended(100) and fills rows 100 to 149.
    const int first = int(m_results.size());
    m_results.insert(m_results.end(), page->stations.begin(), page->stations.end());
    // An empty page ends the paging whatever it claims, as the next request would repeat the same
    // offset.
    m_more = page->more && !page->stations.empty();
    if (!page->stations.empty())
        Q_EMIT appended(first);
    setStatus(m_results.empty() ? QStringLiteral("Nic nenalezeno") : QString());
}

void DirectorySearchLogic::setStatus(const QString& status)
{
    if (status == m_status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

DirectoryRow DirectorySearchLogic::rowOf(const DirectoryStation& station)
{
    return {station.name, station.countryCode, station.codec,
            station.bitrate > 0 ? QStringLiteral("%1 kbps").arg(station.bitrate) : QString(),
            QString::number(station.clickCount)};
}

void DirectorySearchLogic::play(int row)
{
    if (row < 0 || row >= int(m_results.size()))
        return;
    // Refers into m_results and is read again after m_play, so that callback must not start a new
    // search.
    const DirectoryStation& found = m_results[size_t(row)];
    const QByteArray quality = Catalogue::qualityCaption(shownName(storedQuality(found)));
    // A percent-encoded address holds only ASCII, which the program's texts keep as it is.
    m_play({shownName(found.name), quality, shownName(found.tags), QUrl(found.url).toEncoded()});
    m_directory.countClick(found.uuid);
}

bool DirectorySearchLogic::addToCatalogue(int row, const std::optional<QByteArray>& qualityOf)
{
    if (row < 0 || row >= int(m_results.size()))
        return false;
    const DirectoryStation& found = m_results[size_t(row)];
    Catalogue catalogue(m_cataloguePath);
    // The plan is made against the catalogue just opened, and applyImport runs only when planning
    // succeeded; either failure shows its own box.
    const Result<ImportPlan> plan = planFoundStation(
        catalogue, {found.name, found.tags, found.countryCode, found.homepage, storedQuality(found), found.url},
        qualityOf);
    if (!plan) {
        m_boxes.show(warningMessage(plan.error().text));
        return false;
    }
    if (const Result<> written = applyImport(catalogue, *plan); !written) {
        m_boxes.show(standardErrorMessage(written.error().text));
        return false;
    }
    return true;
}

} // namespace zelvio
