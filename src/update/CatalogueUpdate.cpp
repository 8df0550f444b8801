#include "update/CatalogueUpdate.h"

#include "common/Cp1250.h"
#include "common/ProgramFiles.h"
#include "settings/AtomicFile.h"
#include "update/CatalogueMerge.h"
#include "update/UpdateText.h"

#include <QFile>

#include <limits>

namespace zelvio {

CatalogueUpdate::CatalogueUpdate(HttpClient& http, QByteArray serviceHost, QString programDir)
    : m_http(http)
    , m_serviceHost(std::move(serviceHost))
    , m_programDir(std::move(programDir))
{
}

void CatalogueUpdate::run(UpdatePageView& page)
{
    page.setStatus(QStringLiteral("Připojuji se k serveru ") + QString::fromLatin1(m_serviceHost));
    // The service takes no parameters and no header lines of ours. A request that gets no answer ends the update
    // here; one that is answered has merged by the time get() returns.
    const HttpRequest request{m_serviceHost, "/service/zelvio_list_web_update.asp?", {}};
    (void)m_http.get(request, [&](const QByteArray& body) { merge(body, page); });
}

void CatalogueUpdate::merge(const QByteArray& body, UpdatePageView& page)
{
    page.setStatus(QStringLiteral("Přijímám data ze serveru"));
    const QByteArray text = updateText(body);
    const QByteArray saved = crLfLines(text);
    const IniDocument answer = IniDocument::parse(saved);
    // The station list takes only so many names: the stations past it would be left out of the merge without a word
    // and could never be listed, so such an answer is refused whole and nothing is written.
    const qsizetype delivered = answer.sectionNames(std::numeric_limits<qsizetype>::max()).size();
    if (delivered > answer.sectionNames(IniFile::kSectionListBuffer).size()) {
        page.setStatus(QStringLiteral("Aktualizace odmítnuta: příliš mnoho rádií (%1)").arg(delivered));
        return;
    }
    page.setLog(fromCp1250(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));
    const QString answerPath = updatePath(m_programDir);
    if (!replaceFileAtomically(answerPath, saved))
        return; // the log keeps the update text
    page.setLog({});

    IniFile catalogue(cataloguePath(m_programDir));
    const auto counts = mergeUpdate(answer, catalogue, [&page](const QByteArray& station) {
        const QString step = QStringLiteral("Aktualizuji rádio: ") + fromCp1250(station);
        page.addLogLine(step);
        page.setStatus(step);
    });
    if (!counts)
        return; // rwebupdate.ini stays until the next update replaces it
    QFile::remove(answerPath);
    page.setStatus(QStringLiteral("Aktualizace ukončena OK"));
    page.setTotals(QStringLiteral("Počet rádií v aktualizaci: %1").arg(counts->total));
    page.setDetails(QStringLiteral("Aktualizováno: %1, Nových: %2").arg(counts->updated).arg(counts->added));
}

} // namespace zelvio
