// Percent-escaping of a text that travels inside a URL (a query value, a path segment): every byte
// but the unreserved characters (letters, digits, "-", ".", "_", "~") becomes "%XX".
#pragma once

#include <optional>
#include <string>
#include <string_view>

// nullopt when the text cannot be escaped.
std::optional<std::string> UrlEscape(std::string_view text);
