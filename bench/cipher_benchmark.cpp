// The packet cipher on a 5 MB JSON document (the size of a master-data reply), beside the same steps
// done with bare library calls: with zlib (the deflate library the game's own platform used) and
// with libdeflate at the cipher's level, the floor the cipher can reach. Goals: decrypt at most 0.55
// of the zlib floor, both roads within 1.05 of the libdeflate floor. Wall time: the cipher steps run
// as worker jobs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>

#include <libdeflate.h>
#include <openssl/evp.h>
#include <zlib.h>

#include "boot/Common.h"
#include "boot/Define.h"

namespace {

// Rows of mixed numbers and texts, so deflate sees data about as compressible as master data.
const std::string& Document() {
    // The text is built on the first call and kept for the life of the process, so callers may
    // hold the reference, and a case that asks for it before its timing loop doesn't time the
    // building.
    static const std::string doc = [] {
        std::string text = "{\"r_unit\":[";
        uint32_t x = 12345;
        // Unsigned arithmetic wraps at 2^32, which is well defined, and the fixed start value
        // gives a build the same text on every run.
        auto next = [&x] { return x = x * 1103515245u + 12345u; };
        // The size is tested before a row is added, so the last row carries the text a little past
        // 5,000,000 bytes; byte counts must come from size(), not from that limit.
        for (int i = 0; text.size() < 5'000'000; ++i) {
            if (i)
                text += ',';
            text += "{\"unit_id\":\"" + std::to_string(100000 + i) + "\",\"name_tk\":\"UNIT_NAME_" +
                    std::to_string(next() % 5000) + "\",\"hp\":\"" + std::to_string(next() % 90000) +
                    "\",\"atk\":\"" + std::to_string(next() % 9000) + "\",\"speed\":\"" +
                    std::to_string(next() % 300) + "." + std::to_string(next() % 100) + "\",\"skill\":\"" +
                    std::to_string(211000 + next() % 80000) + "\"}";
        }
        return text + "]}";
    }();
    return doc;
}

// A throwaway key and salts made at start, so no key material lives in the program.
void Configure() {
    // The initialiser of a static runs once, so each case can call Configure and still share one
    // key and one set of salts. Drawing them anew between a seal and its open, or between two
    // seals that are compared, would make the results differ.
    static const bool done = [] {
        std::mt19937 rng(std::random_device{}());
        auto text = [&rng](size_t n) {
            std::string s(n, ' ');
            // The range is 33 to 122, '!' to 'z': printable characters with no space and no zero
            // byte.
            for (char& c : s)
                c = static_cast<char>('!' + rng() % 90);
            return s;
        };
        Define& d = Define::Ins();
        // AES-256 takes exactly 32 key bytes, and the floors hand EVP a bare pointer with no
        // length, so a shorter text here would be read past its end.
        d.aesKey = text(32);
        d.salt = text(16);
        for (auto& s : d.saltBySecond)
            s = text(6);
        for (auto& s : d.saltByHour)
            s = text(5);
        for (auto& s : d.saltByMinute)
            s = text(5);
        return true;
    }();
    (void)done;
}

// Sealing and opening must use the same moment, because the IV is derived from it; with another
// IV, CBC would garble the first block of the packed data.
const RequestTime kTime = RequestTime::FromUnixTimeMilliseconds(1'767'139'199'900);

void BM_EncryptPacket(benchmark::State& state) {
    Configure();
    const std::string& doc = Document();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Common::EncryptPacket(doc, kTime));
    }
    // The rate counts bytes of plain text, not of the packet, in both directions, so sealing and
    // opening can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_EncryptPacket)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecryptPacket(benchmark::State& state) {
    Configure();
    // Sealed once ahead of the loop, so only the opening is timed. The opened text is not compared
    // here; FloorDecryptCase makes that check on packets sealed by the floors.
    const std::string sealed = Common::EncryptPacket(Document(), kTime);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Common::DecryptPacket(sealed, kTime));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
