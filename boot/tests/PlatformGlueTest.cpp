// The help-desk link and its sealed block, the system-bar flags and the RSA text reader.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <nlohmann/json.hpp>

#include "boot/AndroidSystemUi.h"
#include "boot/CSHelper.h"
#include "boot/Define.h"
#include "boot/PacketCipher.h"
#include "boot/RsaTextDecoder.h"
#include "boot/tests/TestConfig.h"
#include "engine/core/Debug.h"
#include "engine/platform/DateTime.h"
#include "engine/services/LocalDevice.h"
#include "engine/services/Services.h"

namespace {

using nlohmann::json;

// The code under test reads process-wide state: the configuration, the services, cached names, a
// held window, the log sink and the clock. SetUp brings these to a known start and TearDown undoes
// them, so no test depends on the one before.
class PlatformGlueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Define::Configure(boot_test::DevConfigPath());
        // Before the device values below, so that they are set on the device the test will read.
        engine::Services::Reset();
        CSHelper::ResetNames();
        AndroidSystemUi::Forget();
        // The quote here, the backslash in the name and the line break in the system text are
        // characters that JSON must escape, so the ordinary fixture values already exercise that.
        device().SetModel("Pixel \"7\"");
        device().SetName("my\\phone");
        device().SetType(engine::DeviceType::Handheld);
        device().SetGraphicsDevice(42, "Mali-G710");
        device().SetOperatingSystem("Android OS 13\n/ API-33");
        device().SetPackageName("com.example.game");
        device().SetVersionName("1.5.0");
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // object goes away. Each message gets one line break, which lets a test count messages by
        // counting breaks.
        previousSink_ = engine::Debug::SetSink(
            [this](engine::LogLevel, std::string_view text) { log_ += std::string(text) + "\n"; });
    }
    void TearDown() override {
        engine::Debug::SetSink(previousSink_);
        // Removes a clock that a test may have fixed; otherwise later tests would go on reading
        // its time.
        engine::DateTime::SetClock(nullptr);
        CSHelper::ResetNames();
        AndroidSystemUi::Forget();
        Define::shutdown();
    }
    static engine::LocalDevice& device() { return *engine::Services::Locals().device; }

    // Undoes percent escapes alone; a '+' stays a '+'. The length is returned separately because
    // the decoded bytes may contain a zero.
    static std::string Unescape(const std::string& text) {
        std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
        int length = 0;
        char* raw = curl_easy_unescape(curl.get(), text.data(), static_cast<int>(text.size()), &length);
        // Copied before curl_free releases the buffer, which belongs to the caller.
        std::string out(raw, static_cast<size_t>(length));
        curl_free(raw);
        return out;
    }
    // Decrypts with OpenSSL directly rather than through the code under test, so the two cannot
    // agree on a shared mistake. The key must hold 24 bytes, as AES-192 reads that many through
    // the bare pointer.
    static std::string Open(const std::string& sealed, const std::string& key) {
        const std::string bytes = PacketCipher::Base64Decode(sealed);
        std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(),
                                                                       EVP_CIPHER_CTX_free);
        EVP_DecryptInit_ex(ctx.get(), EVP_aes_192_ecb(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), nullptr);
        // One block of room beyond the input, since OpenSSL may write up to that much more in an
        // update.
        std::vector<unsigned char> out(bytes.size() + 16);
        int n = 0, tail = 0;
        // The last block is held back until the final call, which checks and strips its padding;
        // the rest is written after the first n bytes.
        EVP_DecryptUpdate(ctx.get(), out.data(), &n, reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
        // The text returned on failure is not JSON, so the parse in the calling test fails instead
        // of going on with garbage.
        if (EVP_DecryptFinal_ex(ctx.get(), out.data() + n, &tail) != 1)
            return "<bad padding>";
        return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n + tail));
    }

    std::string log_;

  private:
    engine::Debug::Sink previousSink_;
};

