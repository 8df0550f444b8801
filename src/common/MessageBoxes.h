#pragma once

#include <QString>

namespace zelvio {

enum class MessageIcon { Error, Information, Warning };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct Message
{
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Error;
    MessageButtons buttons = MessageButtons::Ok;
    // What Enter and Space on the box answer: No where Yes deletes or overwrites something.
    MessageAnswer defaultAnswer = MessageAnswer::Ok;

    friend bool operator==(const Message&, const Message&) = default;
};

// The program's message boxes; tests record them instead of blocking.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows the box modally and returns the user's answer once it is closed.
    virtual MessageAnswer show(const Message& message) = 0;
    // Shows the box and returns at once: for a notice that comes when an answer from outside arrives, which must
    // not hold up what runs then.
    virtual void notify(const Message& message) = 0;
};

// Caption "Chyba", error icon, OK.
[[nodiscard]] Message errorMessage(const QString& text);
// Caption "Upozornění", information icon, OK.
[[nodiscard]] Message warningMessage(const QString& text);
// Caption "Info", information icon, OK.
[[nodiscard]] Message infoMessage(const QString& text);
// The program's standard error box, for failures no dialog of its own reports: caption "Zelvio", error icon, OK.
[[nodiscard]] Message standardErrorMessage(const QString& text);
// Yes and No, `defaultAnswer` the one that Enter and Space give.
[[nodiscard]] Message question(const QString& caption, const QString& text, MessageIcon icon,
                               MessageAnswer defaultAnswer);

} // namespace zelvio
