#pragma once

namespace zelvio {

// Work that goes on after the call that started it and reports back through the callback it was given.
// Destroying it cancels the work: its callback is then never called.
class Pending
{
public:
    virtual ~Pending() = default;
};

} // namespace zelvio
