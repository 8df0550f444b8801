/*
 * Holds the state of the add dialog and carries out what its buttons ask for. begin() opens a
 * showing, chooseMode() prepares the fields, and add() checks them and writes to the catalogue.
 * Failures are reported through the message boxes and leave m_added empty, so that it tells the
 * caller whether and where something was written.
 */
#include "catalogue/AddStationLogic.h"

#include "catalogue/Catalogue.h"
#include "common/Cp1250.h"

namespace zelvio {
namespace {

const QString kAddressPrefix = QStringLiteral("http://");

// The catalogue could not be written; what was already there stays as it was.
bool written(MessageBoxes& boxes, const Result<>& written)
{
    if (!written)
        boxes.show(standardErrorMessage(written.error().text));
    return written.ok();
}

} // namespace

const QStringList AddStationLogic::kQualityEntries{QStringLiteral("16"), QStringLiteral("32"),  QStringLiteral("48"),
                                                   QStringLiteral("64"), QStringLiteral("128"), QStringLiteral("256")};

AddStationLogic::AddStationLogic(QString cataloguePath, MessageBoxes& boxes)
    : m_cataloguePath(std::move(cataloguePath))
    , m_boxes(boxes)
{
}

// m_station has to be set before chooseMode(), which takes the name from it. After a showing in
// the new-quality mode, a call without a station falls back to NewStation.
void AddStationLogic::begin(const std::optional<QByteArray>& station)
{
    m_station = station.value_or(QByteArray());
    m_added.reset();
    chooseMode(station ? m_mode : Mode::NewStation);
}

// In both modes the quality is emptied and the address starts over, so neither carries over from
// one mode to the other.
void AddStationLogic::chooseMode(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::NewStation)
        m_fields = AddStationFields(); // the details keep their texts only in the new-quality mode
    else
        m_fields.name = fromCp1250(m_station);
    m_fields.quality.clear();
    m_fields.url = kAddressPrefix;
}

bool AddStationLogic::add()
{
    const auto checked = m_mode == Mode::NewStation ? checkNewStation(m_fields) : checkNewQuality(m_station, m_fields);
    if (!checked) {
        m_boxes.show(warningMessage(checked.error().text));
        return false;
    }
    const AddStationValues& values = *checked;
    if (!(m_mode == Mode::NewStation ? addStation(values) : addQuality(values)))
        return false;
    // Set after the write has succeeded; both ways of failing return earlier.
    m_added = values.name;
    return true;
}

bool AddStationLogic::addStation(const AddStationValues& v)
{
    // One replacement of the file: a failed write leaves no half-added station behind.
    Catalogue catalogue(m_cataloguePath);
    // Count "1" goes with the first address and quality pair. Country has no field in the dialog
    // and is written empty.
    return written(m_boxes,
                   catalogue.writeKeys(v.name,
                                       {{"Type", v.type},
                                        {"Location", v.location},
                                        {"Country", {}},
                                        {"TechInfo", v.tech},
                                        {"Owner", v.owner},
                                        {"Desc", v.desc},
                                        {"Count", "1"},
                                        {Catalogue::urlKey(1), v.scrambledUrl},
                                        {Catalogue::qualityKey(1), v.quality}}));
}

// Appends after the last quality: with a Count of 3, it writes Count 4, URL_4 and Quality_4. A
// missing Count reads as 0 and gives n = 1. All three keys go in one write, so that Count does not
// announce a quality whose keys failed to be written.
bool AddStationLogic::addQuality(const AddStationValues& v)
{
    Catalogue catalogue(m_cataloguePath);
    const qint32 count = catalogue.count(v.name);
    // 998 still leaves room for one more; 999 is refused.
    if (count >= Catalogue::kMaxQualities) {
        m_boxes.show(
            warningMessage(QStringLiteral("Rádio \"%1\" už má nejvyšší možný počet kvalit.").arg(fromCp1250(v.name))));
        return false;
    }
    const qint32 n = count + 1;
    return written(m_boxes,
                   catalogue.writeKeys(v.name,
                                       {{"Count", QByteArray::number(n)},
                                        {Catalogue::urlKey(n), v.scrambledUrl},
                                        {Catalogue::qualityKey(n), v.quality}}));
}

void AddStationLogic::cancel()
{
    m_added.reset();
}

} // namespace zelvio
