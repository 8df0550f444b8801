/*
 * Turns playback changes into desktop notifications through a waiting place for one.
 * playbackChanged filters the titles and stores the newest in m_waiting; sendWaiting passes it to
 * the bus once the markup question is settled and no call is under way. Both answer callbacks end
 * in sendWaiting, so a title held back goes out then.
 */
#include "app/notify/TitleNotifier.h"

#include "app/Controller.h"
#include "common/Cp1250.h"

namespace zelvio {
namespace {

// A server that reads the body as markup would take a title's "<b>" or "&" as markup: they go as entities.
QString escapedMarkup(const QString& text)
{
    QString escaped = text;
    // The ampersand goes first: replaced last, it would turn the "&lt;" made from "<" into
    // "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    escaped.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    escaped.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return escaped;
}

} // namespace

TitleNotifier::TitleNotifier(Controller& controller, std::unique_ptr<NotificationBus> bus)
    : m_controller(controller)
    , m_bus(std::move(bus))
{
    connect(&controller, &Controller::playbackChanged, this, &TitleNotifier::playbackChanged);
}

void TitleNotifier::playbackChanged()
{
    const QString& title = m_controller.streamTitle();
    if (m_controller.playback().stopped() || title.isEmpty())
        return;
    const QString station = fromCp1250(m_controller.playback().station().name);
    // Neither a name nor a title can hold a line end, so the pair is told apart from every other.
    const QString announced = station + QLatin1Char('\n') + title;
    if (announced == m_lastTitle)
        return;
    // Recorded before the checks below, so a title skipped while the window was active is not told
    // later when playbackChanged comes again for it.
    m_lastTitle = announced;
    if (!m_controller.options().titleNotify || m_controller.window().isActiveWindow())
        return;
    m_waiting = Notification{station, title};
    sendWaiting();
}

void TitleNotifier::sendWaiting()
{
    if (!m_waiting || m_calling)
        return;
    if (m_markup == Markup::Unasked) {
        // While this state lasts, newer titles only replace m_waiting and do not ask again.
        m_markup = Markup::Asking;
        m_bus->askCapabilities([this](const QStringList& capabilities) { capabilitiesAnswered(capabilities); });
    }
    if (m_markup == Markup::Asking)
        return;
    // Empties m_waiting, so a title that arrives during the call can take the place.
    Notification notification = *std::exchange(m_waiting, std::nullopt);
    if (m_markup == Markup::Escaped)
        notification.body = escapedMarkup(notification.body);
    notification.replacesId = m_shownId;
    m_calling = true;
    m_bus->notify(notification, [this](std::optional<quint32> id) { notifyAnswered(id); });
}

void TitleNotifier::capabilitiesAnswered(const QStringList& capabilities)
{
    m_markup = capabilities.contains(QStringLiteral("body-markup")) ? Markup::Escaped : Markup::Plain;
    sendWaiting();
}

void TitleNotifier::notifyAnswered(std::optional<quint32> id)
{
    m_calling = false;
    // If the first notification, sent with 0, gets id 7, the next goes out with replacesId 7.
    // After a refusal the old id is kept.
    if (id)
        m_shownId = *id;
    sendWaiting();
}

} // namespace zelvio
