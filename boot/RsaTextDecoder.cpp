/*
 * Turns RSA-sealed blocks back into text with OpenSSL's big-number arithmetic. Decode takes its
 * key from CurrentKey, which holds the last parsed result in a function static and calls
 * ReadKeyBlob when the configured blob differs. Each whole block then goes through DecodeBlock,
 * and one failing block discards the text gathered so far.
 */
#include "boot/RsaTextDecoder.h"

#include <algorithm>
#include <memory>

#include <openssl/bn.h>

#include "boot/Define.h"
#include "boot/PacketCipher.h"
#include "engine/core/Debug.h"
#include "engine/text/Text.h"

namespace {

using BigNum = std::unique_ptr<BIGNUM, void (*)(BIGNUM*)>;

BigNum FromBytes(std::string_view bytes) {
    return BigNum(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()), nullptr),
                  BN_free);
}

// The key derived from the configured blob, again only when the configuration changes.
struct DerivedKey {
    std::string blob;
    std::optional<RsaTextDecoder::PublicKey> key;
};

const std::optional<RsaTextDecoder::PublicKey>& CurrentKey() {
    // The starting blob is not Base64 text, so the first real blob differs from it and gets
    // parsed.
    static DerivedKey derived{"\x01", std::nullopt};
    const std::string& blob = Define::Ins().rsaPublicKeyBlob;
    if (derived.blob != blob) {
        // Stored before parsing, so an unusable blob is tried once and later calls get the empty
        // key without decoding it again.
        derived.blob = blob;
        derived.key.reset();
        try {
            derived.key = RsaTextDecoder::ReadKeyBlob(PacketCipher::Base64Decode(blob));
        } catch (const std::exception&) {
            derived.key.reset();
        }
    }
    return derived.key;
}

std::optional<std::string> DecodeBlock(std::string_view block, const BIGNUM* exponent, const BIGNUM* modulus,
                                       BN_CTX* ctx) {
    BigNum c = FromBytes(block);
    BigNum m(BN_new(), BN_free);
    if (!c || !m || BN_mod_exp(m.get(), c.get(), exponent, modulus, ctx) != 1)
        return std::nullopt;
    // BN_bn2bin writes no leading zero bytes.
    std::string bytes(static_cast<size_t>(BN_num_bytes(m.get())), '\0');
    // No padding is stripped: m = 0x4142 gives "AB", and m = 0 gives an empty string, which still
    // counts as decoded.
    BN_bn2bin(m.get(), reinterpret_cast<unsigned char*>(bytes.data()));
    return bytes;
}

}  // namespace

std::optional<RsaTextDecoder::PublicKey> RsaTextDecoder::ReadKeyBlob(std::string_view blob) {
    if (blob.size() != kBlobLength)
        return std::nullopt;
    PublicKey key;
    // Highest byte first: bytes 16 to 18 holding 01 00 01 build 1, 256, then 65537. The cast keeps
    // bytes above 0x7F from sign-extending.
    for (int i = 18; i >= 16; --i)
        key.exponent = key.exponent << 8 | static_cast<uint8_t>(blob[static_cast<size_t>(i)]);
    // The blob keeps the modulus least significant byte first.
    key.modulus.resize(kBlockLength);
    // Index 0 takes byte 147 and index 127 takes byte 20, so the header stays out.
    for (size_t i = 0; i < kBlockLength; ++i)
        key.modulus[i] = blob[kBlobLength - 1 - i];
    if (key.exponent == 0 ||
        std::all_of(key.modulus.begin(), key.modulus.end(), [](char b) { return b == 0; })) {
        return std::nullopt;
    }
    return key;
}

std::string RsaTextDecoder::Decode(std::string_view cipher, bool stripEnds) {
    // No key configured: the feature is off, as the configuration said when it was read.
    if (Define::Ins().rsaPublicKeyBlob.empty())
        return {};
    const auto& key = CurrentKey();
    if (!key) {
        engine::Debug::LogError("RsaTextDecoder: the configured public key is not usable");
        return {};
    }
    BigNum exponent(BN_new(), BN_free);
    BigNum modulus = FromBytes(key->modulus);
    std::unique_ptr<BN_CTX, void (*)(BN_CTX*)> ctx(BN_CTX_new(), BN_CTX_free);
    if (!exponent || !modulus || !ctx || BN_set_word(exponent.get(), key->exponent) != 1)
        return {};

    std::string text;
    for (size_t at = 0; at + kBlockLength <= cipher.size(); at += kBlockLength) {
        auto block = DecodeBlock(cipher.substr(at, kBlockLength), exponent.get(), modulus.get(), ctx.get());
        if (!block) {
            engine::Debug::LogError("RsaTextDecoder: a block could not be read");
            return {};
        }
        // Joined as raw bytes before any counting, so a UTF-8 character may span two blocks.
        text += *block;
    }
    if (!stripEnds)
        return text;
    const size_t units = engine::Utf16Length(text);
    // The guard keeps the unsigned units - 2 from wrapping; 5 units keep the middle 3.
    return units < 2 ? std::string() : engine::Utf16Substring(text, 1, units - 2);
}