TEST_F(PlatformGlueTest, HelpDeskBlockKeepsItsFormAndEscapesEveryValue) {
    const std::string gameId = Define::Ins().helpDeskGameId;
    // Compared as raw text, because parsing would hide the member order, the blank after each
    // comma and the one before the closing brace. In the raw literals a backslash stands for
    // itself, so \n here is two characters.
    EXPECT_EQ(CSHelper::HelpDeskBlock("1042", "", 638000000000000000),
              R"({"dm":"Pixel \"7\"", "dn":"my\\phone", "dt":"Handheld", "gd":"42", "gn":"Mali-G710", )"
              R"("os":"Android OS 13\n/ API-33", "usrID":"1042", "gameID":")" +
                  gameId +
                  R"(", "make":"638000000000000000", "ver":"1.5.0", "bi":"com.example.game", "usrNm":"" })");

    // A name that tries to close its quotes and add members stays one value.
    struct Case {
        const char* userId;
        const char* userName;
    };
    const Case cases[] = {
        {"1042", R"(x", "usrID":"1")"},
        {"7\" , \"gameID\":\"other", "name"},
        {"1", "back\\slash\ttab\r\nline"},
        {"1", "\x01\x1f control"},
        {"1", "한글 이름"},
        {"1", "bad \xff utf-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userName);
        const std::string block = CSHelper::HelpDeskBlock(c.userId, c.userName, 1);
        // Parsing is itself a check: the parser throws on an unescaped control character, a stray
        // quote or invalid UTF-8.
        const json parsed = json::parse(block);
        // The count alone would miss a repeated name, as the parser merges duplicates. If the
        // first name broke out, usrID would read "1" instead of "1042", so the values are compared
        // as well.
        ASSERT_EQ(parsed.size(), 12u) << block;
        EXPECT_EQ(parsed["usrID"], c.userId);
        EXPECT_EQ(parsed["gameID"], gameId);
        // JSON text cannot carry a lone 0xff byte, so that name cannot come back unchanged; for
        // it, a block that parses with the other members intact is enough.
        if (std::string(c.userName).find('\xff') == std::string::npos) {
            EXPECT_EQ(parsed["usrNm"], c.userName);
        }
    }
}

