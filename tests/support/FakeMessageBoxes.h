#pragma once

#include "common/MessageBoxes.h"

#include <QList>

namespace zelvio::testing {

// Records every message box and answers with `nextAnswer` (Ok for boxes with only an OK button).
class FakeMessageBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const Message& message) override
    {
        shown.append(message);
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : nextAnswer;
    }
    // Recorded as the boxes shown modally are.
    void notify(const Message& message) override { shown.append(message); }

    QList<Message> shown;
    MessageAnswer nextAnswer = MessageAnswer::Yes;
};

} // namespace zelvio::testing
