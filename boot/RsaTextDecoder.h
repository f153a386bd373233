// Text sealed with the private half of an RSA key, read back with the public half: every 128-byte
// block c gives m = c^e mod n, whose big-endian bytes (leading zeros skipped) are UTF-8 text. The
// public key is a 148-byte key blob (20-byte header with the exponent in bytes 16 to 18, then the
// modulus least significant byte first), Base64 in the configuration (Define::rsaPublicKeyBlob).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class RsaTextDecoder {
  public:
    static constexpr size_t kBlockLength = 128;
    static constexpr size_t kBlobLength = 148;

    // The blocks' texts joined in order; a rest shorter than a block is ignored. With `stripEnds` the
    // first and the last character (UTF-16 units) are removed; a text too short for that gives "".
    // Without a usable key: "" and a log line.
    static std::string Decode(std::string_view cipher, bool stripEnds);

    // The exponent and modulus (big-endian bytes) of a key blob; nullopt for a blob that is not one.
    struct PublicKey {
        uint32_t exponent = 0;
        std::string modulus;  // 128 bytes, most significant first
    };
    static std::optional<PublicKey> ReadKeyBlob(std::string_view blob);
};
