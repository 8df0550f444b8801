/*
 * Turns the typed texts of the add dialog into the bytes that go into the catalogue, or into a
 * message for the user. The checks are small functions that return a Problem: an empty one means
 * the text passed, a filled one carries the message. Those that convert a text hand the bytes back
 * through a reference. checkNewStation and checkNewQuality chain them, stop at the first Problem
 * and wrap it in a Failure. The catalogue file itself is not touched here.
 */
#include "catalogue/AddStationChecks.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Description.h"
#include "common/Cp1250.h"
#include "common/Scramble.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace zelvio {
namespace {

using Problem = std::optional<QString>;

const QString kNameField = QStringLiteral("Název rádia");
const QString kUrlField = QStringLiteral("URL");

// Tests for an empty text alone; a text of blanks counts as filled in.
Problem missing(const QString& text, const QString& message)
{
    return text.isEmpty() ? Problem(message) : std::nullopt;
}

Problem unstorableCharacter(const QString& field, const QString& character)
{
    return QStringLiteral("Pole \"%1\" obsahuje znak \"%2\", který nelze uložit.").arg(field, character);
}

// The text in Windows-1250, or the first character that has no place there (NUL neither: it ends a value).
Problem encode(const QString& field, const QString& text, QByteArray& bytes)
{
    // The whole text is converted first; the loop below runs after a refusal, to find the
    // character that the message names. On a refusal bytes stays as it was.
    if (const auto encoded = toCp1250(text); encoded && !encoded->contains('\0')) {
        bytes = *encoded;
        return std::nullopt;
    }
    // Going by code points keeps a surrogate pair together, so an emoji is named as one character
    // and not as two halves.
    for (const char32_t ch : text.toUcs4()) {
        const QString character = QString::fromUcs4(&ch, 1);
        if (ch == 0 || !toCp1250(character))
            return unstorableCharacter(field, ch == 0 ? QStringLiteral("\\0") : character);
    }
    return std::nullopt; // not reached: toCp1250 failed on one of the characters
}

Problem tooLong(const QString& field, const QByteArray& bytes)
{
    // canStore also refuses NUL, CR and LF. The callers have refused or encoded those before, so a
    // refusal here means the length.
    return Catalogue::canStore(bytes) ? std::nullopt
                                      : Problem(QStringLiteral("Text v poli \"%1\" je příliš dlouhý.").arg(field));
}

Problem lineBreak(const QString& field, const QByteArray& bytes)
{
    return bytes.contains('\n') || bytes.contains('\r')
        ? Problem(QStringLiteral("Pole \"%1\" nesmí obsahovat konec řádku.").arg(field))
        : std::nullopt;
}

// A one-line text as the catalogue stores it.
Problem oneLine(const QString& field, const QString& text, QByteArray& bytes)
{
    // encode has to run first, as the two checks after it look at the bytes it fills in.
    if (auto p = encode(field, text, bytes))
        return p;
    if (auto p = lineBreak(field, bytes))
        return p;
    return tooLong(field, bytes);
}

// CR and LF are left out because nameForm has already refused them through lineBreak.
bool isBlankAtEnd(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

// A station name is a section name: not empty, no "]", no line break, no blank at either end.
Problem nameForm(const QByteArray& name)
{
    // Has to come before the test for blanks: front() and back() need at least one byte.
    if (name.isEmpty())
        return QStringLiteral("Není vyplněno pole \"Název rádia\".");
    if (name.contains(']'))
        return QStringLiteral("Pole \"Název rádia\" nesmí obsahovat znak \"]\".");
    if (auto p = lineBreak(kNameField, name))
        return p;
    if (isBlankAtEnd(name.front()) || isBlankAtEnd(name.back()))
        return QStringLiteral("Pole \"Název rádia\" nesmí začínat ani končit mezerou.");
    return std::nullopt;
}

Problem quality(const QString& text, QByteArray& bytes)
{
    if (auto p = missing(text, QStringLiteral("Není vybrána nebo zadána kvalita.")))
        return p;
    if (!isWholeNumber(text))
        return QStringLiteral("V poli kvalita musí být číselná hodnota.");
    // Latin-1 loses nothing, as isWholeNumber lets through just ASCII digits and a sign. "+064"
    // stays "+064".
    bytes = text.toLatin1();
    return std::nullopt;
}

// The field starts as "http://" for the user to type on: a scheme and nothing after it is no address yet.
bool isOnlyScheme(const QString& text)
{
    static const QRegularExpression onlyScheme(QStringLiteral("^\\s*[A-Za-z][A-Za-z0-9+.-]*://\\s*$"));
    return onlyScheme.match(text).hasMatch();
}

// The address is stored scrambled; a character that scrambles into NUL, CR or LF cannot be stored.
Problem address(const QString& text, QByteArray& scrambled)
{
    // A bare scheme is swapped for an empty text, so that it gets the same message as an empty
    // field.
    if (auto p = missing(isOnlyScheme(text) ? QString() : text, QStringLiteral("Není vyplněno pole \"URL\".")))
        return p;
    QByteArray plain;
    if (auto p = encode(kUrlField, text, plain))
        return p;
    scrambled = scrambleText(plain, kScrambleKey);
    const auto bad = std::find_if(scrambled.cbegin(), scrambled.cend(),
                                  [](char ch) { return ch == '\0' || ch == '\r' || ch == '\n'; });
    if (bad != scrambled.cend())
        return unstorableCharacter(kUrlField, text.at(bad - scrambled.cbegin()));
    return tooLong(kUrlField, scrambled);
}

} // namespace

bool isWholeNumber(const QString& text)
{
    QStringView digits(text);
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.sliced(1);
    // The digits are tested here because toInt would also accept blanks around the number.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // toInt decides the range: "2147483647" fits, "2147483648" does not.
    bool fits = false;
    (void)text.toInt(&fits);
    return fits;
}

// The lambda lets the first failing check leave the whole chain with its message. v may be partly
// filled by then, but it is returned only when there is no problem.
Result<AddStationValues> checkNewStation(const AddStationFields& fields)
{
    AddStationValues v;
    QByteArray plainDesc;
    const Problem problem = [&]() -> Problem {
        if (auto p = encode(kNameField, fields.name, v.name))
            return p;
        if (auto p = nameForm(v.name))
            return p;
        if (auto p = quality(fields.quality, v.quality))
            return p;
        if (auto p = address(fields.url, v.scrambledUrl))
            return p;
        if (auto p = missing(fields.type, QStringLiteral("Není vyplněno pole \"Typ rádia\".")))
            return p;
        if (auto p = oneLine(QStringLiteral("Vlastník"), fields.owner, v.owner))
            return p;
        if (auto p = oneLine(QStringLiteral("Tech"), fields.tech, v.tech))
            return p;
        if (auto p = oneLine(QStringLiteral("Typ rádia"), fields.type, v.type))
            return p;
        if (auto p = oneLine(QStringLiteral("Umístění"), fields.location, v.location))
            return p;
        if (auto p = encode(QStringLiteral("Popis"), fields.desc, plainDesc))
            return p;
        // The length is checked after encoding, where a backslash or a line break takes two bytes:
        // ten bytes with two LFs among them count as twelve.
        v.desc = encodeDescription(plainDesc);
        return tooLong(QStringLiteral("Popis"), v.desc);
    }();
    if (problem)
        return Failure{*problem};
    return v;
}

// Fills name, quality and scrambledUrl; the other values stay empty. The station comes as
// catalogue bytes and needs no conversion, and an empty one is refused by nameForm.
Result<AddStationValues> checkNewQuality(const QByteArray& station, const AddStationFields& fields)
{
    AddStationValues v;
    v.name = station;
    const Problem problem = [&]() -> Problem {
        if (auto p = quality(fields.quality, v.quality))
            return p;
        if (auto p = address(fields.url, v.scrambledUrl))
            return p;
        return nameForm(v.name);
    }();
    if (problem)
        return Failure{*problem};
    return v;
}

} // namespace zelvio
