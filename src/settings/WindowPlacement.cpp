/*
 * Converts the window's placement to and from keys of one INI section. Writing stores the
 * rectangle as left, top, right and bottom and the show state as a command number. Reading first
 * compares the pixel density, then takes back only left, top and the show state.
 */
#include "settings/WindowPlacement.h"

#include "settings/IniFile.h"
#include "settings/IniNumbers.h"

#include <QRegularExpression>

namespace zelvio {
namespace {

constexpr const char* kSection = "KantovarForm";

// Show commands of the platform's placement record.
constexpr qint32 kShowNormal = 1;
constexpr qint32 kShowMinimized = 2;
constexpr qint32 kShowMaximized = 3;
constexpr qint32 kShowMinNoActive = 6;

WindowPlacement::Show showFromCommand(qint32 command)
{
    // Both minimized commands read alike, but commandFromShow() writes only 2, so a stored 6 does
    // not survive a read and a write.
    if (command == kShowMinimized || command == kShowMinNoActive)
        return WindowPlacement::Show::Minimized;
    if (command == kShowMaximized)
        return WindowPlacement::Show::Maximized;
    return WindowPlacement::Show::Normal;
}

qint32 commandFromShow(WindowPlacement::Show show)
{
    switch (show) {
    case WindowPlacement::Show::Minimized: return kShowMinimized;
    case WindowPlacement::Show::Maximized: return kShowMaximized;
    case WindowPlacement::Show::Normal: break;
    }
    return kShowNormal;
}

} // namespace

std::optional<PlacementToRestore> readPlacement(const QString& settingsPath, int screenPixelsPerInch)
{
    IniFile ini(settingsPath);
    // A missing key falls back to the screen's own value and so counts as a match.
    if (ini.readInteger(kSection, "PixelsPerInch", screenPixelsPerInch) != screenPixelsPerInch)
        return std::nullopt;
    const QByteArray normalPos = ini.readString(kSection, "NormalPos");
    if (normalPos.isEmpty())
        return std::nullopt;

    // A run of commas and blanks is one separator, so "10, 20" splits like "10,20".
    static const QRegularExpression separators(QStringLiteral("[, ]+"));
    const QStringList numbers = QString::fromLatin1(normalPos).split(separators, Qt::SkipEmptyParts);
    const auto number = [&numbers](qsizetype i) -> std::optional<int> {
        // Each number fails alone: "x,20" gives no left but a top of 20.
        if (i >= numbers.size())
            return std::nullopt;
        return parseIniInteger(numbers[i].toLatin1());
    };
    return PlacementToRestore{number(0), number(1), showFromCommand(ini.readInteger(kSection, "ShowCmd", kShowNormal))};
}

Result<> writePlacement(const QString& settingsPath, const WindowPlacement& placement)
{
    IniFile ini(settingsPath);
    const QRect& r = placement.normalRect;
    // QRect::right() is left + width - 1, so the edges are added up here: left 100 and width 300
    // store 400.
    const QByteArray normalPos = QByteArray::number(r.left()) + ',' + QByteArray::number(r.top()) + ','
        + QByteArray::number(r.left() + r.width()) + ',' + QByteArray::number(r.top() + r.height());
    // One replacement of the file, all keys or none.
    return ini.rewriteStrings(kSection,
                              {{"Flags", QByteArray::number(placement.flags)},
                               {"ShowCmd", QByteArray::number(commandFromShow(placement.show))},
                               {"NormalPos", normalPos},
                               {"PixelsPerInch", QByteArray::number(placement.pixelsPerInch)},
                               {"Color", QByteArray::number(placement.color)}});
}

} // namespace zelvio
