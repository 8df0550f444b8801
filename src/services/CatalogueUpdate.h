#pragma once

#include "common/Pending.h"
#include "net/HttpClient.h"
#include "services/CatalogueMerge.h"
#include "services/UpdatePageView.h"
#include "settings/IniDocument.h"
#include "settings/IniFile.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace zelvio {

// Brings the station catalogue up to date from the maker's update service: one request, the update text kept as
// rwebupdate.ini while it is merged, and the merge a few stations at a time, each step shown on the update page.
// It runs on the event loop and never waits; destroying it cancels it, and the catalogue then stays as it was unless
// the merge was already stored whole.
class CatalogueUpdate final : public Pending
{
public:
    // `serviceHost`: "name" or "name:port" of the service. `finished` is called once the update has ended, whether it
    // merged or failed (the page then says which); it must not destroy the update.
    CatalogueUpdate(HttpClient& http, QByteArray serviceHost, QString programDir, UpdatePageView& page,
                    std::function<void()> finished);
    ~CatalogueUpdate() override;

    // Clears what the page showed of an earlier update and sends the request.
    void start();

    // Stations merged between two turns of the event loop.
    static constexpr int kStationsPerStep = 200;

private:
    void receive(HttpOutcome outcome, const QByteArray& body);
    void mergeSome();
    void finish(const QString& status);
    void removeSavedAnswer();

    HttpClient& m_http;
    QByteArray m_serviceHost;
    QString m_programDir;
    UpdatePageView& m_page;
    std::function<void()> m_finished;
    std::unique_ptr<Pending> m_request;
    QTimer m_nextStep;
    IniDocument m_answer;
    bool m_answerSaved = false;
    std::optional<IniFile> m_catalogue;
    std::optional<CatalogueMerge> m_merge; // declared after what it merges, so it goes first
};

} // namespace zelvio
