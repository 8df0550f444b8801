/*
 * Builds the Message values that a MessageBoxes implementation shows; nothing here opens a box.
 * The four one-button builders leave defaultAnswer at its initial Ok, and only question() sets it,
 * because there Enter has to pick between two answers.
 */
#include "common/MessageBoxes.h"

namespace zelvio {

Message errorMessage(const QString& text)
{
    return {QStringLiteral("Chyba"), text, MessageIcon::Error, MessageButtons::Ok};
}

Message warningMessage(const QString& text)
{
    return {QStringLiteral("Upozornění"), text, MessageIcon::Information, MessageButtons::Ok};
}

Message infoMessage(const QString& text)
{
    return {QStringLiteral("Info"), text, MessageIcon::Information, MessageButtons::Ok};
}

Message standardErrorMessage(const QString& text)
{
    return {QStringLiteral("Zelvio"), text, MessageIcon::Error, MessageButtons::Ok};
}

Message question(const QString& caption, const QString& text, MessageIcon icon, MessageAnswer defaultAnswer)
{
    return {caption, text, icon, MessageButtons::YesNo, defaultAnswer};
}

} // namespace zelvio
