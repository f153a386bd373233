// The version reply record: every list must be there, last rows win, empty lists keep defaults, and
// the store link follows the build's store. Plus the texts the start screen derives.
#include <gtest/gtest.h>

#include "app/startup/VersionReply.h"
#include "app/startup/csStartSceneManager.h"
#include "boot/RowReader.h"

namespace {

using nlohmann::json;

// Baseline that the tests copy and then damage or extend. Numbers are written as text because Read
// has to convert them, and each call builds a new object, so a change in one test cannot reach
// another.
json Reply() {
    return {
        {"result", json::array({{{"server_path", "s"},
                                 {"login_path", "l"},
                                 {"major", "1"},
                                 {"minor", "5"},
                                 {"major_ex", "3"},
                                 {"minor_ex", "6"},
                                 {"prologue", "2"},
                                 {"privacyAndTerm", "4"},
                                 {"sqlite_ver", "7"},
                                 {"emergency_refdata_load", "1"}}})},
        {"isPass", json::array({{{"rt", "0"}}})},
        {"server_state", json::array({{{"rt", "0"}}})},
        {"link_url", json::array({{{"cafe_url", "cafe1"},
                                   {"playstore_url", "play1"},
                                   {"onestore_url", "one1"},
                                   {"appstore_url", "app1"}}})},
        {"bl_server_state", json::array({{{"rt", "1"}}})},
        {"bl_maintenance_text", json::array({{{"maintenance", "m\\nx"}, {"version_up", "v"}}})},
    };
}

// The numbers of the result row differ from one another, apart from major and
// emergency_refdata_load (both 1), so nearly any mix-up of two fields shows as a wrong value.
TEST(VersionReply, ReadsEveryValue) {
    const VersionReply r = VersionReply::Read(Reply(), StoreType::PLAYSTORE);
    EXPECT_EQ(r.server_path, "s");
    EXPECT_EQ(r.login_path, "l");
    EXPECT_EQ(r.major, 1);
    EXPECT_EQ(r.minor, 5);
    EXPECT_EQ(r.major_ex, 3);
    EXPECT_EQ(r.minor_ex, 6);
    EXPECT_EQ(r.prologue, 2);
    EXPECT_EQ(r.privacyAndTerm, 4);
    EXPECT_EQ(r.sqlite_ver, 7);
    EXPECT_EQ(r.emergency_refdata_load, 1);
    EXPECT_EQ(r.isPass, 0);
    // A server_state list without rows leaves 1, so the 0 can only have come from the row.
    EXPECT_EQ(r.server_state, 0);
    EXPECT_EQ(r.cafe_url, "cafe1");
    EXPECT_EQ(r.storeLink, "play1");
    // The literal holds a backslash followed by the letter n, not a line break. Read hands the
    // text on unchanged; NoticeText, tested further down, makes the break.
    EXPECT_EQ(r.maintenance, "m\\nx");
    EXPECT_EQ(r.version_up, "v");
}

// Each case applies a single fault to a good reply. An empty result list is refused, while the
// other lists may be empty as long as they are present, as the next test shows.
TEST(VersionReply, RefusesAReplyThatLacksAListOrARow) {
    struct Case {
        const char* name;
        std::function<void(json&)> change;
    };
    const Case cases[] = {
        {"no result", [](json& j) { j.erase("result"); }},
        {"no isPass", [](json& j) { j.erase("isPass"); }},
        {"no server_state", [](json& j) { j.erase("server_state"); }},
        {"no link_url", [](json& j) { j.erase("link_url"); }},
        {"no bl_server_state", [](json& j) { j.erase("bl_server_state"); }},
        {"no bl_maintenance_text", [](json& j) { j.erase("bl_maintenance_text"); }},
        {"result not a list", [](json& j) { j["result"] = j["result"][0]; }},
        {"result empty", [](json& j) { j["result"] = json::array(); }},
        {"result key missing", [](json& j) { j["result"][0].erase("sqlite_ver"); }},
        {"result value not a number", [](json& j) { j["result"][0]["minor"] = "five"; }},
        {"pass flag null", [](json& j) { j["isPass"][0]["rt"] = nullptr; }},
        {"store page missing", [](json& j) { j["link_url"][0].erase("playstore_url"); }},
        {"reply not an object", [](json& j) { j = json::array(); }},
    };
    for (const Case& c : cases) {
        json reply = Reply();
        c.change(reply);
        // Only RowError satisfies this check; an exception of the JSON library that escaped from
        // Read would fail the case.
        EXPECT_THROW(VersionReply::Read(reply, StoreType::PLAYSTORE), rows::RowError) << c.name;
    }
}

TEST(VersionReply, LastRowsWinAndEmptyListsKeepTheDefaults) {
    json reply = Reply();
    // This row repeats all four link keys with new values, so cafe_url and storeLink must both
    // move on to it.
    reply["link_url"].push_back({{"cafe_url", "cafe2"},
                                 {"playstore_url", "play2"},
                                 {"onestore_url", "one2"},
                                 {"appstore_url", "app2"}});
    reply["server_state"] = json::array();
    // With rows 0 and then 1, a reader that stopped at the first row would give 0.
    reply["isPass"] = json::array({{{"rt", "0"}}, {{"rt", "1"}}});
    reply["bl_maintenance_text"] = json::array();
    const VersionReply r = VersionReply::Read(reply, StoreType::PLAYSTORE);
    EXPECT_EQ(r.cafe_url, "cafe2");
    EXPECT_EQ(r.storeLink, "play2");
    EXPECT_EQ(r.server_state, 1);  // no row: running
    EXPECT_EQ(r.isPass, 1);
    // The check is for an unset value, not for an empty text.
    EXPECT_FALSE(r.maintenance);

    // The same reply is used again: server_state and bl_maintenance_text are still empty, and
    // result keeps the row that Read insists on.
    reply["isPass"] = json::array();
    reply["link_url"] = json::array();
    const VersionReply empty = VersionReply::Read(reply, StoreType::PLAYSTORE);
    EXPECT_FALSE(empty.isPass);
    // An unset storeLink alone does not prove that the row is absent, since a GALAXYSTORE build
    // has no link even with a row; hasLinkRow tells the two apart.
    EXPECT_FALSE(empty.hasLinkRow);
    EXPECT_FALSE(empty.storeLink);
}

// GALAXYSTORE has no key in the link row, and Read must leave the link unset for it instead of
// throwing.
TEST(VersionReply, StoreLinkFollowsTheBuildsStore) {
    const struct {
        StoreType store;
        std::optional<std::string> link;
    } cases[] = {
        {StoreType::PLAYSTORE, "play1"},
        {StoreType::ONESTORE, "one1"},
        {StoreType::APPSTORE, "app1"},
        {StoreType::GALAXYSTORE, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VersionReply::Read(Reply(), c.store).storeLink, c.link) << static_cast<int>(c.store);
    }
}

TEST(StartScreenTexts, VersionsNoticesAndDeviceId) {
    // The client's minor number is padded to two digits: 5 becomes 05, while 12 stays as it is.
    EXPECT_EQ(csStartSceneManager::ClientVersionText(1, 5), "v1.05");
    EXPECT_EQ(csStartSceneManager::ClientVersionText(1, 12), "v1.12");
    EXPECT_EQ(csStartSceneManager::ClientVersionText(2, 0), "v2.00");
    // The server's minor number is not padded, so 3 stays a single digit.
    EXPECT_EQ(csStartSceneManager::ServerVersionText(1, 3), "v1.3");
    EXPECT_EQ(csStartSceneManager::ServerVersionText(1, 10), "v1.10");

    EXPECT_EQ(NoticeText("a\\nb\\n\\nc"), "a\nb\n\nc");
    // Other backslash pairs are left alone, and so is a lone backslash at the very end, which has
    // no character after it to look at.
    EXPECT_EQ(NoticeText("no breaks \\t here\\"), "no breaks \\t here\\");

    // The first character is skipped and the next ten are kept, so the trailing ABC is dropped.
    EXPECT_EQ(csStartSceneManager::DeviceAccountId("X0123456789ABC"), "0123456789");
    EXPECT_EQ(csStartSceneManager::DeviceAccountId("X0123456789"), "0123456789");
    // Ten characters leave only nine after the first, and the result is then empty, not a
    // shortened id.
    EXPECT_EQ(csStartSceneManager::DeviceAccountId("0123456789"), "");
}

}  // namespace
