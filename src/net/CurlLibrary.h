#pragma once

#include "common/RuntimeLibrary.h"
#include "net/CurlMulti.h"

#include <curl/curl.h>

namespace zelvio {

// The functions of libcurl that the HTTP transfers call, looked up when the first transfer starts. Linked at build
// time, libcurl would load its TLS, Kerberos, LDAP and SSH libraries into every start of the program.
struct CurlLibrary
{
    decltype(&::curl_easy_init) easyInit;
    decltype(&::curl_easy_setopt) easySetopt;
    decltype(&::curl_easy_getinfo) easyGetinfo;
    decltype(&::curl_easy_header) easyHeader;
    decltype(&::curl_easy_cleanup) easyCleanup;
    decltype(&::curl_slist_append) slistAppend;
    decltype(&::curl_slist_free_all) slistFreeAll;
    decltype(&::curl_multi_init) multiInit;
    decltype(&::curl_multi_setopt) multiSetopt;
    decltype(&::curl_multi_add_handle) multiAddHandle;
    decltype(&::curl_multi_remove_handle) multiRemoveHandle;
    decltype(&::curl_multi_socket_action) multiSocketAction;
    decltype(&::curl_multi_info_read) multiInfoRead;
    decltype(&::curl_multi_cleanup) multiCleanup;
};

using CurlLoad = LibraryLoad<CurlLibrary>;

// Loads the library file with every function above; it stays loaded for the run. A failure is also told as a
// warning: the transfers that need the library only fail.
[[nodiscard]] CurlLoad loadCurlLibrary(const char* file = kCurlLibraryFile);

} // namespace zelvio
