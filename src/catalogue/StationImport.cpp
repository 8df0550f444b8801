/*
 * Adds stations to the catalogue in two steps: a plan is worked out from a playlist or from one
 * found station without writing anything, and applyImport() then writes it as one batch. Both
 * planners turn texts into the catalogue's bytes through storable() and compare addresses in plain
 * form with those already listed. importStations() takes a file through all of this and asks the
 * user between planning and writing. A plan carries the quality counts read while planning, so the
 * catalogue must not change before the plan is applied.
 */
#include "catalogue/StationImport.h"

#include "common/Cp1250.h"
#include "common/Scramble.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace zelvio {
namespace {

// Names beyond these are left out of a message, which would otherwise outgrow the screen.
constexpr qsizetype kNamesShown = 10;

struct NameAndQuality
{
    QString name;
    QString quality;
};

// "<name> (<bit rate> kbps)" or "<name> (<bit rate> kbps <codec>)" as our export writes it; any other name stands
// whole, with an unknown bit rate.
NameAndQuality splitQuality(const QString& title)
{
    // The first group is greedy, so only the last bracket counts as the quality: "Rádio (Brno)
    // (128 kbps AAC)" gives the name "Rádio (Brno)" and the quality "128 AAC", the codec bringing
    // its own blank. What stands before " kbps" need not be a number.
    static const QRegularExpression exported(QStringLiteral("^(.*\\S) \\(([^()]*?) kbps( [^()]+)?\\)$"));
    const QRegularExpressionMatch match = exported.match(title);
    return match.hasMatch() ? NameAndQuality{match.captured(1), match.captured(2) + match.captured(3)}
                            : NameAndQuality{title, QStringLiteral("0")};
}

// A nameless stream is called by where it comes from: host, port and path.
QString nameFromAddress(const QString& address)
{
    const QUrl url(address);
    QString name = url.host();
    // QUrl returns -1 when the address names no port. Host "h", port 8000 and path "/live/" give
    // "h:8000/live"; without the port it is "h/live".
    if (url.port() >= 0)
        name += QLatin1Char(':') + QString::number(url.port());
    QString path = url.path();
    // A path of "/" alone shrinks to nothing, which leaves just the host and port.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return name + path;
}

// Every stream address the catalogue's stations list, plain.
QSet<QByteArray> addressesOf(Catalogue& catalogue)
{
    QSet<QByteArray> addresses;
    for (const QByteArray& station : catalogue.stations()) {
        const qint32 count = std::min(catalogue.count(station), Catalogue::kMaxQualities);
        for (qint32 n = 1; n <= count; ++n)
            addresses.insert(catalogue.address(station, n));
    }
    return addresses;
}

// An entry in the catalogue's bytes, or nothing when the catalogue cannot hold one of its texts.
struct StorableEntry
{
    QByteArray name;
    QByteArray quality;
    QByteArray url;
};

// The address is checked in its scrambled form, because that is what applyImport() writes, while
// the name has to pass the rule for section names and the quality the one for values.
std::optional<StorableEntry> storable(const NameAndQuality& named, const QString& address)
{
    const auto name = toCp1250(named.name);
    const auto quality = toCp1250(named.quality);
    const auto url = toCp1250(address);
    if (!name || !quality || !url || !IniDocument::canHoldSectionName(*name) || !Catalogue::canStore(*quality)
        || !Catalogue::canStore(scrambleText(*url, kScrambleKey)))
        return std::nullopt;
    return StorableEntry{*name, *quality, *url};
}

// Each line brings its own leading line break, so the result can be appended to any message and is
// empty when nothing was skipped. With 13 names that cannot be stored, ten are listed and the last
// line counts the other 3.
QString skippedLines(const ImportPlan& plan)
{
    QString lines;
    const auto line = [&lines](qsizetype count, const QString& why) {
        if (count > 0)
            lines += QStringLiteral("\nPřeskočeno – %1: %2").arg(why).arg(count);
    };
    line(plan.knownAddresses, QStringLiteral("adresa už v seznamu je"));
    line(plan.notAddresses, QStringLiteral("není adresa rádia"));
    line(plan.controlLines, QStringLiteral("řádek s řídicími znaky"));
    line(plan.overflow, QStringLiteral("rádio by mělo víc než %1 kvalit").arg(Catalogue::kMaxQualities));
    line(plan.unstorable.size(), QStringLiteral("název se znaky, které seznam rádií neumí uložit"));
    for (const QString& name : plan.unstorable.mid(0, kNamesShown))
        lines += QStringLiteral("\n    ") + name;
    if (plan.unstorable.size() > kNamesShown)
        lines += QStringLiteral("\n    … a další: %1").arg(plan.unstorable.size() - kNamesShown);
    return lines;
}

} // namespace

