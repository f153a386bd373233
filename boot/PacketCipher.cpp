#include "boot/PacketCipher.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <memory>

#include <libdeflate.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace PacketCipher {
namespace {

// OpenSSL takes int lengths; large inputs go through in pieces.
constexpr size_t kChunk = size_t{1} << 20;

// Smaller output than zlib's default level, in under half its time.
constexpr int kDeflateLevel = 5;

// simdjson's padding.
constexpr size_t kSpareRoom = 64;

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};
struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

const EVP_CIPHER* CipherFor(std::string_view key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw PacketError("AES key must be 16, 24 or 32 bytes");
    }
}

// A failed OpenSSL step leaves its reasons in the thread's error queue; the worker thread runs the
// next job with an empty one.
[[noreturn]] void OpenSslFailed(const char* what) {
    ERR_clear_error();
    throw PacketError(what);
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

constexpr size_t kBlock = 16;

// AES-CBC without padding over `size` bytes at `data`, written over them (OpenSSL allows the output
// to be the input itself). `size` must be a whole number of blocks.
void AesCbcInPlace(char* data, size_t size, std::string_view key, std::string_view iv, bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (iv.size() != kBlock) {
        throw PacketError("AES IV must be 16 bytes");
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1) {
        OpenSslFailed("AES set-up failed");
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    auto* bytes = reinterpret_cast<unsigned char*>(data);
    for (size_t pos = 0; pos < size; pos += kChunk) {
        const size_t n = std::min(kChunk, size - pos);
        int len = 0;
        if (EVP_CipherUpdate(ctx.get(), bytes + pos, &len, bytes + pos, static_cast<int>(n)) != 1 ||
            static_cast<size_t>(len) != n) {
            OpenSslFailed("AES failed");
        }
    }
    int len = 0;
    if (EVP_CipherFinal_ex(ctx.get(), bytes + size, &len) != 1 || len != 0) {
        OpenSslFailed(encrypt ? "AES input is not a whole number of blocks"
                              : "AES cipher text is not a whole number of blocks");
    }
}

// Appends the PKCS#7 padding: 1 to 16 bytes, each holding the count.
void Pad(std::string& bytes) {
    const size_t n = kBlock - bytes.size() % kBlock;
    bytes.append(n, static_cast<char>(n));
}

// The length of `bytes` without its PKCS#7 padding; throws when the padding is not one.
size_t Unpadded(std::string_view bytes) {
    const size_t n = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
    if (n == 0 || n > kBlock || n > bytes.size() ||
        bytes.find_first_not_of(static_cast<char>(n), bytes.size() - n) != std::string_view::npos) {
        throw PacketError("AES padding is wrong");
    }
    return bytes.size() - n;
}

// The encrypting road after deflate: padding and AES over the deflate stream's own buffer.
void EncryptInPlace(std::string& bytes, std::string_view key, std::string_view iv, Padding padding) {
    if (padding == Padding::Pkcs7) {
        Pad(bytes);
    } else if (bytes.size() % kBlock != 0) {
        throw PacketError("AES input is not a whole number of blocks");
    }
    AesCbcInPlace(bytes.data(), bytes.size(), key, iv, true);
}

void DecryptInPlace(std::string& bytes, std::string_view key, std::string_view iv, Padding padding) {
    if (bytes.empty() || bytes.size() % kBlock != 0) {
        throw PacketError("AES cipher text is not a whole number of blocks");
    }
    AesCbcInPlace(bytes.data(), bytes.size(), key, iv, false);
    if (padding == Padding::Pkcs7) {
        bytes.resize(Unpadded(bytes));
    }
}

// One compressor and decompressor per thread, kept: setting one up costs as much as a small packet.
libdeflate_compressor* Compressor() {
    thread_local std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(kDeflateLevel));
    if (!compressor) {
        throw PacketError("deflate set-up failed");
    }
    return compressor.get();
}

libdeflate_decompressor* Decompressor() {
    thread_local std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) {
        throw PacketError("inflate set-up failed");
    }
    return decompressor.get();
}

// The deflate stream of `bytes`, with room behind it for the padding that follows.
std::string Deflate(std::string_view bytes) {
    libdeflate_compressor* compressor = Compressor();
    std::string out(libdeflate_deflate_compress_bound(compressor, bytes.size()) + kBlock, '\0');
    const size_t n =
        libdeflate_deflate_compress(compressor, bytes.data(), bytes.size(), out.data(), out.size());
    if (n == 0) {
        throw PacketError("deflate failed");
    }
    out.resize(n);
    return out;
}

// How much the last inflated packet grew, in eighths: the first guess of the next one's size, so the
// buffer is filled once and zeroed little past the text.
std::atomic<size_t> g_growth_eighths{16 * 8};
constexpr size_t kMaxGuessedGrowth = 32;

// 1 for a byte outside the standard alphabet's 64 characters.
inline unsigned char NotBase64(unsigned char c) {
    const unsigned char letter = static_cast<unsigned char>((c | 0x20) - 'a');
    const unsigned char digit = static_cast<unsigned char>(c - '0');
    return static_cast<unsigned char>((letter >= 26) & (digit >= 10) & (c != '+') & (c != '/'));
}

}  // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                          Padding padding) {
    std::string out(plain);
    EncryptInPlace(out, key, iv, padding);
    return out;
}