BENCHMARK(BM_DecryptPacket)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one-shot calls into known-size buffers, no checks beyond return codes.
std::string FloorEncrypt(const std::string& doc, const std::string& key, const std::string& iv) {
    // Zeroing the struct leaves the allocator fields null, which tells zlib to use its own; they
    // must be set before deflateInit2.
    z_stream zs{};
    // Negative window bits ask for raw deflate with a 32 KB window and no zlib header or checksum.
    // FloorDecrypt has to pass the same -15.
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, as its answer depends on the settings. With that
    // much room a single deflate call with Z_FINISH completes the stream.
    std::string packed(deflateBound(&zs, doc.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(doc.data()));
    zs.avail_in = static_cast<uInt>(doc.size());
    zs.next_out = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_out = static_cast<uInt>(packed.size());
    deflate(&zs, Z_FINISH);
    packed.resize(zs.total_out);
    deflateEnd(&zs);

    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    // CBC padding adds 1 to 16 bytes, so 16 spare bytes always suffice: 100 packed bytes become
    // 112, and 96 become 112 as well.
    std::string cipher(packed.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &n1,
                      reinterpret_cast<const unsigned char*>(packed.data()), static_cast<int>(packed.size()));
    // The update writes whole blocks only, and the final call puts the padded last block right
    // after them. For 100 bytes n1 is 96 and n2 is 16.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    cipher.resize(static_cast<size_t>(n1 + n2));

    // Base64 turns each 3 bytes, or part of 3, into 4 characters, and EVP_EncodeBlock also writes
    // a closing zero byte, hence the extra 1. For 112 bytes the buffer is 153 long; the returned
    // length, 152, leaves the zero byte out.
    std::string base64((cipher.size() + 2) / 3 * 4 + 1, '\0');
    base64.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                                      reinterpret_cast<const unsigned char*>(cipher.data()),
                                                      static_cast<int>(cipher.size()))));
    return base64;
}

// Undoes FloorEncrypt's steps in reverse order. The caller supplies the plain size, because raw
// deflate data doesn't record it.
std::string FloorDecrypt(const std::string& base64, const std::string& key, const std::string& iv,
                         size_t plain_size) {
    std::string cipher(base64.size() / 4 * 3, '\0');
    int len = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                              reinterpret_cast<const unsigned char*>(base64.data()),
                              static_cast<int>(base64.size()));
    // EVP_DecodeBlock counts the padding characters as decoded zero bytes, so they are taken off
    // here: 152 characters give 114 bytes, and "==" brings that to the true 112. Left on, the
    // length would not be a multiple of 16 and the final decrypt step would fail. "==" is tested
    // first because such text also ends with "=".
    size_t pad = base64.ends_with("==") ? 2 : base64.ends_with("=") ? 1 : 0;
    cipher.resize(static_cast<size_t>(len) - pad);

    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                       reinterpret_cast<const unsigned char*>(iv.data()));
    std::string packed(cipher.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    // With padding on, the update holds back the last block, since only the final call can check
    // and strip the padding. For 112 bytes n1 is 96, and n2 is 4 if 100 bytes were packed.
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(packed.data()), &n1,
                      reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()));
    EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(packed.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    packed.resize(static_cast<size_t>(n1 + n2));

    z_stream zs{};
    inflateInit2(&zs, -15);
    // The buffer has exactly the size of the text, so one inflate call with Z_FINISH can write it
    // all; a smaller plain_size would cut the output short.
    std::string plain(plain_size, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(packed.data());
    zs.avail_in = static_cast<uInt>(packed.size());
    zs.next_out = reinterpret_cast<Bytef*>(plain.data());
    zs.avail_out = static_cast<uInt>(plain.size());
    inflate(&zs, Z_FINISH);
    plain.resize(zs.total_out);
    inflateEnd(&zs);
    return plain;
}

// The same floor with libdeflate's one-shot calls, at the cipher's level so both make one stream.
constexpr int kCipherLevel = 5;

std::string AesFloor(const std::string& in, const std::string& key, const std::string& iv, bool encrypt) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    // The last argument picks the direction, 1 to encrypt and 0 to decrypt. The 16 spare bytes
    // below cover the padding one way and EVP's demand for a block of slack the other way.
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                      reinterpret_cast<const unsigned char*>(iv.data()), encrypt ? 1 : 0);
    std::string out(in.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n1,
                     reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n1 + n2));
    return out;
}

