/*
 * Reads the configuration from a JSON file, checks it value by value and keeps one shared copy for
 * the program. Configure loads into a separate Define, lets SetServer pick the addresses of the
 * chosen login server and only then replaces the shared copy, so a file that is refused leaves the
 * settings in use untouched. The reading helpers throw ConfigError with the file and the key, and
 * the first bad value ends the reading. Callers reach the shared copy through Ins, which makes one
 * with the class defaults when there is none.
 */
#include "boot/Define.h"
#include "engine/platform/FileRead.h"

#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

#include "engine/core/Debug.h"

namespace {

using Json = nlohmann::json;

// Finds the enum value whose name equals the text under `key`. Letter case counts, so "live" is
// refused where "LIVE" is known, and a value that is not a text gets the same error as an unknown
// name.
template <class E, size_t N>
E EnumByName(const Json& config, const std::string& origin, const char* key,
             const std::array<std::pair<std::string_view, E>, N>& names) {
    const auto it = config.find(key);
    if (it == config.end()) {
        throw ConfigError(origin, key, "missing");
    }
    if (it->is_string()) {
        for (const auto& [name, value] : names) {
            if (*it == name) {
                return value;
            }
        }
    }
    throw ConfigError(origin, key, "not one of the known names");
}

// A null value counts as missing. The reference points into `config`, so it is good only as long
// as that object lives.
const Json& Member(const Json& config, const std::string& origin, const char* key) {
    const auto it = config.find(key);
    if (it == config.end() || it->is_null()) {
        throw ConfigError(origin, key, "missing");
    }
    return *it;
}

std::string Text(const Json& config, const std::string& origin, const char* key) {
    const Json& value = Member(config, origin, key);
    if (!value.is_string()) {
        throw ConfigError(origin, key, "not a text");
    }
    return value.get<std::string>();
}

// A text that may be left out (the default stays).
// A value whose absence turns one feature off: that is said once, in one line, when the file is read.
void OptionalText(const Json& config, const std::string& origin, const char* key, std::string& target,
                  std::string_view whenMissing) {
    const auto it = config.find(key);
    if (it != config.end() && !it->is_string()) {
        throw ConfigError(origin, key, "not a text");
    }
    // An absent key empties the target, and an empty text in the file is treated alike: both mean
    // the feature is off and both are logged. The line names the key and never the value.
    target = it == config.end() ? std::string() : it->get<std::string>();
    if (target.empty()) {
        engine::Debug::LogWarning("Define: " + origin + " sets no " + key + ": " + std::string(whenMissing));
    }
}

int32_t Int(const Json& config, const std::string& origin, const char* key) {
    const Json& value = Member(config, origin, key);
    // The number is compared as 64 bits before it is narrowed, so 3000000000 is refused instead of
    // turning negative. A value written as 5.0 is a floating-point number in JSON and is refused
    // too.
    if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
        throw ConfigError(origin, key, "not a 32-bit integer");
    }
    return value.get<int32_t>();
}

// A positive integer that may be left out (the default stays).
template <class T>
void OptionalPositive(const Json& config, const std::string& origin, const char* key, T& target) {
    const auto it = config.find(key);
    if (it == config.end()) {
        return;
    }
    // The upper bound is the target's own type, so the cast below cannot cut the value. Zero is
    // refused, and so is null, which counts as present here, unlike in Member.
    if (!it->is_number_integer() || it->get<int64_t>() <= 0 ||
        it->get<int64_t>() > static_cast<int64_t>(std::numeric_limits<T>::max())) {
        throw ConfigError(origin, key, "not a positive integer");
    }
    target = static_cast<T>(it->get<int64_t>());
}