TEST_F(PlatformGlueTest, HelpDeskLinkCarriesTheSealedBlock) {
    const int64_t now = engine::DateTime(2026, 12, 30, 9, 0, 0, engine::DateTimeKind::Local).Ticks();
    // A standing clock lets the "make" member be compared exactly. The value is captured by copy,
    // so the lambda does not depend on this function's locals.
    engine::DateTime::SetClock([now] { return now; });
    const std::string base = Define::Ins().helpDeskHost + "game.aspx?ver=1.1";
    struct Case {
        const char* name;
        // A callable, because the cases use different overloads: an integer id alone, or a text id
        // with an optional name.
        std::function<std::string()> link;
        const char* userId;
        const char* userName;
    };
    const Case cases[] = {
        {"integer id", [] { return CSHelper::GetHelpDeskUrl(int64_t{1042}); }, "1042", ""},
        {"text id and a name", [] { return CSHelper::GetHelpDeskUrl("abc", std::string("Neo & Co/+=?")); },
         "abc", "Neo & Co/+=?"},
        {"no name", [] { return CSHelper::GetHelpDeskUrl("9", std::nullopt); }, "9", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = c.link();
        // Searching backwards from position 0 is a prefix test. It must hold before the tail is
        // cut off below.
        ASSERT_EQ(link.rfind(base + "&param=", 0), 0u) << link;
        // 7 is the length of "&param=".
        const std::string param = link.substr(base.size() + 7);
        // Form escaping: nothing of the Base64 text is left that a query would misread.
        EXPECT_EQ(param.find_first_of("+/="), std::string::npos) << param;
        // Peels the layers in reverse: percent escapes, Base64, AES, then JSON. The name with '&',
        // '+', '=' and '/' shows that none of them is lost on the way.
        const json block = json::parse(Open(Unescape(param), Define::Ins().helpDeskParamKey));
        EXPECT_EQ(block["usrID"], c.userId);
        EXPECT_EQ(block["usrNm"], c.userName);
        EXPECT_EQ(block["make"], std::to_string(now));
        EXPECT_EQ(block["bi"], "com.example.game");
    }
    // The log gathered while building the links must not contain the key.
    EXPECT_EQ(log_.find(Define::Ins().helpDeskParamKey), std::string::npos);
}

TEST_F(PlatformGlueTest, HelpDeskLinkWithoutAUsableKeyIsTheBaseAlone) {
    // Lengths 0, 5 and 26: none is the 24 bytes AES-192 needs. The link then leaves out the whole
    // parameter instead of sending the block unsealed.
    for (const char* key : {"", "short", "0123456789abcdef0123456789"}) {
        Define::Ins().helpDeskParamKey = key;
        EXPECT_EQ(CSHelper::GetHelpDeskUrl(int64_t{1}), Define::Ins().helpDeskHost + "game.aspx?ver=1.1")
            << key;
    }
}

TEST_F(PlatformGlueTest, VersionAndPackageNamesAreAskedOnce) {
    struct Case {
        // An empty optional stands for a device that cannot give the value.
        std::optional<std::string> package, version;
        const char* expectPackage;
        const char* expectVersion;
    };
    // The two names are taken together: if either is missing, both read "not supported".
    const Case cases[] = {
        {"com.example.game", "1.5.0", "com.example.game", "1.5.0"},
        {std::nullopt, "1.5.0", "not supported", "not supported"},
        {"com.example.game", std::nullopt, "not supported", "not supported"},
    };
    for (const Case& c : cases) {
        // Drops the cached names, or every case after the first would still see the answers of the
        // first.
        CSHelper::ResetNames();
        device().SetPackageName(c.package);
        device().SetVersionName(c.version);
        EXPECT_EQ(CSHelper::GetPackageName(), c.expectPackage);
        EXPECT_EQ(CSHelper::GetVersionName(), c.expectVersion);
        // Changes the device after the first answer; the getters must keep returning what they
        // read then, including a cached "not supported".
        device().SetPackageName("changed");
        device().SetVersionName("changed");
        EXPECT_EQ(CSHelper::GetPackageName(), c.expectPackage) << "cached";
        EXPECT_EQ(CSHelper::GetVersionName(), c.expectVersion) << "cached";
    }
}

TEST_F(PlatformGlueTest, HelpDeskSettingsComeFromTheConfiguration) {
    json config = json::parse(boot_test::ReadFile(boot_test::DevConfigPath()));
    const Define dev = Define::FromJson(config, "dev.json");
    EXPECT_EQ(dev.helpDeskParamKey, config["helpDeskParamKey"].get<std::string>());
    EXPECT_EQ(dev.rsaPublicKeyBlob, config["rsaPublicKeyBlob"].get<std::string>());

    // Left out: no value in the program stands in; each missing key says in one line what is off.
    const char* const optional[] = {"helpDeskHost", "helpDeskGameId", "helpDeskParamKey", "rsaPublicKeyBlob"};
    for (const char* key : optional) {
        SCOPED_TRACE(key);
        json bare = config;
        bare.erase(key);
        // The count below must cover this one load, not messages from earlier rounds.
        log_.clear();
        const Define without = Define::FromJson(bare, "bare.json");
        // Adds up four booleans: exactly one setting is empty, so the missing key did not disturb
        // the other three.
        EXPECT_EQ(without.helpDeskHost.empty() + without.helpDeskGameId.empty() +
                      without.helpDeskParamKey.empty() + without.rsaPublicKeyBlob.empty(),
                  1);
        EXPECT_EQ(std::count(log_.begin(), log_.end(), '\n'), 1) << log_;
        EXPECT_NE(log_.find(std::string("bare.json sets no ") + key + ": "), std::string::npos) << log_;
        // Makes the incomplete configuration the live one, as the helpers called next read it from
        // there.
        Define::Ins() = without;
        const std::string link = CSHelper::GetHelpDeskUrl(int64_t{7});
        if (std::string_view(key) == "helpDeskHost") {
            EXPECT_EQ(link, "") << "no link at all";
        } else if (std::string_view(key) != "rsaPublicKeyBlob") {
            EXPECT_EQ(link, dev.helpDeskHost + "game.aspx?ver=1.1") << "the page without device facts";
        } else {
            // 128 bytes are one full block, so the empty result comes from the missing key and not
            // from input that is too short.
            EXPECT_EQ(RsaTextDecoder::Decode(std::string(128, 'x'), false), "");
        }
    }
    const Define defaults;
    for (const std::string* value : {&defaults.helpDeskHost, &defaults.helpDeskGameId,
                                     &defaults.helpDeskParamKey, &defaults.rsaPublicKeyBlob}) {
        EXPECT_EQ(*value, "") << "the program holds no deployment value";
    }

    // Values that are present but unusable, unlike missing ones, stop the load: a key of 16
    // characters, a number, a host with plain http and an array.
    const std::pair<const char*, json> broken[] = {
        {"helpDeskParamKey", "0123456789abcdef"},
        {"helpDeskParamKey", 24},
        {"helpDeskHost", "http://cs.example"},
        {"rsaPublicKeyBlob", json::array()},
    };
    for (const auto& [key, value] : broken) {
        json bad = config;
        bad[key] = value;
        // Caught by hand because the exception's contents are checked too; a load that succeeds is
        // recorded as a failure and the loop goes on.
        try {
            Define::FromJson(bad, "dev.json");
            ADD_FAILURE() << "accepted " << key;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.key(), key);
            // An error message may end up in a log, so it must not quote the configured key.
            EXPECT_EQ(std::string(e.what()).find(config["helpDeskParamKey"].get<std::string>()),
                      std::string::npos);
        }
    }
}

