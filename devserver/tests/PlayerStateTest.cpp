// The run's player in the server's own process: how edits lay over a fixture's rows, and the guild
// membership the chat relay asks about.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/FixtureStore.h"
#include "devserver/PlayerRules.h"
#include "devserver/PlayerState.h"

namespace {

using devserver::PlayerState;
using devserver::PlayerTable;
using nlohmann::json;

const PlayerTable kItems{"p_main_inventory_item", {"item_id"}};
const PlayerTable kAccount{"UserData", {}};

json Items() {
    return json::array({{{"item_id", "1"}, {"amound", "5"}}, {{"item_id", "2"}, {"amound", "7"}}});
}

TEST(PlayerState, EditsLayOverWhateverRowsAFixtureGives) {
    PlayerState player;
    player.Write(kItems, "", {{"item_id", "2"}, {"amound", "9"}}, false);
    player.Write(kItems, "", {{"item_id", "3"}, {"amound", "1"}}, true);
    player.Write(kItems, "", {{"item_id", "4"}, {"amound", "1"}},
                 false);  // a partial row of an item not listed
    player.Remove(kItems, "", "1");
    json whole = Items();
    player.Show(kItems, "", whole, true);
    EXPECT_EQ(whole, json::parse(R"([{"item_id":"2","amound":"9"},{"item_id":"3","amound":"1"}])"))
        << "a load lists the added row; a partial row it cannot show";
    json changed = Items();
    player.Show(kItems, "", changed, false);
    EXPECT_EQ(changed, json::parse(R"([{"item_id":"2","amound":"9"}])"))
        << "a reply of changed rows gets nothing added";
    // Written again after a removal: only what is written now stands.
    player.Write(kItems, "", {{"item_id", "1"}, {"amound", "2"}}, false);
    json again = Items();
    player.Show(kItems, "", again, false);
    EXPECT_EQ(again[0], json::parse(R"({"item_id":"1","amound":"2"})"));
    // A table of one row takes its fields on any row of it; another owner's rows are apart.
    player.Write(kAccount, "", {{"lon", "10"}}, false);
    json account = json::array({{{"lon", "300"}, {"luna", "5"}}});
    player.Show(kAccount, "", account, false);
    EXPECT_EQ(account[0], json::parse(R"({"lon":"10","luna":"5"})"));
    json other = Items();
    player.Show(kItems, "9001", other, true);
    EXPECT_EQ(other, Items());
    // Rows that are not objects are passed on as they are.
    json odd = json::array({1, "x"});
    player.Show(kItems, "", odd, true);
    EXPECT_EQ(odd.size(), 3u);
}

// The chat relay's question, for the players whose membership the run changed: founding a guild makes
// the founder a member of a new guild of the name sent, a request to a guild of approval joins only once
// its master accepts, an expelled member is none, and leaving ends it.
TEST(PlayerRules, GuildMembershipFollowsTheRun) {
    devserver::DocumentCache documents;
    devserver::PlayerRules rules(std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures", documents);
    devserver::Account& founder = rules.Players().FixturesPlayer();
    devserver::Account& asker = rules.Players().OfUid("2201");
    const devserver::World& world = rules.Shared();
    auto apply = [&](devserver::Account& who, const char* path, json form) {
        json reply = {{"data", json::array({{{"rt", "1"}}})}};
        rules.Apply(who, path, form, reply, {}, "", 0);
    };
    EXPECT_FALSE(world.GuildChanged("1042")) << "the fixtures speak for a new account";
    apply(founder, "api/Guild/Create_p_guild",
          {{"player_uid", "1042"}, {"guild_name", "Lighthouse"}, {"guild_join_style", "2"}});
    const auto guild = world.GuildOf("1042");
    ASSERT_TRUE(guild);
    EXPECT_NE(*guild, "700") << "a founding makes a new guild, not the fixtures' one";
    ASSERT_TRUE(world.Guild(*guild));
    EXPECT_EQ(world.Guild(*guild)->row["guild_name"], "Lighthouse");
    apply(asker, "api/Guild/Request_p_guildEx", {{"player_uid", "2201"}, {"guild_uid", *guild}});
    EXPECT_FALSE(world.IsGuildMember("2201", *guild)) << "a guild of approval waits for its master";
    apply(founder, "api/Guild/RequestAccept_p_guildEx",
          {{"player_uid", "1042"}, {"guild_uid", *guild}, {"request_player_uid", "2201"}});
    EXPECT_TRUE(world.IsGuildMember("2201", *guild));
    apply(founder, "api/Guild/Guild_Member_FireEx", {{"player_uid", "1042"}, {"guild_member_uid", "2201"}});
    EXPECT_TRUE(world.GuildChanged("2201"));
    EXPECT_FALSE(world.IsGuildMember("2201", *guild));
    EXPECT_FALSE(world.GuildChanged("2002"));
    apply(founder, "api/Guild/Secession_p_guildEx", {{"player_uid", "1042"}});
    EXPECT_FALSE(world.IsGuildMember("1042", *guild));
    EXPECT_FALSE(world.Guild(*guild)) << "the guild its last member left is closed";
    // A refused call changes nothing.
    json refused = {{"data", json::array({{{"rt", "-1"}}})}};
    rules.Apply(founder, "api/Guild/Create_p_guild", {{"player_uid", "1042"}}, refused, {}, "", 0);
    EXPECT_FALSE(world.GuildOf("1042"));
}

}  // namespace
