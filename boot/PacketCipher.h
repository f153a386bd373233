// The building blocks of the packet cipher, with the key and IV given explicitly: AES-CBC, raw
// DEFLATE (no zlib or gzip header, no checksum) and Base64 (standard alphabet, "=" padding, no line
// breaks). OpenSSL's libcrypto and libdeflate do the work. `Common` puts them together with the configured
// key and salts; the development server and the tests use them as they are.
//
// Byte strings are std::string. Every reading step throws PacketError on input it cannot use.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class PacketError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace PacketCipher {

enum class Padding { Pkcs7, None };

// AES in CBC mode; the key length (16, 24 or 32 bytes) selects AES-128/192/256, the IV is 16 bytes.
// With Padding::None the input must be a whole number of blocks.
std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                          Padding padding = Padding::Pkcs7);
std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                          Padding padding = Padding::Pkcs7);

std::string RawDeflate(std::string_view bytes);
// Inflates a complete raw DEFLATE stream; a truncated stream, trailing bytes or output beyond
// kMaxInflatedBytes fail.
std::string RawInflate(std::string_view stream);
inline constexpr size_t kMaxInflatedBytes = size_t{256} << 20;

std::string Base64Encode(std::string_view bytes);
// Strict: length a multiple of 4, only the standard alphabet, "=" only as the last one or two.
std::string Base64Decode(std::string_view text);

// The whole packet cipher: deflate, AES-CBC with PKCS#7, Base64 (and back; a leading UTF-8
// byte-order mark of the plain text is dropped).
std::string Seal(std::string_view text, std::string_view key, std::string_view iv);
std::string Open(std::string_view cipher_text, std::string_view key, std::string_view iv);

}  // namespace PacketCipher

// The two heavy steps of the packet cipher as self-contained jobs: each holds copies of its input,
// key and IV, so it can run on a worker thread while the caller waits for it.
struct PacketEncryptJob {
    std::string input;  // plain bytes
    std::string key;
    std::string iv;
    std::string output;  // the complete cipher bytes (deflated, then encrypted)
    void Execute();
};

struct PacketDecryptJob {
    std::string input;  // cipher bytes
    std::string key;
    std::string iv;
    std::string output;  // the decrypted (still deflated) bytes
    void Execute();
};
