/*
 * Checks how Define is read from a configuration, which errors a broken one raises, how server
 * addresses are chosen and which limits requests get. Cases that need no shared state build a
 * Define of their own; those that use Define::Ins() end with Define::shutdown(), so a later case
 * does not inherit their values. The cases for broken values and for limits start from a freshly
 * parsed development configuration and change or drop keys in it.
 */
#include "boot/Common.h"
#include "boot/Define.h"

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/tests/TestConfig.h"

namespace {

using nlohmann::json;

json DevConfig() {
    return json::parse(boot_test::ReadFile(boot_test::DevConfigPath()));
}

TEST(Define, ReadsTheDevelopmentConfiguration) {
    const Define d = Define::FromFile(boot_test::DevConfigPath());
    EXPECT_EQ(d.gameServerType, GameServerType::DEVELOPMENT);
    EXPECT_EQ(d.storeType, StoreType::PLAYSTORE);
    EXPECT_EQ(d.loginServerIP, LoginServerType::DEV);
    EXPECT_EQ(d.client_major_version, 1);
    EXPECT_EQ(d.serverSets.size(), 4u);
    EXPECT_EQ(d.salt.size(), 16u);
    // Every second + hour + minute combination is a 16-character IV.
    for (int s = 0; s < 60; ++s) {
        for (int h = 0; h < 24; ++h) {
            // Sampling every seventh minute checks 60 x 24 x 9 = 12,960 combinations instead of
            // 86,400.
            for (int m = 0; m < 60; m += 7) {
                // ASSERT stops at the first combination of the wrong length, where EXPECT could
                // report thousands.
                ASSERT_EQ((d.saltBySecond[s] + d.saltByHour[h] + d.saltByMinute[m]).size(), 16u);
            }
        }
    }
}

TEST(Define, SetServerPicksTheSetAndUnknownValuesActAsLive) {
    Define d = Define::FromFile(boot_test::DevConfigPath());
    d.SetServer();
    EXPECT_EQ(d.GET_WEB_SERVER_PATH(), d.serverSets.at(LoginServerType::DEV).web);
    EXPECT_EQ(d.loginPath, d.serverSets.at(LoginServerType::DEV).web);
    EXPECT_EQ(d.serverPath, d.serverSets.at(LoginServerType::DEV).web);
    EXPECT_EQ(d.cdnPath, d.serverSets.at(LoginServerType::DEV).content);
    // A value with no set of its own must fall back to the LIVE set instead of making the lookup
    // fail.
    d.loginServerIP = static_cast<LoginServerType>(9);
    d.SetServer();
    EXPECT_EQ(d.GET_WEB_SERVER_PATH(), d.serverSets.at(LoginServerType::LIVE).web);
    EXPECT_EQ(d.cdnPath, d.serverSets.at(LoginServerType::LIVE).content);
}

TEST(Define, GetWebUrlJoinsWithoutADoubledSlash) {
    Define d;
    d.SetWebServerPath("http://127.0.0.1:20080/");
    EXPECT_EQ(d.GetWebURL("api/Init/UpdateInitDataEX"), "http://127.0.0.1:20080/api/Init/UpdateInitDataEX");
    // Backslashes in a path become slashes too; each pair in the literal is one character.
    EXPECT_EQ(d.GetWebURL("api\\Supply\\CompleteSupplyEx"),
              "http://127.0.0.1:20080/api/Supply/CompleteSupplyEx");
}

TEST(Define, InsBeforeConfigurationHasDefaultsAndNoCipherValues) {
    // Drops a shared instance that an earlier case may have set up, so Ins() shows plain defaults.
    Define::shutdown();
    const Define& d = Define::Ins();
    EXPECT_EQ(d.client_major_version, 1);
    EXPECT_EQ(d.client_minor_version, 0);
    EXPECT_TRUE(d.isDebug);
    EXPECT_TRUE(d.aesKey.empty());
    EXPECT_TRUE(d.saltByHour[23].empty());
    EXPECT_EQ(Define::TIMESTEMP_CHECK_ERROR, "TIMESTEMP_CHECK_ERROR");
    Define::shutdown();
}

// Each broken configuration must name the key that is wrong, and never print a key or salt.
TEST(Define, ConfigurationErrorsNameTheKey) {
    // Stays unbroken: the cases work on copies, and the secrets searched for below come from here,
    // since a case may have erased or replaced its own.
    const json dev = DevConfig();
    struct Case {
        const char* key;  // the key the error must name
        std::function<void(json&)> breakIt;
    };
    const Case cases[] = {
        {"aesKey", [](json& c) { c.erase("aesKey"); }},
        {"aesKey", [](json& c) { c["aesKey"] = "short"; }},
        {"salt", [](json& c) { c["salt"] = "fifteen-chars!!"; }},
        {"saltByHour", [](json& c) { c["saltByHour"].erase(0); }},
        {"saltByMinute", [](json& c) { c["saltByMinute"].push_back("abcde"); }},
        {"saltBySecond", [](json& c) { c["saltBySecond"] = json::array(); }},
        {"saltByMinute", [](json& c) { c["saltByMinute"][3] = "abcdef"; }},
        {"saltBySecond",
         [](json& c) {
             // All entries get the same length, so they agree with one another and only that
             // length, 7, can be the reason for the refusal.
             for (auto& s : c["saltBySecond"])
                 s = "abcdefg";
         }},
        {"loginServerIP", [](json& c) { c["loginServerIP"] = "NOWHERE"; }},
        {"gameServerType", [](json& c) { c.erase("gameServerType"); }},
        {"storeType", [](json& c) { c["storeType"] = 1; }},
        {"serverSets.LIVE", [](json& c) { c["serverSets"].erase("LIVE"); }},
        {"serverSets.DEV.web", [](json& c) { c["serverSets"]["DEV"]["web"] = "http://127.0.0.1:1"; }},
        {"serverPath", [](json& c) { c.erase("serverPath"); }},
        {"loginPath", [](json& c) { c.erase("loginPath"); }},
        {"client_major_version", [](json& c) { c["client_major_version"] = "1"; }},
        {"client_minor_version", [](json& c) { c.erase("client_minor_version"); }},
        {"build_date", [](json& c) { c.erase("build_date"); }},
        {"enableDeviceID", [](json& c) { c["enableDeviceID"] = "abc"; }},
        {"isDebug", [](json& c) { c.erase("isDebug"); }},
        {"httpTimeoutMs", [](json& c) { c["httpTimeoutMs"] = 0; }},
        {"httpConnectTimeoutMs", [](json& c) { c["httpConnectTimeoutMs"] = "10"; }},
        {"replyBodyLimitBytes", [](json& c) { c["replyBodyLimitBytes"] = -1; }},
        {"downloadTimeoutMs", [](json& c) { c["downloadTimeoutMs"] = 1e12; }},
    };
    for (const auto& c : cases) {
        json config = dev;
        c.breakIt(config);
        try {
            Define::FromJson(config, "dev.json");
            // Reached only when FromJson did not throw; without it an accepted configuration would
            // pass unnoticed.
            ADD_FAILURE() << "accepted a configuration broken at " << c.key;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.key(), c.key);
            const std::string what = e.what();
            EXPECT_NE(what.find(c.key), std::string::npos) << what;
            EXPECT_EQ(what.find(dev["aesKey"].get<std::string>()), std::string::npos);
            EXPECT_EQ(what.find(dev["salt"].get<std::string>()), std::string::npos);
        }
    }
}

