/*
 * Checks the packet format from the inside out: AES-CBC against published vectors, then Base64,
 * then raw deflate, then whole packets through PacketCipher::Open and Seal, and at last the same
 * steps through Common. Sealing deflates the text, encrypts it and writes Base64, and opening runs
 * backwards, so a damaged packet can fail at three stages and is expected to end in PacketError at
 * each. The direct tests pass their own key and IV. The Common tests take both from the live
 * Define, which their fixture must have configured first, and some change or shut down that shared
 * object.
 */
#include "boot/PacketCipher.h"

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/TestConfig.h"

namespace {

using boot_test::Hex;

// NIST SP 800-38A, F.2: CBC-AES128/192/256 with the same IV and four plain blocks.
struct AesVector {
    // Hex digits; their number picks the AES variant: 32, 48 or 64 digits give a key of 16, 24 or
    // 32 bytes.
    const char* key;
    // Hex of four cipher blocks, 64 bytes, as long as the plain text because the published vectors
    // carry no padding.
    const char* cipher;
};

// One run per vector. The parameter holds pointers to string literals, so it can be copied freely
// and outlives the tests.
class NistCbcTest : public ::testing::TestWithParam<AesVector> {};

constexpr const char* kNistIv = "000102030405060708090a0b0c0d0e0f";
constexpr const char* kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";

TEST_P(NistCbcTest, EncryptsAndDecryptsTheStandardBlocks) {
    const auto& v = GetParam();
    // Everything is turned from hex to raw bytes first, since the cipher works on bytes: the 128
    // digits of plain text become 64 bytes.
    const std::string key = Hex(v.key), iv = Hex(kNistIv), plain = Hex(kNistPlain), cipher = Hex(v.cipher);
    using PacketCipher::Padding;
    // Padding::None has to be passed here: the default would append a block, and the result could
    // not equal the published 64 bytes.
    EXPECT_EQ(PacketCipher::AesCbcEncrypt(plain, key, iv, Padding::None), cipher);
    EXPECT_EQ(PacketCipher::AesCbcDecrypt(cipher, key, iv, Padding::None), plain);
    // With padding, a whole-block input gains one block of 16 x 0x10 and the rest is unchanged.
    const std::string padded = PacketCipher::AesCbcEncrypt(plain, key, iv);
    // 64 bytes of input give 80 of output. The assertion ends the test on a wrong size, before the
    // parts are compared.
    ASSERT_EQ(padded.size(), plain.size() + 16);
    // CBC chains forward only, so a block added at the end cannot alter the cipher blocks before
    // it.
    EXPECT_EQ(padded.substr(0, cipher.size()), cipher);
    EXPECT_EQ(PacketCipher::AesCbcDecrypt(padded, key, iv), plain);
}

// The three vectors share the IV and the plain text, so a failure in just one of them points at
// the handling of that key length.
INSTANTIATE_TEST_SUITE_P(
    Sp800_38a, NistCbcTest,
    ::testing::Values(AesVector{"2b7e151628aed2a6abf7158809cf4f3c",
                                "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
                                "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
                      AesVector{"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b",
                                "4f021db243bc633d7178183a9fa071e8b4d9ada9ad7dedf4e5e738763f69145a"
                                "571b242012fb7ae07fa9baac3df102e008b0e27988598881d920a9e64f5615cd"},
                      AesVector{"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
                                "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"}));

TEST(PacketCipher, RejectsBadKeyAndIvSizes) {
    // A single fault per call: the key is one byte short of AES-128 while the IV is right, and the
    // default padding makes a one-byte text acceptable.
    EXPECT_THROW(PacketCipher::AesCbcEncrypt("x", std::string(15, 'k'), std::string(16, 'i')), PacketError);
    // Here the key is right and the IV is half a block.
    EXPECT_THROW(PacketCipher::AesCbcEncrypt("x", std::string(16, 'k'), std::string(8, 'i')), PacketError);
    // Key and IV are both right; three bytes cannot fill a block once padding is off, so the text
    // itself must be refused.
    EXPECT_THROW(PacketCipher::AesCbcEncrypt("odd", std::string(16, 'k'), std::string(16, 'i'),
                                             PacketCipher::Padding::None),
                 PacketError);
}

// What a decrypted last block may end in: 1 to 16 bytes that each hold their count.
TEST(PacketCipher, DecryptTakesOnlyAWholePadding) {
    const std::string key(16, 'k'), iv(16, 'i');
    const struct {
        // A std::string, not a literal pointer, because one of the cases ends in a zero byte that
        // a C string would lose.
        std::string last_block;
        const char* plain;  // null: refused
    } cases[] = {
        {std::string(15, 'a') + '\x01', "aaaaaaaaaaaaaaa"},
        {std::string(16, '\x10'), ""},
        {"aaaaaaaaaaaaa" + std::string(3, '\x03'), "aaaaaaaaaaaaa"},
        {std::string(15, 'a') + '\x00', nullptr},
        {std::string(15, 'a') + '\x11', nullptr},
        {"aaaaaaaaaaaaaa\x01\x02", nullptr},
        {"aaaaaaaaaaaa\x04\x03\x04\x04", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.last_block));
        // Encrypting without padding puts the chosen 16 bytes at the end exactly as written, so
        // the decryption below meets them as its padding. The two blocks of 'p' in front show that
        // text before the last block survives.
        const std::string cipher = PacketCipher::AesCbcEncrypt(std::string(32, 'p') + c.last_block, key, iv,
                                                               PacketCipher::Padding::None);
        // An empty plain is not null: sixteen bytes of 0x10 are valid padding that removes the
        // whole last block and leaves the 32 'p'.
        if (c.plain) {
            EXPECT_EQ(PacketCipher::AesCbcDecrypt(cipher, key, iv), std::string(32, 'p') + c.plain);
        } else {
            // The last byte alone does not decide: in 04 03 04 04 it announces four bytes, but the
            // second of those four differs, so the block is refused. Counts of 0 and 17 lie
            // outside 1 to 16.
            EXPECT_THROW(PacketCipher::AesCbcDecrypt(cipher, key, iv), PacketError);
        }
    }
}

// RFC 4648, section 10, both ways.
TEST(PacketCipher, Base64MatchesTheStandardVectors) {
    // The lengths from 0 to 6 pass through each remainder modulo three twice: "foo" needs no '=',
    // "fooba" needs one and "foob" needs two.
    const std::pair<const char*, const char*> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(PacketCipher::Base64Encode(plain), encoded);
        EXPECT_EQ(PacketCipher::Base64Decode(encoded), plain);
    }
}

