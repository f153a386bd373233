/*
 * Builds the link to the help-desk page, with facts about the device, the app and the player
 * sealed into one query parameter. GetHelpDeskUrl writes them as a JSON text, encrypts that with
 * AES-192, encodes it as Base64, escapes it for the URL and appends it to the base address. A step
 * that yields nothing leaves the plain link, and an empty host leaves an empty string. The package
 * and version names come from the device service once and are then shared by all callers until
 * ResetNames.
 */
#include "boot/CSHelper.h"

#include <memory>
#include <vector>

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "boot/Define.h"
#include "boot/PacketCipher.h"
#include "boot/UrlEscape.h"
#include "engine/core/Debug.h"
#include "engine/platform/DateTime.h"
#include "engine/services/Services.h"

namespace {

struct Names {
    bool asked = false;
    std::string package;
    std::string version;
};

Names& CachedNames() {
    static Names names;
    return names;
}

const Names& AskedNames() {
    Names& names = CachedNames();
    // The flag is set before the device answers, so a failed lookup is remembered too. The names
    // stand or fall together: if either is missing, both become kNotSupported.
    if (!names.asked) {
        names.asked = true;
        const engine::DeviceService& device = engine::Services::Device();
        const auto package = device.PackageName();
        const auto version = package ? device.VersionName() : std::nullopt;
        if (package && version) {
            names.package = *package;
            names.version = *version;
        } else {
            names.package = std::string(CSHelper::kNotSupported);
            names.version = std::string(CSHelper::kNotSupported);
        }
    }
    return names;
}

// One member's value as a JSON string, quotes included.
std::string Quoted(std::string_view value) {
    // With the replace handler, invalid UTF-8 in a device or player name becomes U+FFFD; the
    // default handler would throw.
    return nlohmann::json(std::string(value)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string BaseUrl() {
    return Define::Ins().helpDeskHost + std::string(CSHelper::kPage) +
           "?ver=" + std::string(CSHelper::kProtocolVersion);
}

}  // namespace

std::string CSHelper::GetVersionName() {
    return AskedNames().version;
}

std::string CSHelper::GetPackageName() {
    return AskedNames().package;
}

void CSHelper::ResetNames() {
    // Clearing the flag along with the names makes the next getter ask the device again.
    CachedNames() = Names{};
}

std::string CSHelper::HelpDeskBlock(std::string_view userId, std::string_view userName, int64_t ticks) {
    const engine::DeviceService& device = engine::Services::Device();
    // An array keeps the members in this order; a default nlohmann object would sort them by key.
    const std::pair<const char*, std::string> members[] = {
        {"dm", device.Model()},
        {"dn", device.Name()},
        {"dt", engine::DeviceTypeName(device.Type())},
        {"gd", std::to_string(device.GraphicsDeviceId())},
        {"gn", device.GraphicsDeviceName()},
        {"os", device.OperatingSystem()},
        {"usrID", std::string(userId)},
        {"gameID", Define::Ins().helpDeskGameId},
        {"make", std::to_string(ticks)},
        {"ver", GetVersionName()},
        {"bi", GetPackageName()},
        {"usrNm", std::string(userName)},
    };
    std::string block = "{";
    bool first = true;
    for (const auto& [key, value] : members) {
        if (!first)
            block += ", ";
        first = false;
        block += "\"" + std::string(key) + "\":" + Quoted(value);
    }
    return block + " }";
}

std::optional<std::string> CSHelper::EncryptBlock(std::string_view block, std::string_view key) {
    // OpenSSL gets the key as a bare pointer and reads 24 bytes for AES-192, so any other length
    // is refused here.
    if (key.size() != 24)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_192_ecb(), nullptr, k, nullptr) != 1)
        return std::nullopt;
    // Padding adds 1 to 16 bytes: a block of 30 becomes 32, one of 32 becomes 48.
    std::vector<unsigned char> out(block.size() + 16);
    int written = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), out.data(), &written,
                          reinterpret_cast<const unsigned char*>(block.data()),
                          static_cast<int>(block.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
        return std::nullopt;
    }
    // Only the bytes written are encoded: for a block of 30 the buffer holds 46, of which 32
    // count.
    return PacketCipher::Base64Encode(
        std::string_view(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(written + tail)));
}

std::string CSHelper::GetHelpDeskUrl(int64_t userId, std::optional<std::string> userName) {
    return GetHelpDeskUrl(std::to_string(userId), std::move(userName));
}

std::string CSHelper::GetHelpDeskUrl(std::string_view userId, std::optional<std::string> userName) {
    const Define& define = Define::Ins();
    // Switched off by the configuration, which said so when it was read.
    if (define.helpDeskHost.empty())
        return {};
    const std::string base = BaseUrl();
    if (define.helpDeskGameId.empty() || define.helpDeskParamKey.empty())
        return base;
    const std::string block = HelpDeskBlock(userId, userName.value_or(""), engine::DateTime::Now().Ticks());
    const auto sealed = EncryptBlock(block, Define::Ins().helpDeskParamKey);
    // Base64 can contain '+', '/' and '=', which have meanings of their own in a URL, hence the
    // escaping.
    const auto escaped = sealed ? UrlEscape(*sealed) : std::nullopt;
    if (!escaped) {
        engine::Debug::LogWarning("CSHelper: help-desk block not sealed; plain link");
        return base;
    }
    return base + "&param=" + *escaped;
}