// Accepts the printable characters from space to "~". Each of them is one byte, so the length
// checks on keys and salts count characters and bytes alike. An empty text passes, so callers
// check the length themselves.
bool IsAscii(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

// Every entry of one salt table must have the same length, so that any second + hour + minute
// combination gives the same IV length; returns that length.
template <size_t N>
size_t SaltTable(const Json& config, const std::string& origin, const char* key,
                 std::array<std::string, N>& out) {
    const Json& value = Member(config, origin, key);
    if (!value.is_array() || value.size() != N) {
        throw ConfigError(origin, key, "must be a list of " + std::to_string(N) + " texts");
    }
    for (size_t i = 0; i < N; ++i) {
        if (!value[i].is_string() || !IsAscii(value[i].get_ref<const std::string&>())) {
            throw ConfigError(origin, key, "entry " + std::to_string(i) + " is not an ASCII text");
        }
        out[i] = value[i].get<std::string>();
        // Comparing with the first entry is enough to prove all lengths equal; entry 0 is compared
        // with itself.
        if (out[i].size() != out[0].size()) {
            throw ConfigError(origin, key, "entries differ in length");
        }
    }
    return out[0].size();
}

// This table serves three uses: reading "loginServerIP", giving names back in Name, and listing
// the server sets a file must hold. A type added here makes its own entry under "serverSets"
// required in every configuration.
constexpr std::array<std::pair<std::string_view, LoginServerType>, 4> kLoginServerNames{{
    {"DEV", LoginServerType::DEV},
    {"LIVE", LoginServerType::LIVE},
    {"DISTRIBUTION", LoginServerType::DISTRIBUTION},
    {"BALANCE_TEST", LoginServerType::BALANCE_TEST},
}};
constexpr std::array<std::pair<std::string_view, GameServerType>, 2> kGameServerNames{{
    {"DEVELOPMENT", GameServerType::DEVELOPMENT},
    {"LIVE", GameServerType::LIVE},
}};
constexpr std::array<std::pair<std::string_view, StoreType>, 4> kStoreNames{{
    {"PLAYSTORE", StoreType::PLAYSTORE},
    {"ONESTORE", StoreType::ONESTORE},
    {"APPSTORE", StoreType::APPSTORE},
    {"GALAXYSTORE", StoreType::GALAXYSTORE},
}};

// The holder is made on first use, so code that runs during start-up can reach it whatever the
// order of the files' static data.
std::unique_ptr<Define>& Shared() {
    static std::unique_ptr<Define> instance;
    return instance;
}

}  // namespace

// Builds messages such as: configuration game.json: "salt": missing. An empty key, used for faults
// of the whole file, leaves the quoted part out. The key is also kept by itself.
ConfigError::ConfigError(const std::string& file, const std::string& key, const std::string& reason)
    : std::runtime_error("configuration " + file + (key.empty() ? "" : ": \"" + key + "\"") + ": " + reason),
      key_(key) {}

Define& Define::Ins() {
    auto& instance = Shared();
    if (!instance) {
        instance = std::make_unique<Define>();
    }
    return *instance;
}

// Ends the life of the shared copy, so references taken from Ins before this must not be used
// afterwards. The next Ins starts again with the class defaults.
void Define::shutdown() {
    Shared().reset();
}

std::string_view Define::Name(LoginServerType value) {
    for (const auto& [name, v] : kLoginServerNames) {
        if (v == value) {
            return name;
        }
    }
    // A value outside the table gets the name of the set that SetServer also falls back to.
    return "LIVE";
}

Define Define::FromFile(const std::string& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text) {
        throw ConfigError(path, "", "cannot be read");
    }
    // Parsing without exceptions marks bad JSON as discarded, so the caller sees a ConfigError
    // with the path rather than the JSON library's own exception.
    Json config = Json::parse(*text, nullptr, false);
    if (config.is_discarded()) {
        throw ConfigError(path, "", "is not JSON");
    }
    return FromJson(config, path);
}

