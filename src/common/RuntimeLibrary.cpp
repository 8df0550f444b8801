/*
 * Wraps dlopen() and dlsym() so that failures are collected first and reported once: lookUp()
 * returns null and remembers the first missing name, and usable() turns that state into a message.
 */
#include "common/RuntimeLibrary.h"

#include <dlfcn.h>

namespace zelvio {

RuntimeLibrary::RuntimeLibrary(const char* file)
    : m_file(QString::fromLocal8Bit(file))
    , m_handle(dlopen(file, RTLD_NOW | RTLD_LOCAL))
{
}

RuntimeLibrary::~RuntimeLibrary()
{
    if (m_handle)
        dlclose(m_handle);
}

void* RuntimeLibrary::lookUp(const char* name)
{
    void* function = m_handle ? dlsym(m_handle, name) : nullptr;
    if (m_handle && !function && m_missing.isEmpty())
        m_missing = QString::fromLatin1(name);
    return function;
}

Result<> RuntimeLibrary::usable() const
{
    if (!m_handle)
        return Failure{QStringLiteral("knihovna %1 chybí").arg(m_file)};
    if (!m_missing.isEmpty())
        return Failure{QStringLiteral("knihovně %1 chybí funkce %2").arg(m_file, m_missing)};
    return {};
}

void RuntimeLibrary::keep()
{
    // Without the handle the destructor skips dlclose(), so pointers already resolved stay valid.
    m_handle = nullptr;
}

} // namespace zelvio