std::string LibdeflateFloorEncrypt(const std::string& doc, const std::string& key, const std::string& iv) {
    // The compressor is allocated and freed on each call, so its set-up is part of the measured
    // time, as zlib's is in FloorEncrypt.
    libdeflate_compressor* c = libdeflate_alloc_compressor(kCipherLevel);
    std::string packed(libdeflate_deflate_compress_bound(c, doc.size()), '\0');
    // The compress call returns the length written, or 0 if the output doesn't fit; the bound
    // above rules that out. The format is raw deflate, as in the zlib floor.
    packed.resize(libdeflate_deflate_compress(c, doc.data(), doc.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(c);
    const std::string cipher = AesFloor(packed, key, iv, true);
    std::string base64((cipher.size() + 2) / 3 * 4 + 1, '\0');
    base64.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()),
                                                      reinterpret_cast<const unsigned char*>(cipher.data()),
                                                      static_cast<int>(cipher.size()))));
    return base64;
}

std::string LibdeflateFloorDecrypt(const std::string& base64, const std::string& key, const std::string& iv,
                                   size_t plain_size) {
    std::string cipher(base64.size() / 4 * 3, '\0');
    const int len = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
                                    reinterpret_cast<const unsigned char*>(base64.data()),
                                    static_cast<int>(base64.size()));
    // The same trimming as in FloorDecrypt: AesFloor needs whole 16-byte blocks.
    const size_t pad = base64.ends_with("==") ? 2 : base64.ends_with("=") ? 1 : 0;
    cipher.resize(static_cast<size_t>(len) - pad);
    const std::string packed = AesFloor(cipher, key, iv, false);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::string plain(plain_size, '\0');
    size_t used = 0;
    // Passing &used lets the output be shorter than the buffer; with a null pointer libdeflate
    // would demand that it fill plain exactly.
    libdeflate_deflate_decompress(d, packed.data(), packed.size(), plain.data(), plain.size(), &used);
    libdeflate_free_decompressor(d);
    plain.resize(used);
    return plain;
}

using FloorSeal = std::string (*)(const std::string& doc, const std::string& key, const std::string& iv);
using FloorOpen = std::string (*)(const std::string& base64, const std::string& key, const std::string& iv,
                                  size_t plain_size);

// A floor's seal, checked once against the cipher's packet where both make one stream.
template <FloorSeal Seal, bool kSameStream>
void FloorEncryptCase(benchmark::State& state) {
    Configure();
    const std::string& doc = Document();
    // Worked out once before the loop, so the floor's time leaves out deriving the IV, while
    // EncryptPacket is handed only the time.
    const std::string iv = Common::TimeIV(kTime);
    // kSameStream is tested first, so a floor with a different compressor skips the comparison.
    // Where it is true, a mismatch means the two sides do different work and their times can't be
    // compared.
    if (kSameStream && Seal(doc, Define::Ins().aesKey, iv) != Common::EncryptPacket(doc, kTime)) {
        state.SkipWithError("floor and cipher seal differently");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Seal(doc, Define::Ins().aesKey, iv));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}

// A floor's open of its own packet, checked once against the text and the cipher's open of it.
template <FloorSeal Seal, FloorOpen Open>
void FloorDecryptCase(benchmark::State& state) {
    Configure();
    const std::string iv = Common::TimeIV(kTime);
    const std::string sealed = Seal(Document(), Define::Ins().aesKey, iv);
    // The first test proves the floor's own round trip. The second proves that the cipher accepts
    // the floor's packet, which holds even when their compressed bytes differ, since any valid
    // deflate stream unpacks to the same text.
    if (Open(sealed, Define::Ins().aesKey, iv, Document().size()) != Document() ||
        Common::DecryptPacket(sealed, kTime) != Document()) {
        state.SkipWithError("floor and cipher disagree");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Open(sealed, Define::Ins().aesKey, iv, Document().size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}

// False because zlib at its default level need not choose the same matches as libdeflate, so its
// packet may differ byte for byte and still be valid.
BENCHMARK(FloorEncryptCase<FloorEncrypt, false>)
    ->Name("BM_FloorEncrypt")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(FloorDecryptCase<FloorEncrypt, FloorDecrypt>)
    ->Name("BM_FloorDecrypt")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// True ties kCipherLevel to the cipher: if the two levels part and the bytes change, this case
// reports an error instead of a time.
BENCHMARK(FloorEncryptCase<LibdeflateFloorEncrypt, true>)
    ->Name("BM_LibdeflateFloorEncrypt")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Seal and Open must come from matching formats; both libdeflate functions use raw deflate,
// AES-256-CBC and unbroken base64.
BENCHMARK(FloorDecryptCase<LibdeflateFloorEncrypt, LibdeflateFloorDecrypt>)
    ->Name("BM_LibdeflateFloorDecrypt")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
