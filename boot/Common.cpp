/*
 * Turns request forms into sealed envelopes and sealed text back into plain text, reading key,
 * salts and size limits from the shared Define at each call. EncryptPacket and DecryptPacket hand
 * their work to the job pool through Seal and Open and wait for it. CallPacketContaner reads the
 * clock once, lets WriteEnvelope build the body and returns that time, which the caller must keep
 * for the reply. Define has to be configured first: without a key or salts the cipher calls throw
 * PacketError.
 */
#include "boot/Common.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "boot/Define.h"
#include "engine/platform/Jobs.h"

namespace {

// The pool the cipher's jobs run on. OpenSSL is set up when the program starts, before any pool
// exists, so its clean-up at exit comes after the pool's end (exit handlers run last-registered
// first), and each worker gives back its OpenSSL state as it ends; otherwise that state outlives the
// clean-up and leaks.
const bool kOpenSslFirst = OPENSSL_init_crypto(0, nullptr) == 1;

engine::JobSystem& CipherJobs() {
    // The static is initialised once, on the first packet, so the exit hook is set a single time
    // and before any cipher job has run.
    static engine::JobSystem& jobs = []() -> engine::JobSystem& {
        (void)kOpenSslFirst;
        engine::JobSystem& pool = engine::JobSystem::Ins();
        pool.SetWorkerExit([] { OPENSSL_thread_stop(); });
        return pool;
    }();
    return jobs;
}

// Both roads run as worker jobs that the caller waits for at once, so the jobs read the caller's text
// where it lies.
std::string Seal(std::string_view text, const std::string& key, const std::string& iv) {
    PacketEncryptJob job{text, key, iv, {}};
    CipherJobs().Run([&job] { job.Execute(); });
    return std::move(job.output);
}

std::string Open(std::string_view cipher_text, const std::string& key, const std::string& iv,
                 size_t max_bytes) {
    PacketDecryptJob job{cipher_text, key, iv, max_bytes, {}};
    CipherJobs().Run([&job] { job.Execute(); });
    return std::move(job.output);
}

// A reply's plain text may be as long as a reply body may be.
size_t InflateLimit() {
    return static_cast<size_t>(Define::Ins().replyBodyLimitBytes);
}

// Only an empty key is refused here; its length was checked when Define read the file. The
// reference points into the shared Define, so it must not be kept past Define::shutdown.
const std::string& Key() {
    const std::string& key = Define::Ins().aesKey;
    if (key.empty()) {
        throw PacketError("no cipher key configured");
    }
    return key;
}

const std::string& FixedIV() {
    const std::string& salt = Define::Ins().salt;
    // AES works in blocks of 16 bytes and CBC needs an IV of exactly one block.
    if (salt.size() != 16) {
        throw PacketError("no cipher salt configured");
    }
    return salt;
}

}  // namespace

std::string Common::TimeIV(RequestTime time) {
    // The salts are picked by UTC clock time, so a local time is converted first; otherwise two
    // sides in different time zones would build different IVs for the same moment.
    if (time.Kind() == engine::DateTimeKind::Local) {
        time = time.ToUniversalTime();
    }
    const Define& d = Define::Ins();
    // The order is second, hour, minute: 15:04:05 gives saltBySecond[5] + saltByHour[15] +
    // saltByMinute[4]. Both sides must join the pieces alike.
    std::string iv =
        d.saltBySecond[time.Second()] + d.saltByHour[time.Hour()] + d.saltByMinute[time.Minute()];
    if (iv.size() != 16) {
        throw PacketError("no cipher salts configured");
    }
    return iv;
}

std::string Common::EncryptPacket(std::string_view text) {
    return Seal(text, Key(), FixedIV());
}

std::string Common::EncryptPacket(std::string_view text, RequestTime time) {
    return Seal(text, Key(), TimeIV(time));
}

std::string Common::DecryptPacket(std::string_view cipher_text) {
    return Open(cipher_text, Key(), FixedIV(), InflateLimit());
}

std::string Common::DecryptPacket(std::string_view cipher_text, RequestTime time) {
    return DecryptPacket(cipher_text, time, InflateLimit());
}

std::string Common::DecryptPacket(std::string_view cipher_text, RequestTime time, size_t max_bytes) {
    return Open(cipher_text, Key(), TimeIV(time), max_bytes);
}

// Unlike EncryptPacket, the four string forms call the cipher directly on the caller's thread,
// without a pool job.
std::string Common::EncryptString_AES(std::string_view text) {
    return PacketCipher::Base64Encode(PacketCipher::AesCbcEncrypt(text, Key(), FixedIV()));
}

std::string Common::EncryptString_AES(std::string_view text, RequestTime time) {
    return PacketCipher::Base64Encode(PacketCipher::AesCbcEncrypt(text, Key(), TimeIV(time)));
}

