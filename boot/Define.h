// The client's build configuration: the server set it talks to, its version, its store and the packet
// cipher's key and salts. Every value comes with the deployment in a configuration file (JSON with the
// field names below); the program itself holds no address, key or salt.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/DateTime.h"
#include "engine/platform/Http.h"

enum class LoginServerType : int32_t { DEV = 0, LIVE = 1, DISTRIBUTION = 2, BALANCE_TEST = 3 };
enum class GameServerType : int32_t { DEVELOPMENT = 0, LIVE = 1 };
enum class StoreType : int32_t { PLAYSTORE = 0, ONESTORE = 1, APPSTORE = 2, GALAXYSTORE = 3 };
enum class ScreenSizeRate : int32_t {
    FOUR_TREE = 0,
    SEVENTEEN_TEN = 1,
    SIXTEEN_TEN = 2,
    SIXTEEN_NINE = 3,
    SIXTEEN_NINE_OVER = 4,
    FIVE_TREE = 5,
    FIVE_FOUR = 6,
    THREE_TWO = 7,
};

// A configuration file that cannot be used; names the file and the key, never a key's value.
class ConfigError : public std::runtime_error {
  public:
    ConfigError(const std::string& file, const std::string& key, const std::string& reason);
    const std::string& key() const { return key_; }

  private:
    std::string key_;
};

class Define {
  public:
    static inline const std::string TIMESTEMP_CHECK_ERROR = "TIMESTEMP_CHECK_ERROR";

    // One base URL pair of a server set (each ends with "/").
    struct ServerSet {
        std::string web;
        std::string content;
    };

    GameServerType gameServerType = GameServerType::DEVELOPMENT;
    StoreType storeType = StoreType::PLAYSTORE;
    LoginServerType loginServerIP = LoginServerType::DEV;
    std::string serverPath;
    std::string loginPath;
    std::string cdnPath;
    int32_t client_major_version = 1;
    int32_t client_minor_version = 0;
    std::string build_date;
    std::string aesKey;
    std::string salt;
    std::array<std::string, 24> saltByHour{};
    std::array<std::string, 60> saltByMinute{};
    std::array<std::string, 60> saltBySecond{};
    ScreenSizeRate SCREENSIZERATE = ScreenSizeRate::FOUR_TREE;
    bool isDebug = true;
    std::vector<std::string> enableDeviceID;
    // Time stamps of TimeCheck, switched by isTimeCheck.
    std::array<engine::DateTime, 6> check_point_time{};
    bool isTimeCheck = false;
    // The base URLs of each server set, from the configuration; SetServer picks one.
    std::map<LoginServerType, ServerSet> serverSets;

    // The customer-service help desk: the provider's host (its page is "game.aspx" there), the game's
    // id at the provider, and the AES-192 key (24 characters) of the device-facts block. Optional in
    // the configuration: without the host there is no link, without the id or key the link carries no
    // device facts. The key is never logged.
    std::string helpDeskHost;
    std::string helpDeskGameId;
    std::string helpDeskParamKey;
    // The survey form the lobby's survey button opens in the browser. Optional: without it the
    // button opens nothing.
    std::string surveyAddress;
    // The pages the options page's FAQ and community buttons open in the browser. Optional: without
    // one its button opens nothing.
    std::string faqAddress;
    std::string communityAddress;

    // Time-outs and the reply size of requests to the game server (every call, the version check and
    // the network checks), and the time-outs of content downloads. Optional in the configuration
    // ("httpConnectTimeoutMs", "httpTimeoutMs", "replyBodyLimitBytes", "downloadTimeoutMs").
    int32_t httpConnectTimeoutMs = 10000;
    int32_t httpTimeoutMs = 30000;
    int64_t replyBodyLimitBytes = 64ll * 1024 * 1024;
    int32_t downloadTimeoutMs = 600000;
    // Game-server requests follow no redirect: the envelope goes only to the configured address.
    engine::HttpLimits ServerLimits() const;
    // Content downloads (bundles, the local database): a few redirects, to http or https only.
    engine::HttpLimits DownloadLimits() const;

    // The public RSA key whose blocks RsaTextDecoder reads: Base64 of the 148-byte key blob. Optional:
    // without it such texts read as empty.
    std::string rsaPublicKeyBlob;

    // The shared instance; created with the defaults when first asked for.
    static Define& Ins();
    // Drops the shared instance (the next Ins() starts from the defaults again).
    static void shutdown();

    // Reads a configuration file. Throws ConfigError naming the missing or bad key.
    static Define FromFile(const std::string& path);
    static Define FromJson(const nlohmann::json& config, const std::string& origin);
    // Replaces the shared instance's configuration with the file's, selects its server set and makes
    // the download limits the HTTP client's own.
    static void Configure(const std::string& path);

    // Fills the web, server, sign-in and content base URLs from loginServerIP; a value outside the
    // known sets is taken as LIVE.
    void SetServer();
    // The web server path followed by `path`, every backslash turned into "/".
    std::string GetWebURL(std::string_view path) const;
    const std::string& GET_WEB_SERVER_PATH() const { return webServerPath_; }
    // Points every call at another base URL (a development server on a free port).
    void SetWebServerPath(std::string url) { webServerPath_ = std::move(url); }

    // Stores the current local time in check_point_time[index] (0-5; other indexes are ignored).
    void TimeCheck(int index);

    static std::string_view Name(LoginServerType value);

  private:
    std::string webServerPath_;
};