TEST(PacketCipher, Base64RefusesWhatIsNotBase64) {
    // The cases cover a wrong length, too much padding, padding at the front, a byte outside the
    // alphabet, and white space, which is not skipped. Two complete encodings joined together are
    // refused as well, because '=' may stand only at the very end.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zm 9v", "Zg==Zg==", "Zm9v\n", "Zm8=Zm8="}) {
        EXPECT_THROW(PacketCipher::Base64Decode(bad), PacketError) << bad;
    }
}

TEST(PacketCipher, Base64OfLargeInputsCrossesChunkBoundaries) {
    // The 7 extra bytes leave a remainder of one modulo three, so the text ends in "==" and is no
    // whole number of megabytes.
    std::string bytes(3 * 1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        // i * 131 alone repeats every 256 bytes and would make all megabytes alike; the slow term
        // i / 977 makes them differ, so a piece swapped or written twice is noticed.
        bytes[i] = static_cast<char>(i * 131 + i / 977);
    }
    const std::string encoded = PacketCipher::Base64Encode(bytes);
    // Each started group of three bytes takes four characters: 3145735 bytes make 1048579 groups
    // and 4194316 characters.
    EXPECT_EQ(encoded.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(PacketCipher::Base64Decode(encoded), bytes);
}

// The decode goes a megabyte at a time: a byte outside the alphabet at the ends of a piece or inside
// one is refused as at the ends of the whole text.
TEST(PacketCipher, Base64RefusesWhatIsNotBase64AroundItsPieces) {
    // Divisible by three, so the encoding has no '=' of its own and is exactly 4 * 1024 * 1024
    // characters long.
    const std::string bytes(3 * 1024 * 1024, 'x');
    const std::string encoded = PacketCipher::Base64Encode(bytes);
    constexpr size_t kPiece = 1024 * 1024;
    // Positions count characters of the encoded text: its two ends and both sides of the piece
    // borders. An '=' at kPiece - 1 catches a decoder that takes the end of a piece for the end of
    // the text.
    for (const size_t at : {size_t{0}, kPiece - 1, kPiece, kPiece + 1, 2 * kPiece - 1, encoded.size() - 1}) {
        for (const char bad : {' ', '\n', '=', '!', '\x80'}) {
            // A fresh copy for each case keeps the damage to one byte at a time.
            std::string text = encoded;
            text[at] = bad;
            if (bad == '=' && at == encoded.size() - 1)
                continue;  // padding, where it belongs
            EXPECT_THROW(PacketCipher::Base64Decode(text), PacketError)
                << "byte " << static_cast<int>(static_cast<unsigned char>(bad)) << " at " << at;
        }
    }
}

TEST(PacketCipher, RawDeflateHasNoHeaderAndRoundTrips) {
    // One repeated letter is close to the best case for deflate, which shrinks by about a thousand
    // to one at most, so the bound of 1000 bytes below leaves ample room for different compression
    // levels.
    const std::string text(100000, 'a');
    const std::string stream = PacketCipher::RawDeflate(text);
    // A zlib stream would start with 0x78; a raw one starts with the block header bits.
    ASSERT_FALSE(stream.empty());
    EXPECT_NE(static_cast<unsigned char>(stream[0]), 0x78);
    EXPECT_LT(stream.size(), 1000u);
    EXPECT_EQ(PacketCipher::RawInflate(stream), text);
    // Empty text still deflates to a stream with an end mark. That differs from having no stream
    // at all, which InflateRefusesDamagedStreams expects to be refused.
    EXPECT_EQ(PacketCipher::RawInflate(PacketCipher::RawDeflate("")), "");
}

// The output buffer is sized by guess and grown while short: texts that deflate far better or worse
// than the one before come out whole, and no longer than the limit.
TEST(PacketCipher, InflateGrowsToTheTextAndStopsAtTheLimit) {
    std::string mixed;
    // A fixed generator gives the same digits on each run; the unsigned product wraps by
    // definition. The shift drops the low bits, which repeat after short periods and would make
    // the text easier to compress.
    for (uint32_t x = 1; mixed.size() < 300000; x = x * 1103515245u + 12345u)
        mixed += std::to_string(x >> 8);
    const struct {
        const char* name;
        std::string text;
        // The largest text accepted, inclusive: 100,000 bytes pass under a limit of 100,000 and
        // 100,001 do not.
        size_t limit;
        bool ok;
    } cases[] = {
        {"barely compressible", mixed, PacketCipher::kMaxInflatedBytes, true},
        {"a thousand times smaller deflated", std::string(3'000'000, 'a'), PacketCipher::kMaxInflatedBytes,
         true},
        {"barely compressible again", mixed, PacketCipher::kMaxInflatedBytes, true},
        {"exactly the limit", std::string(100'000, 'b'), 100'000, true},
        {"one byte above the limit", std::string(100'001, 'b'), 100'000, false},
        {"far above a small limit", std::string(3'000'000, 'c'), 65'536, false},
        {"empty under a zero limit", "", 0, true},
    };
    // The order of the cases matters: poorly, extremely and again poorly compressible texts follow
    // each other, so a size guess left over from one is wrong for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stream = PacketCipher::RawDeflate(c.text);
        if (c.ok) {
            EXPECT_EQ(PacketCipher::RawInflate(stream, c.limit), c.text);
        } else {
            // Going over the limit is an error, not a shortened result.
            EXPECT_THROW(PacketCipher::RawInflate(stream, c.limit), PacketError);
        }
    }
}

TEST(PacketCipher, InflateRefusesDamagedStreams) {
    const std::string stream = PacketCipher::RawDeflate(std::string(5000, 'x') + "tail of the text");
    // Half a stream never reaches its final mark, so the text decoded up to there must not be
    // returned as if complete.
    EXPECT_THROW(PacketCipher::RawInflate(stream.substr(0, stream.size() / 2)), PacketError);
    EXPECT_THROW(PacketCipher::RawInflate(""), PacketError);
    // The stream before "junk" is complete; bytes left over after its end are an error too.
    EXPECT_THROW(PacketCipher::RawInflate(stream + "junk"), PacketError);
    // With all bits set the first block names type 3, which deflate reserves, so decoding stops at
    // the header.
    EXPECT_THROW(PacketCipher::RawInflate("\xff\xff\xff\xff"), PacketError);
}

// A packet sealed by Python's zlib and the openssl command line (see fixtures/make_interop_packet.sh).
TEST(PacketCipher, OpensAPacketSealedByAnotherImplementation) {
    const auto fixture = nlohmann::json::parse(
        boot_test::ReadFile(boot_test::SourcePath("boot/tests/fixtures/interop_packet.json")));
    const std::string key = fixture["key"], iv = fixture["iv"], plain = fixture["plain"];
    // Our own round trip would still pass if Seal and Open shared a mistake; a packet made
    // elsewhere pins the actual format.
    EXPECT_EQ(PacketCipher::Open(fixture["packet"].get<std::string>(), key, iv), plain);
    // And our own sealing of the same text opens to the same text (deflate output may differ by level).
    EXPECT_EQ(PacketCipher::Open(PacketCipher::Seal(plain, key, iv), key, iv), plain);
}

TEST(PacketCipher, OpenDropsALeadingByteOrderMark) {
    const std::string key(16, 'k'), iv(16, 'i');
    // Five bytes go in and two come out: the three bytes of the mark are gone and the JSON after
    // it is untouched.
    EXPECT_EQ(PacketCipher::Open(PacketCipher::Seal("\xEF\xBB\xBF{}", key, iv), key, iv), "{}");
}

// The packet cipher through Common, with the development configuration.
class CommonCipherTest : public boot_test::ConfiguredTest {};

TEST_F(CommonCipherTest, EmptyTextIsOneBlock) {
    const std::string sealed = Common::EncryptPacket("");
    // The smallest packet is one AES block: 16 bytes become (16 + 2) / 3 * 4 = 24 Base64
    // characters.
    EXPECT_EQ(sealed.size(), 24u);
    EXPECT_EQ(Common::DecryptPacket(sealed), "");
    const RequestTime t = RequestTime::FromUnixTimeMilliseconds(1'700'000'000'000);
    const std::string timed = Common::EncryptPacket("", t);
    EXPECT_EQ(timed.size(), 24u);
    EXPECT_EQ(Common::DecryptPacket(timed, t), "");
    EXPECT_EQ(Common::EncryptString_AES("").size(), 24u);
    EXPECT_EQ(Common::DecryptString_AES(Common::EncryptString_AES("")), "");
}

TEST_F(CommonCipherTest, RoundTripsWithBothIvVariants) {
    const std::string text = R"({"player_uid":1042,"name":"한글 이름","list":[{"a":1},{"b":"2"}]})";
    const RequestTime t = RequestTime::FromUnixTimeMilliseconds(1'767'052'800'123);
    EXPECT_EQ(Common::DecryptPacket(Common::EncryptPacket(text)), text);
    // Both calls must get the same time, since the IV is derived from it and does not travel in
    // the packet.
    EXPECT_EQ(Common::DecryptPacket(Common::EncryptPacket(text, t), t), text);
    EXPECT_EQ(Common::DecryptString_AES(Common::EncryptString_AES(text, t), t), text);
    EXPECT_EQ(Common::DeCompressionFromDeflate(Common::CompressionByDeflate(text)), text);
    EXPECT_EQ(Common::Base64Decode(Common::Base64Encode(text)), text);
    // The fixed IV and a time IV are different ciphers.
    EXPECT_NE(Common::EncryptPacket(text), Common::EncryptPacket(text, t));
}

TEST_F(CommonCipherTest, TimeIvIsSecondThenHourThenMinute) {
    const Define& d = Define::Ins();
    // 2026-12-30 07:08:09.500 UTC
    const RequestTime t = RequestTime::FromUnixTimeMilliseconds(1'798'614'489'500);
    // Second, minute and hour are three different numbers, so parts joined in the wrong order
    // would show. These checks also pin that the time is read in UTC.
    ASSERT_EQ(t.Hour(), 7);
    ASSERT_EQ(t.Minute(), 8);
    ASSERT_EQ(t.Second(), 9);
    EXPECT_EQ(Common::TimeIV(t), d.saltBySecond[9] + d.saltByHour[7] + d.saltByMinute[8]);
    // CBC needs an IV of exactly one block, so the three configured salts together must make 16
    // bytes.
    EXPECT_EQ(Common::TimeIV(t).size(), 16u);
}

TEST_F(CommonCipherTest, TheRequestTimesIvDecryptsAReplyThatArrivesAfterMidnight) {
    // Sent at 23:59:59.9; the reply is sealed with the request's IV whenever it arrives.
    const RequestTime sent =
        RequestTime::FromUnixTimeMilliseconds(1'767'139'199'900);  // 2025-12-30 23:59:59.900
    ASSERT_EQ(sent.Hour(), 23);
    ASSERT_EQ(sent.Minute(), 59);
    ASSERT_EQ(sent.Second(), 59);
    const RequestTime after_midnight = RequestTime::FromUnixTimeMilliseconds(1'767'139'200'300);
    // The IV is bound to the time of sending. A receiver using its own clock 400 ms later would
    // build it from 0, 0 and 0 instead of 59, 23 and 59, and the first block would decrypt
    // wrongly.
    const std::string reply = Common::EncryptPacket(R"({"data":[{"rt":1}]})", sent);
    EXPECT_EQ(Common::DecryptPacket(reply, sent), R"({"data":[{"rt":1}]})");
    EXPECT_NE(Common::TimeIV(after_midnight), Common::TimeIV(sent));
}

TEST_F(CommonCipherTest, MalformedPacketsThrowPacketError) {
    const RequestTime t = RequestTime::FromUnixTimeMilliseconds(1'767'052'800'000);
    const std::string good = Common::EncryptPacket(std::string(3000, 'z') + "end", t);
    // The raw cipher bytes, so that the cases can cut them at chosen places and encode them again
    // as valid Base64.
    const std::string cipher = PacketCipher::Base64Decode(good);
    const Define& d = Define::Ins();
    // A deflate stream cut short but correctly encrypted and padded.
    const std::string truncated = PacketCipher::Base64Encode(PacketCipher::AesCbcEncrypt(
        PacketCipher::RawDeflate(std::string(3000, 'z')).substr(0, 5), d.aesKey, Common::TimeIV(t)));
    // Each case passes the stages before the one it is meant to break. Cutting 3 bytes leaves a
    // partial block, while cutting 16 leaves whole blocks whose end is deflate data instead of
    // padding. The wrong key has a valid length, so the failure shows only in what it decrypts to.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"bad Base64", "%%%%" + good.substr(4)},
        {"cut Base64", good.substr(0, good.size() - 1)},
        {"not whole blocks", PacketCipher::Base64Encode(cipher.substr(0, cipher.size() - 3))},
        {"bad padding", PacketCipher::Base64Encode(cipher.substr(0, cipher.size() - 16))},
        {"wrong key", PacketCipher::Base64Encode(PacketCipher::AesCbcEncrypt(
                          PacketCipher::RawDeflate("{}"), std::string(32, 'w'), Common::TimeIV(t)))},
        {"truncated deflate", truncated},
        {"not deflate", PacketCipher::Base64Encode(
                            PacketCipher::AesCbcEncrypt("\xff\xfe plain", d.aesKey, Common::TimeIV(t)))},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_THROW(Common::DecryptPacket(text, t), PacketError) << name;
    }
    // A failed step leaves no reasons in this thread's OpenSSL error queue for the next caller.
    ERR_clear_error();
    // Calls the cipher directly with its padding block cut off, so the queue is examined right
    // after a failing decryption.
    EXPECT_THROW(
        PacketCipher::AesCbcDecrypt(cipher.substr(0, cipher.size() - 16), d.aesKey, Common::TimeIV(t)),
        PacketError);
    // Peeking leaves the queue as it is; 0 means it holds no error.
    EXPECT_EQ(ERR_peek_error(), 0u);
}

// A reply's text may be no longer than a reply body, however small its deflate stream.
TEST_F(CommonCipherTest, DecryptedTextIsHeldToTheReplyBodyLimit) {
    const RequestTime t = RequestTime::FromUnixTimeMilliseconds(1'767'052'800'000);
    Define::Ins().replyBodyLimitBytes = 400'000;
    const std::string at_limit(400'000, 'x');
    const std::string above(4'000'000, 'x');
    const std::string sealed_above = Common::EncryptPacket(above, t);
    // Under 10,000 characters for 4,000,000 bytes of text: a check on the packet's size would let
    // it through, so the limit has to act while inflating.
    ASSERT_LT(sealed_above.size(), 400'000u / 40);
    // The limit is inclusive: a text of exactly 400,000 bytes still opens.
    EXPECT_EQ(Common::DecryptPacket(Common::EncryptPacket(at_limit, t), t), at_limit);
    EXPECT_THROW(Common::DecryptPacket(sealed_above, t), PacketError);
    EXPECT_THROW(Common::DecryptPacket(Common::EncryptPacket(above)), PacketError);
    EXPECT_THROW(Common::DeCompressionFromDeflate(Common::CompressionByDeflate(above)), PacketError);
    // A limit of the caller's own holds over the reply's.
    EXPECT_EQ(Common::DecryptPacket(sealed_above, t, above.size()), above);
    EXPECT_THROW(Common::OpenEnvelope(Common::WriteEnvelope(Form{{"pad", above}}, t), 1000), PacketError);
}

TEST_F(CommonCipherTest, OperationsFailWithoutAConfiguration) {
    // The key goes with the configuration, so even a plain "{}" cannot be sealed; the caller gets
    // the usual PacketError.
    Define::shutdown();
    EXPECT_THROW(Common::EncryptPacket("{}"), PacketError);
    EXPECT_THROW(Common::DecryptPacket("AAAA", RequestTime::FromUnixTimeMilliseconds(0)), PacketError);
}

// RFC 1321, appendix A.5, rendered in Base64 as the client sends it.
TEST(CommonMd5, MatchesTheStandardSuiteInBase64) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "1B2M2Y8AsgTpgAmY7PhCfg=="},
        {"a", "DMF1ucDxtqgxw5niaXcmYQ=="},
        {"abc", "kAFQmDzST7DWlj99KOF/cg=="},
        {"message digest", "+WtpfXy3k41SWi8xqvFh0A=="},
        {"abcdefghijklmnopqrstuvwxyz", "w/zT12GS5AB9+0lsymfhOw=="},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "0XSrmNJ32fWlYRwsn0Gdnw=="},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "V+30oivjyVWsSdouIQe2eg=="},
    };
    for (const auto& [text, digest] : vectors) {
        // A digest is 16 bytes, five groups of three and one byte over, hence 24 characters ending
        // in "==".
        const std::string hash = Common::MD5Hash(std::string_view(text));
        EXPECT_EQ(hash, digest) << text;
        EXPECT_EQ(hash.size(), 24u);
        EXPECT_EQ(hash.substr(22), "==");
    }
}

TEST(CommonMd5, NumbersAreHashedAsTheirDefaultText) {
    // The decimal text is hashed, not the four bytes of the integer.
    EXPECT_EQ(Common::MD5Hash(int32_t{-42}), Common::MD5Hash(std::string_view("-42")));
    EXPECT_EQ(Common::MD5Hash(1.5f), Common::MD5Hash(std::string_view("1.5")));
    // Floats are written with the fewest digits that identify them: 0.1f is really about
    // 0.100000001, and 123456.7f is stored as 123456.703125. Large values switch to an exponent of
    // at least two digits, and negative zero loses its sign.
    EXPECT_EQ(Common::FloatText(0.1f), "0.1");
    EXPECT_EQ(Common::FloatText(1e7f), "1E+07");
    EXPECT_EQ(Common::FloatText(123456.7f), "123456.7");
    EXPECT_EQ(Common::FloatText(-0.0f), "0");
}

}  // namespace
