/*
 * Fills a table of libcurl function pointers from a shared library file at run time, and logs the
 * error text when the load fails before handing the result back either way.
 */
#include "net/CurlLibrary.h"

#include "net/Logging.h"

namespace zelvio {

CurlLoad loadCurlLibrary(const char* file)
{
    // The symbol is looked up by its string while the field carries the type from curl.h, so both
    // must name the same function; one added to CurlLibrary needs its line here too.
    CurlLoad load = loadLibrary<CurlLibrary>(file, [](RuntimeLibrary& lib, CurlLibrary& f) {
        lib.resolve("curl_easy_init", f.easyInit);
        lib.resolve("curl_easy_setopt", f.easySetopt);
        lib.resolve("curl_easy_getinfo", f.easyGetinfo);
        lib.resolve("curl_easy_header", f.easyHeader);
        lib.resolve("curl_easy_cleanup", f.easyCleanup);
        lib.resolve("curl_slist_append", f.slistAppend);
        lib.resolve("curl_slist_free_all", f.slistFreeAll);
        lib.resolve("curl_multi_init", f.multiInit);
        lib.resolve("curl_multi_setopt", f.multiSetopt);
        lib.resolve("curl_multi_add_handle", f.multiAddHandle);
        lib.resolve("curl_multi_remove_handle", f.multiRemoveHandle);
        lib.resolve("curl_multi_socket_action", f.multiSocketAction);
        lib.resolve("curl_multi_info_read", f.multiInfoRead);
        lib.resolve("curl_multi_cleanup", f.multiCleanup);
    });
    if (!load)
        qCWarning(lcNet, "%s", qUtf8Printable(load.error().text));
    return load;
}

} // namespace zelvio