// Each entry ends either as a planned quality or under exactly one reason for skipping it, tested
// in this order: a text that cannot be stored, a known address, a full station. The counts of
// control lines and non-addresses come ready from the playlist.
ImportPlan planImport(Catalogue& catalogue, const Playlist& playlist)
{
    ImportPlan plan;
    plan.controlLines = playlist.controlLines;
    plan.notAddresses = playlist.notAddresses;
    QSet<QByteArray> addresses = addressesOf(catalogue);
    QHash<QByteArray, size_t> stationOf; // case-folded name -> index in plan.stations
    for (const PlaylistEntry& entry : playlist.entries) {
        NameAndQuality named = splitQuality(entry.name);
        if (named.name.isEmpty())
            named.name = nameFromAddress(entry.address);
        const std::optional<StorableEntry> bytes = storable(named, entry.address);
        if (!bytes) {
            plan.unstorable.append(named.name);
            continue;
        }
        if (addresses.contains(bytes->url)) {
            ++plan.knownAddresses;
            continue;
        }
        // Entries whose names differ only in case gather under one station, in the spelling that
        // came first.
        const QByteArray folded = caseFoldedCp1250(bytes->name);
        auto found = stationOf.constFind(folded);
        if (found == stationOf.cend()) {
            found = stationOf.insert(folded, plan.stations.size());
            // The clamp keeps the later numbering in range whatever count is stored: a negative
            // one starts from 0, and one above the limit leaves no room for more.
            plan.stations.push_back({bytes->name,
                                     {},
                                     std::clamp(catalogue.count(bytes->name), 0, Catalogue::kMaxQualities),
                                     catalogue.exists(bytes->name),
                                     {}});
        }
        // This reference is good for the current round only, since a later push_back() may move
        // the stations; that is why the hash holds indices.
        ImportedStation& station = plan.stations[*found];
        // Stored and newly planned qualities share one limit: a station with 3 stored ones can
        // take kMaxQualities - 3 more.
        if (station.qualitiesBefore + qsizetype(station.qualities.size()) >= Catalogue::kMaxQualities) {
            ++plan.overflow;
            continue;
        }
        // Recorded only once the entry is accepted, so an address turned away by a full station
        // can still come in under another name later in the playlist.
        addresses.insert(bytes->url);
        station.qualities.push_back({bytes->quality, bytes->url});
        ++plan.qualities;
    }
    // A station all of whose entries were passed over brings nothing.
    std::erase_if(plan.stations, [](const ImportedStation& station) { return station.qualities.empty(); });
    return plan;
}

Result<> applyImport(Catalogue& catalogue, const ImportPlan& plan)
{
    catalogue.beginBatch();
    for (const ImportedStation& station : plan.stations) {
        IniDocument::KeyValues keys;
        // A station already in the catalogue gets only new quality keys and a new count; its
        // marker and its details are not written over.
        if (!station.known) {
            keys.append({"Sel", Catalogue::selectionMarker(station.name)});
            keys.append(station.details);
        }
        // New qualities are numbered on from the stored ones: with 2 before and 3 new, n takes the
        // values 3, 4 and 5, and "Count" becomes 5.
        qint32 n = station.qualitiesBefore;
        for (const ImportedStation::Quality& quality : station.qualities) {
            ++n;
            keys.append({Catalogue::qualityKey(n), quality.quality});
            // Addresses stay plain throughout the plan, where they are compared, and are scrambled
            // only here on their way into the catalogue.
            keys.append({Catalogue::urlKey(n), scrambleText(quality.url, kScrambleKey)});
        }
        keys.append({"Count", QByteArray::number(n)});
        if (Result<> written = catalogue.writeKeys(station.name, keys); !written) {
            catalogue.dropBatch();
            return written;
        }
    }
    return catalogue.commitBatch();
}