std::string Common::DecryptString_AES(std::string_view cipher_text) {
    // The steps of EncryptString_AES are undone in reverse: Base64 first, then the cipher.
    return PacketCipher::AesCbcDecrypt(PacketCipher::Base64Decode(cipher_text), Key(), FixedIV());
}

std::string Common::DecryptString_AES(std::string_view cipher_text, RequestTime time) {
    return PacketCipher::AesCbcDecrypt(PacketCipher::Base64Decode(cipher_text), Key(), TimeIV(time));
}

std::string Common::MD5Hash(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr) != 1) {
        throw PacketError("MD5 failed");
    }
    // The buffer has room for the largest digest OpenSSL knows, so only the first `size` bytes, 16
    // for MD5, are encoded.
    return PacketCipher::Base64Encode(std::string_view(reinterpret_cast<const char*>(digest), size));
}

std::string Common::MD5Hash(int32_t value) {
    return MD5Hash(std::to_string(value));
}

std::string Common::MD5Hash(float value) {
    return MD5Hash(FloatText(value));
}

std::string Common::FloatText(float value) {
    // printf would write "NAN" and "INF" for these values, so their texts are given by hand before
    // it is reached.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero also compares equal to 0 and would otherwise come out as "-0".
    if (value == 0.0f) {
        return "0";
    }
    char text[32];
    // Trailing zeros are dropped and large values change to an exponent: 0.5 gives "0.5", 1234567
    // gives "1234567" and 10000000 gives "1E+07". The longest result is far below 32 characters.
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

std::string Common::Base64Encode(std::string_view text) {
    return PacketCipher::Base64Encode(text);
}

std::string Common::Base64Decode(std::string_view base64) {
    return PacketCipher::Base64Decode(base64);
}

std::string Common::CompressionByDeflate(std::string_view text) {
    return PacketCipher::Base64Encode(PacketCipher::RawDeflate(text));
}

std::string Common::DeCompressionFromDeflate(std::string_view base64) {
    return PacketCipher::RawInflate(PacketCipher::Base64Decode(base64), InflateLimit());
}

std::string Common::WriteEnvelope(const Form& form, RequestTime time) {
    // A null form would dump as "null", which OpenEnvelope refuses because it is not an object.
    const std::string contents = form.is_null() ? "{}" : form.dump();
    nlohmann::ordered_json envelope;
    // The time is sealed with the fixed IV because the reader needs it before it can build the
    // time IV that opens the contents.
    envelope["ts"] = EncryptPacket(time.ToString());
    envelope["contents"] = EncryptPacket(contents, time);
    return envelope.dump();
}

RequestTime Common::CallPacketContaner(engine::HttpRequestSpec& request, const Form& form) {
    // Every envelope goes to the game server, so its request takes the server's limits here, once.
    const engine::HttpLimits limits = Define::Ins().ServerLimits();
    request.connectTimeout = limits.connectTimeout;
    request.timeout = limits.timeout;
    request.maxBodyBytes = limits.maxBodyBytes;
    request.maxRedirects = limits.maxRedirects;
    // The time is read once for both the envelope and the return value. A second reading could
    // fall into the next second and pick another salt, and the IVs would no longer agree.
    const RequestTime time = RequestTime::UtcNow();
    request.body = WriteEnvelope(form, time);
    // Header names ignore letter case, so "content-type" set by a caller must go too, or the
    // request would carry the header twice. Comparing the length first keeps longer names that
    // merely begin with these 12 characters.
    std::erase_if(request.headers, [](const auto& header) {
        return header.first.size() == 12 && strncasecmp(header.first.c_str(), "Content-Type", 12) == 0;
    });
    request.headers.emplace_back("Content-Type", "application/json");
    return time;
}

Common::OpenedEnvelope Common::OpenEnvelope(std::string_view body) {
    return OpenEnvelope(body, InflateLimit());
}

Common::OpenedEnvelope Common::OpenEnvelope(std::string_view body, size_t max_bytes) {
    // With exceptions off, broken JSON yields a discarded value, which is not an object and so
    // ends in the same PacketError as a missing member.
    const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
    if (!envelope.is_object() || !envelope.contains("ts") || !envelope.contains("contents") ||
        !envelope["ts"].is_string() || !envelope["contents"].is_string()) {
        throw PacketError("not an envelope");
    }
    OpenedEnvelope opened;
    // The time's text is held to the form's limit too, never to the larger one of a reply.
    const auto time = RequestTime::ParseUtc(Open(envelope["ts"].get_ref<const std::string&>(), Key(),
                                                 FixedIV(), std::min(max_bytes, InflateLimit())));
    if (!time) {
        throw PacketError("envelope time is not a date-time");
    }
    // The time has to be stored before the contents are opened, since it decides their IV.
    opened.time = *time;
    opened.form = nlohmann::json::parse(
        DecryptPacket(envelope["contents"].get_ref<const std::string&>(), opened.time, max_bytes), nullptr,
        false);
    if (!opened.form.is_object()) {
        throw PacketError("envelope contents are not a JSON object");
    }
    return opened;
}
