/*
 * Holds the add dialog's fields and mode and writes a new station or a further quality into the
 * catalogue. FormShow and RBNewClick prepare the fields; AddButtonClick checks them for the mode,
 * then shows the failure message or hands the converted values to addStation or addQuality. Both
 * writers work in a batch and succeed only if commitBatch does. The exchange supplies the current
 * station and takes back Added.
 */
#include "catalogue/AddRadioLogic.h"

#include "catalogue/AddRadioChecks.h"
#include "catalogue/Catalogue.h"
#include "common/Cp1250.h"

namespace zelvio {
namespace {

const QString kAddressPrefix = QStringLiteral("http://");

// The catalogue could not be written; what was already there stays as it was.
bool refused(MessageBoxes& boxes, const Catalogue& catalogue)
{
    boxes.show(standardErrorMessage(catalogue.errorText()));
    return false;
}

} // namespace

const QStringList AddRadioLogic::kQualityEntries{QStringLiteral("16"),  QStringLiteral("32"),
                                                 QStringLiteral("48"),  QStringLiteral("64"),
                                                 QStringLiteral("128"), QStringLiteral("256")};

AddRadioLogic::AddRadioLogic(AddRadioExchange& exchange, const MainState& state, MessageBoxes& boxes)
    : m_exchange(exchange)
    , m_state(state)
    , m_boxes(boxes)
{
}

void AddRadioLogic::FormShow()
{
    m_exchange.Added = false;
    // Reopens in the mode used last, with the quality and address reset and, in the new-quality
    // mode, the name taken afresh from the current station.
    RBNewClick(m_mode);
}

void AddRadioLogic::RBNewClick(Mode mode)
{
    m_mode = mode;
    if (mode == Mode::NewStation)
        m_fields = AddRadioFields(); // the details keep their texts only in the new-quality mode
    else
        m_fields.NewRadio = fromCp1250(m_exchange.CurrentStation);
    m_fields.Quality.clear();
    m_fields.Url = kAddressPrefix;
}

bool AddRadioLogic::AddButtonClick()
{
    // The new-quality mode takes the station's bytes from the exchange, not the NewRadio text,
    // which only displays them.
    const auto checked = m_mode == Mode::NewStation
        ? checkNewStation(m_fields)
        : checkNewQuality(m_exchange.CurrentStation, m_fields);
    if (const auto* message = std::get_if<QString>(&checked)) {
        m_boxes.show(warningMessage(*message));
        return false;
    }
    const auto& values = std::get<AddRadioValues>(checked);
    if (!(m_mode == Mode::NewStation ? addStation(values) : addQuality(values)))
        return false;
    m_exchange.Added = true;
    return true;
}

bool AddRadioLogic::addStation(const AddRadioValues& v)
{
    // One replacement of the file: a failed write leaves no half-added station behind.
    Catalogue catalogue(m_state.cataloguePath());
    catalogue.beginBatch();
    // The chain stops at the first failing write, so commitBatch() is reached only when the others
    // succeeded. refused() needs this same catalogue object for its error text. Country is written
    // empty because the dialog has no field for it.
    const bool written = catalogue.write(v.name, "Type", v.type) && catalogue.write(v.name, "Location", v.location)
        && catalogue.write(v.name, "Country", {}) && catalogue.write(v.name, "TechInfo", v.tech)
        && catalogue.write(v.name, "Owner", v.owner) && catalogue.write(v.name, "Desc", v.desc)
        && catalogue.writeCount(v.name, 1) && catalogue.write(v.name, Catalogue::urlKey(1), v.scrambledUrl)
        && catalogue.write(v.name, Catalogue::qualityKey(1), v.quality) && catalogue.commitBatch();
    return written || refused(m_boxes, catalogue);
}

bool AddRadioLogic::addQuality(const AddRadioValues& v)
{
    Catalogue catalogue(m_state.cataloguePath());
    const qint32 count = catalogue.count(v.name);
    if (count >= Catalogue::kMaxQualities) {
        m_boxes.show(warningMessage(
            QStringLiteral("Rádio \"%1\" už má nejvyšší možný počet kvalit.").arg(fromCp1250(v.name))));
        return false;
    }
    // Qualities are numbered from 1: with a count of 2, the new one gets the keys for 3 and the
    // count becomes 3, leaving the first two untouched.
    const qint32 n = count + 1;
    catalogue.beginBatch();
    const bool written = catalogue.writeCount(v.name, n)
        && catalogue.write(v.name, Catalogue::urlKey(n), v.scrambledUrl)
        && catalogue.write(v.name, Catalogue::qualityKey(n), v.quality) && catalogue.commitBatch();
    return written || refused(m_boxes, catalogue);
}

void AddRadioLogic::StornoButtonClick()
{
    m_exchange.Added = false;
}

} // namespace zelvio
