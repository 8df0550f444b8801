/*
 * Runs one catalogue update as a chain of event-loop steps. start() sends the request, receive()
 * checks the answer, saves it and opens the merge, and mergeSome() merges a batch, arming a timer
 * for the next until it can commit. Whether it merged or failed, the update ends in finish(),
 * which drops the merge, deletes the saved answer, shows the outcome and calls the owner back.
 * Destruction does the same clean-up without that call.
 */
#include "services/CatalogueUpdate.h"

#include "common/ProgramFiles.h"
#include "services/UpdateText.h"
#include "settings/AtomicFile.h"

#include <QFile>

#include <limits>

namespace zelvio {
namespace {

QString failure(const QString& reason)
{
    return QStringLiteral("Aktualizace se nezdařila: ") + reason;
}

// `station`: the name as shown of the station the merge stopped at.
QString failureText(MergeFailure failed, const QString& station)
{
    switch (failed) {
    case MergeFailure::Unstorable:
        return failure(QStringLiteral("rádio „%1“ obsahuje znaky, které katalog neuloží").arg(station));
    case MergeFailure::TooLarge:
        // 16 * 1024 * 1024 bytes divided by 1024 * 1024 gives 16, so the line names 20000 stations
        // or 16 MiB.
        return QStringLiteral("Aktualizace odmítnuta: katalog by přesáhl %1 rádií nebo %2 MiB")
            .arg(kMaxCatalogueStations)
            .arg(kMaxCatalogueBytes / (1024 * 1024));
    case MergeFailure::Unwritable: break;
    }
    return failure(QStringLiteral("nelze zapsat soubor kantovar.def"));
}

} // namespace

CatalogueUpdate::CatalogueUpdate(HttpClient& http, QByteArray serviceHost, QString programDir, UpdatePageView& page,
                                 std::function<void()> finished)
    : m_http(http)
    , m_serviceHost(std::move(serviceHost))
    , m_programDir(std::move(programDir))
    , m_page(page)
    , m_finished(std::move(finished))
{
    // A single shot of zero length fires once, on a later turn of the event loop; mergeSome() arms
    // it again for each further batch.
    m_nextStep.setSingleShot(true);
    m_nextStep.setInterval(0);
    m_nextStep.callOnTimeout([this] { mergeSome(); });
}

CatalogueUpdate::~CatalogueUpdate()
{
    m_merge.reset(); // what it has not stored is dropped
    removeSavedAnswer();
}

void CatalogueUpdate::start()
{
    m_page.setLog({});
    m_page.setTotals({});
    m_page.setDetails({});
    m_page.setStatus(QStringLiteral("Připojuji se k serveru ") + QString::fromLatin1(m_serviceHost));
    // The service takes no parameters and no header lines of ours.
    const HttpRequest request{m_serviceHost, "/service/zelvio_list_web_update.asp?", {}};
    m_request = m_http.get(request, [this](HttpOutcome outcome, const QByteArray& body, const HttpDetail&) {
        m_request.reset();
        receive(outcome, body);
    });
}

void CatalogueUpdate::receive(HttpOutcome outcome, const QByteArray& body)
{
    if (outcome == HttpOutcome::Failed)
        return finish(failure(QStringLiteral("server neodpovídá")));
    if (outcome == HttpOutcome::NoAnswer)
        return finish(failure(QStringLiteral("server odpověděl chybou")));
    m_page.setStatus(QStringLiteral("Přijímám data ze serveru"));
    const QByteArray text = updateText(body);
    // The bytes parsed are the bytes written to disk, while the log gets the text as it was before
    // crLfLines().
    const QByteArray saved = crLfLines(text);
    m_answer = IniDocument::parse(saved);
    // The station list takes only so many names: the stations past it would be left out of the merge without a word
    // and could never be listed, so such an answer is refused whole and nothing is written.
    const qsizetype delivered = m_answer.sectionNames(std::numeric_limits<qsizetype>::max()).size();
    // If 500 names are delivered and 480 fit the list buffer, the answer is refused with 500 in
    // the message; equal counts mean no name was cut off.
    if (delivered > m_answer.sectionNames(IniFile::kSectionListBuffer).size())
        return finish(QStringLiteral("Aktualizace odmítnuta: příliš mnoho rádií (%1)").arg(delivered));
    m_page.setLog(shownText(text));
    if (!replaceFileAtomically(updatePath(m_programDir), saved))
        return finish(failure(QStringLiteral("nelze zapsat soubor rwebupdate.ini"))); // the log keeps the text
    // Set only after the write succeeded, so that removeSavedAnswer() leaves alone a file this
    // update did not write.
    m_answerSaved = true;
    m_page.setLog({});
    m_catalogue.emplace(cataloguePath(m_programDir));
    // The merge keeps references to both, so neither may be replaced while it lives.
    m_merge.emplace(m_answer, *m_catalogue);
    mergeSome();
}

// With 450 stations the batches are 200, 200 and 50, and the last one goes straight on to
// commit().
void CatalogueUpdate::mergeSome()
{
    for (int i = 0; i < kStationsPerStep && !m_merge->atEnd(); ++i) {
        // Read before mergeNext(), which moves on to the next station; the failure text still
        // needs this name.
        const QString name = shownLine(m_merge->nextStation());
        const QString step = QStringLiteral("Aktualizuji rádio: ") + name;
        m_page.addLogLine(step);
        m_page.setStatus(step);
        if (const Result<void, MergeFailure> merged = m_merge->mergeNext(); !merged)
            return finish(failureText(merged.error(), name));
    }
    if (!m_merge->atEnd())
        return m_nextStep.start();
    if (const Result<void, MergeFailure> committed = m_merge->commit(); !committed)
        return finish(failureText(committed.error(), {}));
    // A reference into the merge, so it has to be read before finish() destroys it.
    const MergeCounts& counts = m_merge->counts();
    m_page.setTotals(QStringLiteral("Počet rádií v aktualizaci: %1").arg(counts.total));
    m_page.setDetails(QStringLiteral("Aktualizováno: %1, Nových: %2").arg(counts.updated).arg(counts.added));
    finish(QStringLiteral("Aktualizace ukončena OK"));
}

void CatalogueUpdate::finish(const QString& status)
{
    m_merge.reset();
    removeSavedAnswer();
    m_page.setStatus(status);
    // Called last, when the page already shows the outcome and the saved file has been dealt with.
    m_finished();
}

void CatalogueUpdate::removeSavedAnswer()
{
    if (m_answerSaved)
        QFile::remove(updatePath(m_programDir));
    // finish() and the destructor both come here; the cleared flag makes the second call do
    // nothing.
    m_answerSaved = false;
}

} // namespace zelvio
