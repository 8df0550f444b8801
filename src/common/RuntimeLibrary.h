#pragma once

#include "common/Result.h"

#include <QString>

#include <map>
#include <string>

namespace zelvio {

// A shared library opened when a feature first needs it, with its functions looked up by name. Linked at build
// time, libmpv and libcurl would load their many dependencies into every start of the program, also into one that
// never plays nor fetches anything.
class RuntimeLibrary
{
public:
    explicit RuntimeLibrary(const char* file); // found as the dynamic loader finds libraries
    ~RuntimeLibrary();                         // closes it unless kept
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    // Looks one function up; the first one that is missing is named by usable().
    template <typename Function>
    void resolve(const char* name, Function& function)
    {
        function = reinterpret_cast<Function>(lookUp(name));
    }

    // Whether the file opened and every function looked up so far was found; else why not, in Czech.
    [[nodiscard]] Result<> usable() const;
    // Leaves the library loaded for the rest of the run: threads it started may outlive their users.
    void keep();

private:
    void* lookUp(const char* name);

    QString m_file;
    void* m_handle = nullptr;
    QString m_missing;
};

// A set of functions of one library, kept for the whole run once loaded, or why it could not be loaded.
template <typename Functions>
using LibraryLoad = Result<const Functions*>;

// Loads a library file with every function that resolveAll looks up, once per file for the run; a file that
// failed is tried again at the next call. The GUI thread's, like every call of the functions.
template <typename Functions, typename ResolveAll>
[[nodiscard]] LibraryLoad<Functions> loadLibrary(const char* file, ResolveAll resolveAll)
{
    static std::map<std::string, Functions> loaded;
    if (const auto found = loaded.find(file); found != loaded.end())
        return &found->second;
    RuntimeLibrary library(file);
    Functions functions{};
    resolveAll(library, functions);
    if (Result<> usable = library.usable(); !usable)
        return usable.error();
    library.keep();
    return &loaded.emplace(file, functions).first->second;
}

} // namespace zelvio