std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                          Padding padding) {
    std::string out(cipher);
    DecryptInPlace(out, key, iv, padding);
    return out;
}

std::string RawDeflate(std::string_view bytes) {
    return Deflate(bytes);
}

std::string RawInflate(std::string_view stream, size_t max_bytes) {
    libdeflate_decompressor* decompressor = Decompressor();
    // Whole-buffer inflate into the string itself: sized by the last packet's growth, and inflated
    // again into a larger one (never copied) when that is short.
    const size_t growth = g_growth_eighths.load(std::memory_order_relaxed);
    size_t capacity = std::min(std::max<size_t>(stream.size() / 8 * growth + 4096, 64 * 1024), max_bytes);
    std::string out;
    for (;;) {
        // A little room after the text, so a JSON parser that reads past the end takes it as it is.
        out.resize(capacity + kSpareRoom);
        size_t used_in = 0;
        size_t used_out = 0;
        const libdeflate_result result = libdeflate_deflate_decompress_ex(
            decompressor, stream.data(), stream.size(), out.data(), capacity, &used_in, &used_out);
        if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
            if (capacity >= max_bytes) {
                throw PacketError("inflated packet is above the limit of " + std::to_string(max_bytes) +
                                  " bytes");
            }
            capacity = std::min(capacity * 2, max_bytes);
            out.clear();  // nothing of it is kept, so the larger buffer copies nothing
            continue;
        }
        if (result != LIBDEFLATE_SUCCESS) {
            throw PacketError(stream.empty() ? "deflate stream is truncated" : "deflate stream is damaged");
        }
        if (used_in < stream.size()) {
            throw PacketError("bytes after the end of the deflate stream");
        }
        out.resize(used_out);
        if (stream.size() >= 1024) {
            // An eighth more than this one grew, for the next; a packet that grew far more (a text of
            // one repeated row) would have the next one zero a buffer it does not need, so the guess
            // stops at kMaxGuessedGrowth and a larger growth is found by growing the buffer.
            const size_t eighths = used_out * 8 / stream.size() + 1;
            g_growth_eighths.store(std::min(eighths, kMaxGuessedGrowth * 8), std::memory_order_relaxed);
        }
        return out;
    }
}

std::string Base64Encode(std::string_view bytes) {
    constexpr size_t kPiece = (kChunk / 3) * 3;
    std::string out;
    out.resize((bytes.size() + 2) / 3 * 4 + 1);
    size_t written = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += kPiece) {
        const size_t n = std::min(kPiece, bytes.size() - pos);
        written += static_cast<size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            reinterpret_cast<const unsigned char*>(bytes.data() + pos), static_cast<int>(n)));
    }
    out.resize(written);
    return out;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw PacketError("Base64 length is not a multiple of 4");
    }
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    constexpr size_t kPiece = (kChunk / 4) * 4;
    std::string out(text.size() / 4 * 3, '\0');
    size_t written = 0;
    const size_t body = text.size() - padding;
    for (size_t pos = 0; pos < text.size(); pos += kPiece) {
        const size_t n = std::min(kPiece, text.size() - pos);
        // EVP_DecodeBlock refuses every byte outside the alphabet but the white space it trims from
        // either end of what it is given, and '=', which it reads as zero bits wherever it stands: those
        // are checked here, a piece at a time while it is in the cache for the decode, rather than every
        // byte in a pass of its own.
        const size_t end = std::min(pos + n, body);
        if (pos < end && (NotBase64(static_cast<unsigned char>(text[pos])) ||
                          NotBase64(static_cast<unsigned char>(text[end - 1])) ||
                          std::memchr(text.data() + pos, '=', end - pos) != nullptr)) {
            throw PacketError("not a Base64 text");
        }
        const int len =
            EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + written),
                            reinterpret_cast<const unsigned char*>(text.data() + pos), static_cast<int>(n));
        if (len < 0) {
            throw PacketError("not a Base64 text");
        }
        written += static_cast<size_t>(len);
    }
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(written - padding);
    return out;
}

std::string Seal(std::string_view text, std::string_view key, std::string_view iv) {
    PacketEncryptJob job{text, key, iv, {}};
    job.Execute();
    return std::move(job.output);
}

std::string Open(std::string_view cipher_text, std::string_view key, std::string_view iv, size_t max_bytes) {
    PacketDecryptJob job{cipher_text, key, iv, max_bytes, {}};
    job.Execute();
    return std::move(job.output);
}

}  // namespace PacketCipher

void PacketEncryptJob::Execute() {
    std::string stream = PacketCipher::Deflate(input);
    PacketCipher::EncryptInPlace(stream, key, iv, PacketCipher::Padding::Pkcs7);
    output = PacketCipher::Base64Encode(stream);
}

void PacketDecryptJob::Execute() {
    std::string stream = PacketCipher::Base64Decode(input);
    PacketCipher::DecryptInPlace(stream, key, iv, PacketCipher::Padding::Pkcs7);
    output = PacketCipher::RawInflate(stream, maxBytes);
    if (output.starts_with("\xEF\xBB\xBF")) {
        output.erase(0, 3);
    }
}
