#pragma once

#include "common/MessageBoxes.h"

namespace zelvio {

// Message boxes of the desktop, modal to the window that is active when they appear.
class QtMessageBoxes final : public MessageBoxes
{
public:
    MessageAnswer show(const Message& message) override;
    void notify(const Message& message) override;
};

} // namespace zelvio