TEST_F(PlatformGlueTest, SystemBarsAreHiddenOnAndroidOnly) {
    AndroidSystemUi::ApplySystemUiFlags();
    EXPECT_EQ(device().SystemUiVisibility(), 0) << "no window held";
    AndroidSystemUi::HideSystemBars();  // the headless client is no Android device
    AndroidSystemUi::HideSystemBars(Common::RuntimePlatform::IPhonePlayer);
    // Runs work queued for the UI thread. Without this step the checks below could pass merely
    // because a wrongly queued change had not happened yet.
    engine::Services::Update();
    EXPECT_FALSE(AndroidSystemUi::HoldsWindow());
    EXPECT_EQ(device().SystemUiVisibility(), 0);

    AndroidSystemUi::HideSystemBars(Common::RuntimePlatform::Android);
    // The window is held as soon as the call returns, while the flags change only when Update
    // runs.
    EXPECT_TRUE(AndroidSystemUi::HoldsWindow());
    EXPECT_EQ(device().SystemUiVisibility(), 0) << "set from the UI thread, not at once";
    engine::Services::Update();
    EXPECT_EQ(device().SystemUiVisibility(), 5990);
    // The separate bits add up to the 5990 seen on the device: 2 + 4 + 32 + 64 + 256 + 512 + 1024
    // + 4096.
    EXPECT_EQ(AndroidSystemUi::kImmersiveFlags, 2 | 4 | 32 | 64 | 256 | 512 | 1024 | 4096);
}

// A key pair made for the test: the public half as the configured blob, the private half seals.
class RsaTextDecoderTest : public ::testing::Test {
  protected:
    // The configuration is loaded first because the end of this method overwrites its key blob
    // with the generated one.
    void SetUp() override {
        Define::Configure(boot_test::DevConfigPath());
        EVP_PKEY* pkey = EVP_RSA_gen(1024);
        ASSERT_NE(pkey, nullptr);
        BIGNUM *n = nullptr, *e = nullptr, *d = nullptr;
        // With a null pointer passed in, OpenSSL allocates a new number that the caller owns.
        // These are copies, so the key can be freed before they are used.
        ASSERT_EQ(EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_N, &n), 1);
        ASSERT_EQ(EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_E, &e), 1);
        ASSERT_EQ(EVP_PKEY_get_bn_param(pkey, OSSL_PKEY_PARAM_RSA_D, &d), 1);
        EVP_PKEY_free(pkey);
        n_.reset(n);
        e_.reset(e);
        d_.reset(d);
        std::string blob = {6, 2, 0, 0, 0, '\xa4', 0, 0, 'R', 'S', 'A', '1', 0, 4, 0, 0};
        const unsigned long exponent = BN_get_word(e);
        // Lowest byte first: an exponent of 65537 becomes 01 00 01 00.
        for (int i = 0; i < 4; ++i)
            blob.push_back(static_cast<char>((exponent >> (8 * i)) & 0xff));
        std::string modulus(128, '\0');
        // Writes the most significant byte first and fills up to 128 bytes; the blob wants the
        // opposite order, hence the reverse iterators below. The total is 16 + 4 + 128 = 148
        // bytes.
        BN_bn2binpad(n, reinterpret_cast<unsigned char*>(modulus.data()), 128);
        blob.append(modulus.rbegin(), modulus.rend());
        ASSERT_EQ(blob.size(), 148u);
        Define::Ins().rsaPublicKeyBlob = PacketCipher::Base64Encode(blob);
    }
    void TearDown() override { Define::shutdown(); }

    // One 128-byte block holding `text` (shorter than the modulus).
    std::string Seal(const std::string& text) {
        std::unique_ptr<BIGNUM, void (*)(BIGNUM*)> m(
            BN_bin2bn(reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()),
                      nullptr),
            BN_free);
        std::unique_ptr<BIGNUM, void (*)(BIGNUM*)> c(BN_new(), BN_free);
        std::unique_ptr<BN_CTX, void (*)(BN_CTX*)> ctx(BN_CTX_new(), BN_CTX_free);
        BN_mod_exp(c.get(), m.get(), d_.get(), n_.get(), ctx.get());
        std::string block(128, '\0');
        // Pads with leading zeros: a small result must still fill 128 bytes, or the blocks after
        // it would be read from the wrong place.
        BN_bn2binpad(c.get(), reinterpret_cast<unsigned char*>(block.data()), 128);
        return block;
    }

    using BigNum = std::unique_ptr<BIGNUM, void (*)(BIGNUM*)>;
    BigNum n_{nullptr, BN_free}, e_{nullptr, BN_free}, d_{nullptr, BN_free};
};

