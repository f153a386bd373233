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

// The largest inflated text where the caller names no limit of its own.
inline constexpr size_t kMaxInflatedBytes = size_t{256} << 20;

std::string RawDeflate(std::string_view bytes);
// Inflates a complete raw DEFLATE stream; a truncated stream, trailing bytes or output beyond
// `max_bytes` fail.
std::string RawInflate(std::string_view stream, size_t max_bytes = kMaxInflatedBytes);

std::string Base64Encode(std::string_view bytes);
// Strict: length a multiple of 4, only the standard alphabet, "=" only as the last one or two.
std::string Base64Decode(std::string_view text);

// The whole packet cipher: deflate, AES-CBC with PKCS#7, Base64 (and back; a leading UTF-8
// byte-order mark of the plain text is dropped, and a text above `max_bytes` fails).
std::string Seal(std::string_view text, std::string_view key, std::string_view iv);
std::string Open(std::string_view cipher_text, std::string_view key, std::string_view iv,
                 size_t max_bytes = kMaxInflatedBytes);

}  // namespace PacketCipher

// The two roads of the packet cipher as jobs that can run on a worker thread while the caller waits
// for them. They hold views: the caller keeps the text, key and IV until the job has run. Each step
// writes its result over the one before where it can, so the text is never copied whole.
struct PacketEncryptJob {
    std::string_view input;  // plain text
    std::string_view key;
    std::string_view iv;
    std::string output;  // the packet: Base64 of the encrypted deflate stream
    void Execute();
};

struct PacketDecryptJob {
    std::string_view input;  // the packet
    std::string_view key;
    std::string_view iv;
    size_t maxBytes = PacketCipher::kMaxInflatedBytes;  // the largest plain text taken
    std::string output;                                 // the plain text
    void Execute();
};
