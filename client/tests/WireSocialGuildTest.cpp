// The chat and mailbox read the player's guild from the guild's records: the guild screens' join and
// leave move the chat client on and off the guild's channel, the chat window and the mailbox name the
// guild, and an invitation mail finds its guild's invitation.
#include <gtest/gtest.h>

#include "client/tests/WireClient.h"
#include "data/UserDataManager.h"
#include "engine/testing/EngineFixture.h"
#include "social/chat/ChatManager.h"
#include "social/chat/P_Chat.h"
#include "social/guild/GuildChatHooks.h"
#include "social/guild/GuildDataManager.h"
#include "social/mail/MailManagerScript.h"

namespace {

// Checks the hooks through which chat and mail learn about the player's guild. The tests write
// rows straight into GuildDataManager, then call the hooks and compare their answers with those
// rows. Only the join and leave test connects the chat client and waits for its channels; the
// others need no connection.
class WireSocialGuildTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        client_test::WireClient(engine());
        // The member rows below rely on this uid: Member(9, 7, "Dawn") is the player's own row.
        UserDataManager::Ins()->player_uid = 7;
        UserDataManager::Ins()->userData.emplace();
    }
    static p_guild Guild(int uid, const std::string& name) {
        p_guild guild;
        guild.guild_uid = uid;
        guild.guild_name = name;
        return guild;
    }
    static p_guild_member Member(int guildUid, int uid, const std::string& guildName) {
        p_guild_member member;
        member.guild_uid = guildUid;
        member.guild_member_uid = uid;
        member.guild_name = guildName;
        return member;
    }
    P_Chat* Connected() {
        P_Chat* chat = P_Chat::Ins();
        chat->Connect();
        // The world channel arrives some time after Connect, so this waits up to 5 seconds. It is
        // an EXPECT because an ASSERT cannot be used in a function that returns a value; on a
        // timeout the failure is recorded and the chat is still returned.
        EXPECT_TRUE(RunUntil([chat] { return chat->channelList[P_Chat::kWorld].has_value(); }, 5.0));
        return chat;
    }
};

TEST_F(WireSocialGuildTest, JoiningAndLeavingAGuildMovesTheChatOnAndOffItsChannel) {
    P_Chat* chat = Connected();
    EXPECT_FALSE(chat->channelList[P_Chat::kGuild].has_value());
    EXPECT_FALSE(ChatManager::Hooks().hasGuild());

    GuildDataManager* guild = GuildDataManager::Ins();
    // The hook below is given only a flag, so the guild row is put in place first. Its uid 5 gives
    // the channel name "Guild_5".
    guild->data_p_guild_List = std::vector<p_guild>{Guild(5, "Moonlit")};
    GuildChatHooks::Ins().guildConnect(true);
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[P_Chat::kGuild].has_value(); }, 5.0));
    EXPECT_EQ(*chat->channelList[P_Chat::kGuild], "Guild_5");
    EXPECT_TRUE(ChatManager::Hooks().hasGuild());
    EXPECT_EQ(ChatManager::Hooks().guildName().value_or(""), "Moonlit");

    guild->data_p_guild_List = std::vector<p_guild>{};
    // The member rows are emptied too, because they can name the player's guild even without a
    // guild row.
    guild->data_p_guild_member_List = std::vector<p_guild_member>{};
    GuildChatHooks::Ins().guildConnect(false);
    // After leaving, the guild channel holds an empty string, whereas before the first join it
    // held no value. Testing has_value() alone would not tell a player who left from one in a
    // guild.
    ASSERT_TRUE(RunUntil([chat] { return chat->channelList[P_Chat::kGuild] == std::string(); }, 5.0));
    EXPECT_FALSE(ChatManager::Hooks().hasGuild());
}

TEST_F(WireSocialGuildTest, AJoinBeforeTheGuildRowReloadsTakesTheMembersGuild) {
    GuildDataManager* guild = GuildDataManager::Ins();
    // Only the member list is filled, so guild 9 and the name "Dawn" can come from nowhere but
    // these rows.
    guild->data_p_guild_member_List = std::vector<p_guild_member>{Member(9, 7, "Dawn"), Member(9, 8, "Dawn")};
    EXPECT_EQ(P_Chat::Hooks().guildUid().value_or(0), 9);
    EXPECT_EQ(MailManagerScript::Hooks().guildName(), "Dawn");
    EXPECT_EQ(P_Chat::Hooks().guildMemberUids(), (std::vector<int>{7, 8}));

    // A status report marks the member it names and only that member.
    EXPECT_TRUE(P_Chat::Hooks().guildMemberStatus(8, 2));
    // No row has uid 30, so the hook reports false.
    EXPECT_FALSE(P_Chat::Hooks().guildMemberStatus(30, 2));
    EXPECT_EQ((*guild->data_p_guild_member_List)[0].chat_status, 99);
    EXPECT_EQ((*guild->data_p_guild_member_List)[1].chat_status, 2);
}

TEST_F(WireSocialGuildTest, AnInvitationMailFindsTheInvitationThatConfirmsIt) {
    GuildDataManager* guild = GuildDataManager::Ins();
    // The same hook is asked before and after the list is filled, so it has to look at the list on
    // each call.
    const auto& find = MailManagerScript::Hooks().invitationGuild;
    EXPECT_FALSE(find(40).has_value());  // no invitations loaded yet
    p_guild_invitation first, second;
    first.invitation_confirm = 41;
    first.invitation_guild_uid = 3;
    second.invitation_confirm = 40;
    second.invitation_guild_uid = 6;
    guild->data_p_guild_invitation_List = std::vector<p_guild_invitation>{first, second};
    struct Case {
        int mailUid;
        std::optional<int> guildUid;
    };
    // Mail 40 matches the second row, so an answer taken from the first row would give 3 instead
    // of 6. Mail 42 matches neither row and must give no guild.
    for (const Case& c : {Case{40, 6}, Case{41, 3}, Case{42, std::nullopt}}) {
        EXPECT_EQ(find(c.mailUid), c.guildUid) << c.mailUid;
    }
}

}  // namespace