// The server's limits: sound defaults, the configuration's values where it names them, and never a
// redirect for a server call.
TEST(Define, ServerAndDownloadLimitsComeFromTheConfiguration) {
    json config = DevConfig();
    // Without these three keys FromJson must fall back to 30 s, 10 s and 64 MiB (64u << 20 =
    // 67,108,864 bytes) rather than refuse the configuration.
    config.erase("httpTimeoutMs");
    config.erase("httpConnectTimeoutMs");
    config.erase("replyBodyLimitBytes");
    Define defaults = Define::FromJson(config, "dev.json");
    EXPECT_EQ(defaults.ServerLimits().timeout, std::chrono::milliseconds(30000));
    EXPECT_EQ(defaults.ServerLimits().connectTimeout, std::chrono::milliseconds(10000));
    EXPECT_EQ(defaults.ServerLimits().maxBodyBytes, 64u << 20);
    EXPECT_EQ(defaults.ServerLimits().maxRedirects, 0);
    // A download may follow redirects, between one and five, where a server call follows none.
    EXPECT_GT(defaults.DownloadLimits().maxRedirects, 0);
    EXPECT_LE(defaults.DownloadLimits().maxRedirects, 5);
    config["httpTimeoutMs"] = 50;
    config["replyBodyLimitBytes"] = 1000;
    Define set = Define::FromJson(config, "dev.json");
    EXPECT_EQ(set.ServerLimits().timeout, std::chrono::milliseconds(50));
    EXPECT_EQ(set.ServerLimits().maxBodyBytes, 1000u);
    // Every envelope's request takes them.
    Define::Ins() = set;
    engine::HttpRequestSpec spec;
    // The call is given no Define, so the limits in spec can only have come from the shared
    // instance set above.
    Common::CallPacketContaner(spec, Form::object());
    EXPECT_EQ(spec.timeout, std::chrono::milliseconds(50));
    EXPECT_EQ(spec.maxBodyBytes, 1000u);
    EXPECT_EQ(spec.maxRedirects, 0);
    Define::shutdown();
}

TEST(Define, TimeCheckStoresLocalTimeAndIgnoresBadIndexes) {
    Define d;
    const int64_t fixed = engine::DateTime(2025, 12, 30, 12, 0, 0, engine::DateTimeKind::Utc).Ticks();
    // The clock is held still so that the stored value can be compared exactly.
    engine::DateTime::SetClock([fixed] { return fixed; });
    d.TimeCheck(5);
    // Index 5 is stored; 6 and -1 must be ignored without a write.
    d.TimeCheck(6);
    d.TimeCheck(-1);
    engine::DateTime::SetClock(nullptr);
    EXPECT_EQ(d.check_point_time[5].Kind(), engine::DateTimeKind::Local);
    // Compared in UTC, so the result does not depend on the machine's time zone.
    EXPECT_EQ(d.check_point_time[5].ToUniversalTime().Ticks(), fixed);
    EXPECT_EQ(d.check_point_time[0].Ticks(), 0);
}

TEST(Define, AMissingFileIsAnError) {
    EXPECT_THROW(Define::FromFile("/nonexistent/dev.json"), ConfigError);
}

}  // namespace
