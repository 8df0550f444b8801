/*
 * Composes the about dialog's information text and finds the computer and user names that go into
 * it, without touching a widget. The caller puts the names and the skin's data into AboutFacts,
 * aboutInfoText sets them into the fixed Czech text, and textLines cuts a text into lines for
 * display. The two name functions do not report failure separately: they return a readable note in
 * place of the name, so their result can be shown as it is.
 */
#include "dialogs/AboutLogic.h"

#include "Version.h"
#include "common/ServiceHost.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace zelvio {
namespace {

// Both names are asked for with a buffer of 256 bytes; a longer name counts as one the system cannot tell.
constexpr std::size_t kNameBuffer = 256;

// Shared by both name functions, so an unknown computer and an unknown user read alike.
QString unknownName()
{
    return QStringLiteral("(nelze zjistit)");
}

} // namespace

// Keeps the first two parts between dots: "1.4.2" gives "1.4", and a version without a dot comes
// back whole.
QString shortVersion()
{
    return QStringLiteral(ZELVIO_VERSION).section(QLatin1Char('.'), 0, 1);
}

// The facts are added by concatenation, not through arg(), so a skin called "%1" appears as just
// that.
QString aboutInfoText(const AboutFacts& facts)
{
    const QString service = QString::fromLatin1(ServiceHost);
    // Each piece carries its own line feeds, and some are nothing else: they are the blank lines
    // between the sections.
    const QStringList pieces{
        QStringLiteral("Přehrávač internetových rádií verze ") + shortVersion() + QStringLiteral("\n"),
        QStringLiteral("\n\n"),
        QStringLiteral("\n"),
        QStringLiteral("Výjimkou je tvorba vlastních vzhledů. Pokud chcete, aby se Váš vytvořený vzhled objevil na "
                       "serveru ke stažení, zašlete ho na adresu ")
            + QString::fromLatin1(ContactAddress) + QStringLiteral(" nebo použijte kontaktní formulář na serveru ")
            + service + QStringLiteral(" a my Vás kontaktujeme.\n"),
        QStringLiteral("\n\n"),
        QStringLiteral("Systémové informace\n"),
        QStringLiteral("Název počítače     : ") + facts.computerName + QStringLiteral("\n"),
        QStringLiteral("Přihlášený uživatel: ") + facts.userName + QStringLiteral("\n\n"),
        QStringLiteral("Softwarové požadavky\n"),
        QStringLiteral("Linux s X11 nebo XWayland\n"),
        QStringLiteral("Qt 6, libmpv, libcurl\n"),
        QStringLiteral("Zvukový server PulseAudio nebo PipeWire\n\n"),
        QStringLiteral("Ovládání klávesnicí\n"),
        QStringLiteral("Mezerník – přehrát / zastavit\n"),
        QStringLiteral("Enter – vybrat a spustit rádio\n"),
        QStringLiteral("Šipky nahoru a dolů, + a - – hlasitost\n"),
        QStringLiteral("S – zvětšit / zmenšit okno\n"),
        QStringLiteral("H – historie skladeb\n"),
        QStringLiteral("Tab, Shift+Tab – přejít mezi tlačítky, mezerník nebo Enter je stiskne\n"),
        QStringLiteral("Esc – skrýt okno do oznamovací oblasti\n\n"),
        QStringLiteral("Skin: ") + facts.currentSkin + QStringLiteral("\n"),
        QStringLiteral("Autor skinu: ") + facts.skinAuthor + QStringLiteral("\n\n"),
        QStringLiteral("Autor programu: vývojový tým Zelvio\n"),
        QStringLiteral("URL           : ") + service + QStringLiteral("\n"),
        QStringLiteral("URL2          : ") + QString::fromLatin1(PortalHost) + QStringLiteral("\n"),
        QStringLiteral("E-mail        : ") + QString::fromLatin1(SalesAddress) + QStringLiteral("\n\n"),
        QStringLiteral("Informace o rádiích byly čerpány ze serverů:\n"),
        QStringLiteral("Katalog českých rádií: katalog-radii.invalid\n"),
        QStringLiteral("Rádia na síti: radia-na-siti.invalid\n"),
        QStringLiteral("Mapa vysílačů: mapa-vysilacu.invalid\n\n"),
        QStringLiteral("Každý uživatel si instaluje program na vlastní nebezpečí.\n"),
        QStringLiteral("Výrobce programu neručí za jakékoli škody způsobené programem Zelvio.\n\n"),
    };
    return pieces.join(QString());
}

// An empty text gives an empty list, while empty lines inside a text are kept.
QStringList textLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    // For "a\n\nb" the line feeds are at 1 and 2: the first pass adds "a", the second an empty
    // line, and the third finds none and leaves start at 3.
    for (qsizetype end; (end = text.indexOf(QLatin1Char('\n'), start)) >= 0; start = end + 1)
        lines.append(text.mid(start, end - start));
    // Adds the rest after the last line feed, "b" in that example. For "a\n" start is already 2,
    // the size of the text, so no empty line follows.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString localComputerName()
{
    // Zero-filled, and the call is told of one byte less, so the last byte stays zero and the name
    // is terminated in any case.
    std::array<char, kNameBuffer> name{};
    // A name that does not fit fails rather than coming back cut short.
    if (gethostname(name.data(), name.size() - 1) != 0 || name[0] == '\0')
        return unknownName();
    return QString::fromLocal8Bit(name.data());
}

// Asks for the login name first and then looks up the process's real user id in the user database.
// The note comes back only when both fail.
QString loggedUserName()
{
    std::array<char, kNameBuffer> name{};
    if (getlogin_r(name.data(), name.size()) == 0 && name[0] != '\0')
        return QString::fromLocal8Bit(name.data());
    // A program started from the desktop often has no login record: the user it runs for is the one logged on.
    passwd entry{};
    passwd* found = nullptr;
    // The strings of the entry point into this buffer, so it must live until the name has been
    // converted.
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when there is no such user and then leaves found null, so that is
    // tested before pw_name is read. The length test admits at most 255 bytes, as with the login
    // name.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || qstrlen(entry.pw_name) >= kNameBuffer || entry.pw_name[0] == '\0')
        return unknownName();
    return QString::fromLocal8Bit(entry.pw_name);
}

} // namespace zelvio