// Builds a Define from parsed JSON without touching the shared one. `origin` serves only for
// messages. The server addresses are not chosen yet; that takes a later SetServer.
Define Define::FromJson(const Json& config, const std::string& origin) {
    if (!config.is_object()) {
        throw ConfigError(origin, "", "is not a JSON object");
    }
    Define d;
    d.gameServerType = EnumByName(config, origin, "gameServerType", kGameServerNames);
    d.storeType = EnumByName(config, origin, "storeType", kStoreNames);
    d.loginServerIP = EnumByName(config, origin, "loginServerIP", kLoginServerNames);

    const Json& sets = Member(config, origin, "serverSets");
    if (!sets.is_object()) {
        throw ConfigError(origin, "serverSets", "not an object");
    }
    // All four sets must be present and complete, even though one is used, so changing
    // "loginServerIP" alone cannot lead to a missing address.
    for (const auto& [name, type] : kLoginServerNames) {
        const std::string key = "serverSets." + std::string(name);
        const auto it = sets.find(name);
        if (it == sets.end() || !it->is_object()) {
            throw ConfigError(origin, key, "missing");
        }
        ServerSet set;
        for (auto [field, target] : {std::pair{"web", &set.web}, std::pair{"content", &set.content}}) {
            const auto f = it->find(field);
            if (f == it->end() || !f->is_string()) {
                throw ConfigError(origin, key + "." + field, "missing");
            }
            *target = f->get<std::string>();
            // GetWebURL appends the path directly to the address, so without the closing slash the
            // two would run together. The empty case is tested first because back() needs at least
            // one character.
            if (target->empty() || target->back() != '/') {
                throw ConfigError(origin, key + "." + field, "must end with \"/\"");
            }
        }
        d.serverSets[type] = std::move(set);
    }

    // Both paths must be in the file, yet SetServer replaces them with the chosen set's web
    // address.
    d.serverPath = Text(config, origin, "serverPath");
    d.loginPath = Text(config, origin, "loginPath");
    d.client_major_version = Int(config, origin, "client_major_version");
    d.client_minor_version = Int(config, origin, "client_minor_version");
    d.build_date = Text(config, origin, "build_date");

    d.aesKey = Text(config, origin, "aesKey");
    // These are the three AES key lengths: 128, 192 and 256 bits.
    if (!IsAscii(d.aesKey) || (d.aesKey.size() != 16 && d.aesKey.size() != 24 && d.aesKey.size() != 32)) {
        throw ConfigError(origin, "aesKey", "must be 16, 24 or 32 ASCII characters");
    }
    d.salt = Text(config, origin, "salt");
    // This salt is used whole as the fixed IV, and a CBC IV is one block of 16 bytes.
    if (!IsAscii(d.salt) || d.salt.size() != 16) {
        throw ConfigError(origin, "salt", "must be 16 ASCII characters");
    }
    const size_t by_hour = SaltTable(config, origin, "saltByHour", d.saltByHour);
    const size_t by_minute = SaltTable(config, origin, "saltByMinute", d.saltByMinute);
    const size_t by_second = SaltTable(config, origin, "saltBySecond", d.saltBySecond);
    // Entries within a table are equally long, so checking one sum covers every time of day:
    // pieces of 4, 6 and 6 make 16. Common::TimeIV relies on this.
    if (by_hour + by_minute + by_second != 16) {
        throw ConfigError(origin, "saltBySecond", "second, hour and minute pieces must make 16 characters");
    }

    const Json& devices = Member(config, origin, "enableDeviceID");
    if (!devices.is_array()) {
        throw ConfigError(origin, "enableDeviceID", "not a list");
    }
    for (const auto& id : devices) {
        if (!id.is_string()) {
            throw ConfigError(origin, "enableDeviceID", "entries must be texts");
        }
        d.enableDeviceID.push_back(id.get<std::string>());
    }
    const Json& debug = Member(config, origin, "isDebug");
    // Only a JSON true or false will do; 0, 1 and "true" are refused.
    if (!debug.is_boolean()) {
        throw ConfigError(origin, "isDebug", "not true or false");
    }
    d.isDebug = debug.get<bool>();

    OptionalText(config, origin, "helpDeskHost", d.helpDeskHost, "the help-desk link is off");
    // Empty means the link is off, so the slash is asked for only when a host is given.
    if (!d.helpDeskHost.empty() && d.helpDeskHost.back() != '/') {
        throw ConfigError(origin, "helpDeskHost", "must end with \"/\"");
    }
    OptionalText(config, origin, "helpDeskGameId", d.helpDeskGameId,
                 "the help-desk link carries no device facts");
    OptionalText(config, origin, "helpDeskParamKey", d.helpDeskParamKey,
                 "the help-desk link carries no device facts");
    // The key may be left out, but one that is given must have the 24 bytes that AES-192 takes.
    if (!d.helpDeskParamKey.empty() && (!IsAscii(d.helpDeskParamKey) || d.helpDeskParamKey.size() != 24)) {
        throw ConfigError(origin, "helpDeskParamKey", "must be 24 ASCII characters");
    }
    OptionalText(config, origin, "surveyAddress", d.surveyAddress, "the survey button opens no form");
    OptionalText(config, origin, "faqAddress", d.faqAddress, "the options page's FAQ button opens nothing");
    OptionalText(config, origin, "communityAddress", d.communityAddress,
                 "the options page's community button opens nothing");
    OptionalText(config, origin, "rsaPublicKeyBlob", d.rsaPublicKeyBlob,
                 "texts sealed with the public key are not read");
    // A limit left out of the file keeps the default that `d` was created with.
    OptionalPositive(config, origin, "httpConnectTimeoutMs", d.httpConnectTimeoutMs);
    OptionalPositive(config, origin, "httpTimeoutMs", d.httpTimeoutMs);
    OptionalPositive(config, origin, "replyBodyLimitBytes", d.replyBodyLimitBytes);
    OptionalPositive(config, origin, "downloadTimeoutMs", d.downloadTimeoutMs);
    return d;
}

