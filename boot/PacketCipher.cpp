#include "boot/PacketCipher.h"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

namespace PacketCipher {
namespace {

// OpenSSL and zlib take int / uInt lengths; large inputs go through in pieces.
constexpr size_t kChunk = size_t{1} << 20;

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
    z_stream zs{};
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw PacketError("deflate set-up failed");
    }
    std::string out(deflateBound(&zs, static_cast<uLong>(std::min(bytes.size(), kChunk))) + 64, '\0');
    size_t pos = 0;
    int status = Z_OK;
    do {
        const size_t n = std::min(kChunk, bytes.size() - pos);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + pos));
        zs.avail_in = static_cast<uInt>(n);
        pos += n;
        const int flush = pos == bytes.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (zs.total_out + 64 > out.size()) {
                out.resize(out.size() * 2);
            }
            zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
            zs.avail_out = static_cast<uInt>(std::min(out.size() - zs.total_out, kChunk * 4));
            status = deflate(&zs, flush);
        } while (zs.avail_in > 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    } while (pos < bytes.size());
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string RawInflate(std::string_view stream) {
    z_stream zs{};
    if (inflateInit2(&zs, -15) != Z_OK) {
        throw PacketError("inflate set-up failed");
    }
    std::string out(std::min(std::max<size_t>(stream.size() * 8, 256), kMaxInflatedBytes), '\0');
    size_t pos = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            if (pos == stream.size()) {
                inflateEnd(&zs);
                throw PacketError("deflate stream is truncated");
            }
            const size_t n = std::min(kChunk, stream.size() - pos);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data() + pos));
            zs.avail_in = static_cast<uInt>(n);
            pos += n;
        }
        if (zs.total_out == out.size()) {
            if (out.size() >= kMaxInflatedBytes) {
                inflateEnd(&zs);
                throw PacketError("inflated packet is too large");
            }
            out.resize(std::min(out.size() * 2, kMaxInflatedBytes));
        }
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + zs.total_out);
        zs.avail_out = static_cast<uInt>(std::min(out.size() - zs.total_out, kChunk * 4));
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            inflateEnd(&zs);
            throw PacketError("deflate stream is damaged");
        }
    }
    const bool trailing = zs.avail_in > 0 || pos < stream.size();
    out.resize(zs.total_out);
    inflateEnd(&zs);
    if (trailing) {
        throw PacketError("bytes after the end of the deflate stream");
    }
    return out;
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