TEST_F(RsaTextDecoderTest, BlocksReadBackAsText) {
    const std::string zero(128, '\0');
    struct Case {
        const char* name;
        std::string cipher;
        // Whether the first and last characters of the joined text are dropped: "{first " and
        // "second}" give "first second", and a single letter gives nothing.
        bool strip;
        std::string text;
    };
    // Whole 128-byte blocks are decoded and joined, and a shorter rest is ignored. A zero block
    // stays zero under any power, so it adds no text.
    const Case cases[] = {
        {"one block", Seal("hello"), false, "hello"},
        {"two blocks and a rest of 44 bytes", Seal("{first ") + Seal("second}") + std::string(44, 'x'), false,
         "{first second}"},
        {"ends stripped", Seal("{first ") + Seal("second}") + std::string(44, 'x'), true, "first second"},
        {"ends stripped by character", Seal("[가나다]"), true, "가나다"},
        {"an all-zero block is empty", zero + Seal("x"), false, "x"},
        {"shorter than a block", std::string(100, 'a'), false, ""},
        {"nothing", "", false, ""},
        {"too short to strip", Seal("a"), true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RsaTextDecoder::Decode(c.cipher, c.strip), c.text) << c.name;
    }
    // Confirms that the second case really has a rest: 128 + 128 + 44.
    EXPECT_EQ(cases[1].cipher.size(), 300u);
}

TEST_F(RsaTextDecoderTest, KeyBlobsAreCheckedBeforeUse) {
    const std::string sealed = Seal("secret");
    // The sealed block is good, so the empty result is due to the blob: none, no Base64, or valid
    // Base64 of just three bytes.
    for (const char* blob : {"", "not base64 at all!", "AAAA"}) {
        Define::Ins().rsaPublicKeyBlob = blob;
        EXPECT_EQ(RsaTextDecoder::Decode(sealed, false), "") << blob;
    }
    // The right length with the wrong content, then one byte too short: neither may yield a key.
    EXPECT_FALSE(RsaTextDecoder::ReadKeyBlob(std::string(148, '\0')));
    EXPECT_FALSE(RsaTextDecoder::ReadKeyBlob(std::string(147, '\x01')));

    // The configured development key is a well-formed blob.
    Define::Configure(boot_test::DevConfigPath());
    const auto key = RsaTextDecoder::ReadKeyBlob(PacketCipher::Base64Decode(Define::Ins().rsaPublicKeyBlob));
    ASSERT_TRUE(key);
    EXPECT_EQ(key->exponent, 65537u);
    EXPECT_EQ(key->modulus.size(), 128u);
    // The top bit is looked for in the first byte, so the key read from the blob holds its modulus
    // most significant byte first, the reverse of the blob's order.
    EXPECT_NE(static_cast<unsigned char>(key->modulus[0]) & 0x80, 0) << "a full 1024-bit modulus";
}

}  // namespace