void Define::Configure(const std::string& path) {
    // Everything that can be refused is refused here, before any shared state changes.
    Define loaded = FromFile(path);
    // The addresses are chosen before the copy is shared, so nobody reading Ins meets new settings
    // without their server.
    loaded.SetServer();
    // The contents are moved into the existing object, so a reference to the shared Define stays
    // valid and sees the new values.
    Ins() = std::move(loaded);
    // The client's general limits are those for downloads. Calls to the game server bring the
    // tighter ServerLimits with their own request, set in Common::CallPacketContaner.
    engine::HttpClient::Ins().SetLimits(Ins().DownloadLimits());
}

engine::HttpLimits Define::ServerLimits() const {
    engine::HttpLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(httpConnectTimeoutMs);
    limits.timeout = std::chrono::milliseconds(httpTimeoutMs);
    limits.maxBodyBytes = static_cast<std::uint64_t>(replyBodyLimitBytes);
    // No redirect is followed, so a sealed form is not passed on to another address.
    limits.maxRedirects = 0;
    return limits;
}

// Shares the connect time-out with ServerLimits but has its own total time and allows three
// redirects. The body size is not set, so it stays at the default of HttpLimits.
engine::HttpLimits Define::DownloadLimits() const {
    engine::HttpLimits limits;
    limits.connectTimeout = std::chrono::milliseconds(httpConnectTimeoutMs);
    limits.timeout = std::chrono::milliseconds(downloadTimeoutMs);
    limits.maxRedirects = 3;
    return limits;
}

void Define::SetServer() {
    auto it = serverSets.find(loginServerIP);
    // The LIVE set stands in when the chosen one is absent. With no sets at all, as in a Define
    // that read no file, the paths stay as they are.
    if (it == serverSets.end()) {
        it = serverSets.find(LoginServerType::LIVE);
    }
    if (it == serverSets.end()) {
        return;
    }
    // One web address serves as web, server and login path; only the content path comes from the
    // other field.
    webServerPath_ = it->second.web;
    serverPath = it->second.web;
    loginPath = it->second.web;
    cdnPath = it->second.content;
}

std::string Define::GetWebURL(std::string_view path) const {
    std::string url = webServerPath_;
    url.append(path);
    // Backslashes are turned over the whole address, so "api\Start\X" is requested as
    // "api/Start/X". The base already ends in a slash, so `path` should not begin with one.
    for (char& c : url) {
        if (c == '\\') {
            c = '/';
        }
    }
    return url;
}

void Define::TimeCheck(int index) {
    // A wrong index is logged and changes nothing. The test for negative values must come before
    // the cast to size_t below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(check_point_time.size())) {
        engine::Debug::LogWarning("Define: TimeCheck index " + std::to_string(index) + " is out of range");
        return;
    }
    // A later call with the same index overwrites the earlier time.
    check_point_time[static_cast<size_t>(index)] = engine::DateTime::Now();
}
