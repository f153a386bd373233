#include "boot/PacketCipher.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <libdeflate.h>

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

std::string AesCbc(std::string_view input, std::string_view key, std::string_view iv, Padding padding,
                   bool encrypt) {
    const EVP_CIPHER* cipher = CipherFor(key);
    if (iv.size() != 16) {
        throw PacketError("AES IV must be 16 bytes");
    }
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx ||
        EVP_CipherInit_ex(ctx.get(), cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                          reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0) != 1) {
        OpenSslFailed("AES set-up failed");
    }
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding == Padding::Pkcs7 ? 1 : 0);
    std::string out(input.size() + 16, '\0');
    size_t written = 0;
    for (size_t pos = 0; pos < input.size(); pos += kChunk) {
        const size_t n = std::min(kChunk, input.size() - pos);
        int len = 0;
        if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data() + written), &len,
                             reinterpret_cast<const unsigned char*>(input.data() + pos),
                             static_cast<int>(n)) != 1) {
            OpenSslFailed("AES failed");
        }
        written += static_cast<size_t>(len);
    }
    int len = 0;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data() + written), &len) != 1) {
        OpenSslFailed(encrypt ? "AES input is not a whole number of blocks" : "AES padding is wrong");
    }
    written += static_cast<size_t>(len);
    out.resize(written);
    return out;
}

// true for the 64 characters of the standard alphabet.
constexpr std::array<bool, 256> kBase64Alphabet = [] {
    std::array<bool, 256> table{};
    for (unsigned char c :
         std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")) {
        table[c] = true;
    }
    return table;
}();

}  // namespace

std::string AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv,
                          Padding padding) {
    return AesCbc(plain, key, iv, padding, true);
}

std::string AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv,
                          Padding padding) {
    if (cipher.empty() || cipher.size() % 16 != 0) {
        throw PacketError("AES cipher text is not a whole number of blocks");
    }
    return AesCbc(cipher, key, iv, padding, false);
}

std::string RawDeflate(std::string_view bytes) {
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(kDeflateLevel));
    if (!compressor) {
        throw PacketError("deflate set-up failed");
    }
    std::string out(libdeflate_deflate_compress_bound(compressor.get(), bytes.size()), '\0');
    const size_t n = libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), out.data(), out.size());
    if (n == 0) {
        throw PacketError("deflate failed");
    }
    out.resize(n);
    return out;
}

std::string RawInflate(std::string_view stream) {
    std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(libdeflate_alloc_decompressor());
    if (!decompressor) {
        throw PacketError("inflate set-up failed");
    }
    // Whole-buffer inflate: guess the size generously, and grow and start again when it is short. The
    // buffer is left uninitialised; only the inflated bytes are copied out.
    size_t capacity = std::min(std::max<size_t>(stream.size() * 16, 64 * 1024), kMaxInflatedBytes);
    for (;;) {
        std::unique_ptr<char[]> buffer(new char[capacity]);
        size_t used_in = 0;
        size_t used_out = 0;
        const libdeflate_result result = libdeflate_deflate_decompress_ex(
            decompressor.get(), stream.data(), stream.size(), buffer.get(), capacity, &used_in, &used_out);
        if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
            if (capacity >= kMaxInflatedBytes) {
                throw PacketError("inflated packet is too large");
            }
            capacity = std::min(capacity * 4, kMaxInflatedBytes);
            continue;
        }
        if (result != LIBDEFLATE_SUCCESS) {
            throw PacketError(stream.empty() ? "deflate stream is truncated" : "deflate stream is damaged");
        }
        if (used_in < stream.size()) {
            throw PacketError("bytes after the end of the deflate stream");
        }
        // A little room after the text, so a JSON parser that reads past the end takes it as it is.
        std::string out;
        out.reserve(used_out + kSpareRoom);
        out.assign(buffer.get(), used_out);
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
    bool valid = true;
    for (size_t i = 0, end = text.size() - padding; i < end; ++i) {
        valid &= kBase64Alphabet[static_cast<unsigned char>(text[i])];
    }
    if (!valid) {
        throw PacketError("not a Base64 text");
    }
    constexpr size_t kPiece = (kChunk / 4) * 4;
    std::string out(text.size() / 4 * 3, '\0');
    size_t written = 0;
    for (size_t pos = 0; pos < text.size(); pos += kPiece) {
        const size_t n = std::min(kPiece, text.size() - pos);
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
    PacketEncryptJob job{std::string(text), std::string(key), std::string(iv), {}};
    job.Execute();
    return Base64Encode(job.output);
}

std::string Open(std::string_view cipher_text, std::string_view key, std::string_view iv) {
    PacketDecryptJob job{Base64Decode(cipher_text), std::string(key), std::string(iv), {}};
    job.Execute();
    std::string text = RawInflate(job.output);
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.erase(0, 3);
    }
    return text;
}

}  // namespace PacketCipher

void PacketEncryptJob::Execute() {
    output = PacketCipher::AesCbcEncrypt(PacketCipher::RawDeflate(input), key, iv);
}

void PacketDecryptJob::Execute() {
    output = PacketCipher::AesCbcDecrypt(input, key, iv);
}
