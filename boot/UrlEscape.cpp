/*
 * Escapes through a curl handle made for each call, copying the result into a std::string so that
 * curl's own buffer can be freed.
 */
#include "boot/UrlEscape.h"

#include <memory>

#include <curl/curl.h>

std::optional<std::string> UrlEscape(std::string_view text) {
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return std::nullopt;
    char* escaped = curl_easy_escape(curl.get(), text.data(), static_cast<int>(text.size()));
    if (!escaped)
        return std::nullopt;
    std::string out(escaped);
    curl_free(escaped);
    return out;
}
