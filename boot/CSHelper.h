// The link to the publisher's customer-service (help-desk) page: the page address with the protocol
// version, and an encrypted block of device facts, the player's id and name, the game's id and the
// app's version and package names. The host, game id and block key come from the configuration
// (Define); the key is never logged.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CSHelper {
  public:
    static constexpr std::string_view kProtocolVersion = "1.1";
    static constexpr std::string_view kPage = "game.aspx";
    static constexpr std::string_view kNotSupported = "not supported";

    // The help-desk link: "<host>game.aspx?ver=1.1&param=<escaped block>", or without "&param=" when
    // the configuration has no game id or key or the block cannot be encrypted; empty when the
    // configuration names no help-desk host.
    static std::string GetHelpDeskUrl(int64_t userId, std::optional<std::string> userName = std::nullopt);
    static std::string GetHelpDeskUrl(std::string_view userId,
                                      std::optional<std::string> userName = std::nullopt);

    // The app's version and package names, asked of the platform once; "not supported" (both) when
    // it cannot tell.
    static std::string GetVersionName();
    static std::string GetPackageName();
    // Forgets the cached names (a new platform in tests).
    static void ResetNames();

    // The block of device facts in clear: twelve members in a fixed order, each value a JSON string
    // (quotes, backslashes and control characters escaped, so no value can close its quotes and
    // add members), "{" + members joined by ", " + " }".
    static std::string HelpDeskBlock(std::string_view userId, std::string_view userName, int64_t ticks);
    // AES-192-ECB with PKCS#7 under the 24-byte key, then Base64; nullopt when it cannot be done.
    static std::optional<std::string> EncryptBlock(std::string_view block, std::string_view key);
};