// Stops at the first check that fails, so the user is given one reason at a time: the six texts,
// then the name and address as storable() sees them, then an address already listed, then a
// station without room.
Result<ImportPlan> planFoundStation(Catalogue& catalogue, const FoundStation& found,
                                    const std::optional<QByteArray>& qualityOf)
{
    const std::pair<QString, QString> texts[] = {
        {found.name, QStringLiteral("název")},      {found.url, QStringLiteral("adresa")},
        {found.quality, QStringLiteral("kvalita")}, {found.type, QStringLiteral("žánr")},
        {found.country, QStringLiteral("země")},    {found.webAddress, QStringLiteral("webová stránka")}};
    // Passing this loop is also what allows the plan below to dereference toCp1250() unchecked for
    // the type, country and web address.
    for (const auto& [text, field] : texts) {
        const std::optional<QByteArray> bytes = toCp1250(text);
        if (!bytes || !Catalogue::canStore(*bytes))
            return Failure{
                QStringLiteral("Rádio nelze přidat: %1 obsahuje znaky, které seznam rádií neumí uložit.").arg(field)};
    }
    const std::optional<StorableEntry> bytes = storable({found.name, found.quality}, found.url);
    if (!bytes)
        return Failure{QStringLiteral("Rádio \"%1\" nelze přidat: seznam rádií neumí uložit jeho název nebo adresu.")
                           .arg(found.name)};
    if (addressesOf(catalogue).contains(bytes->url))
        return Failure{QStringLiteral("Adresa %1 už v seznamu rádií je.").arg(found.url)};

    // A station of that name, in any case, takes the found one as a further quality.
    const QByteArray name = qualityOf.value_or(bytes->name);
    const bool known = catalogue.exists(name);
    // The count is read only for a station that exists; a new one starts from 0 and its first
    // quality gets number 1.
    const qint32 before = known ? std::clamp(catalogue.count(name), 0, Catalogue::kMaxQualities) : 0;
    if (before >= Catalogue::kMaxQualities)
        return Failure{QStringLiteral("Rádio \"%1\" už má nejvyšší možný počet kvalit.").arg(fromCp1250(name))};

    ImportPlan plan;
    // The details are filled in for a known station too, but applyImport() then leaves them out.
    plan.stations.push_back({name,
                             {{"Type", *toCp1250(found.type)},
                              {"Country", *toCp1250(found.country)},
                              {"WWWUrl", *toCp1250(found.webAddress)}},
                             before,
                             known,
                             {{bytes->quality, bytes->url}}});
    plan.qualities = 1;
    return plan;
}

// The catalogue is opened only after the playlist could be read. Answering anything but Yes
// returns false without a further message, as nothing has been written by then.
bool importStations(const QString& path, const QString& cataloguePath, MessageBoxes& boxes)
{
    const QString fileName = QFileInfo(path).fileName();
    const Result<Playlist> playlist = readPlaylist(path);
    if (!playlist) {
        boxes.show(errorMessage(
            QStringLiteral("Rádia ze souboru %1 nelze importovat.\n%2").arg(fileName, playlist.error().text)));
        return false;
    }
    Catalogue catalogue(cataloguePath);
    const ImportPlan plan = planImport(catalogue, *playlist);
    if (plan.stations.empty()) {
        boxes.show(
            infoMessage(QStringLiteral("Soubor %1 nepřináší žádné nové rádio.").arg(fileName) + skippedLines(plan)));
        return false;
    }
    const QString text = QStringLiteral("Přidat rádia ze souboru %1?\nRádií: %2, adres: %3")
                             .arg(fileName)
                             .arg(plan.stations.size())
                             .arg(plan.qualities)
        + skippedLines(plan);
    // Adding only adds: the stations and addresses already listed stay as they are, so Yes may be the default.
    if (boxes.show(question(QStringLiteral("Importovat rádia"), text, MessageIcon::Information, MessageAnswer::Yes))
        != MessageAnswer::Yes)
        return false;
    if (const Result<> written = applyImport(catalogue, plan); !written) {
        boxes.show(standardErrorMessage(written.error().text));
        return false;
    }
    return true;
}

} // namespace zelvio
