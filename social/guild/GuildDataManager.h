// GuildDataManager: the one owner of what the client knows of guilds (the player's guild and its
// members, join requests and invitations both ways, the activity and chat logs, the guild boss season)
// and the only caller of the "api/Guild/..." paths. Every call returns a routine that sends nothing
// until it is started; the caller awaits it and then reads the lists. A reply replaces its lists
// whole, and only when it was read whole: a reply that is lost, refused or cannot be read changes
// nothing.
//
// Callbacks that take a result code hear the server's code, or kCallFailed when no readable answer
// came (never a code of the server's: 0 is one); they are not called after a refused request time,
// whose popup restarts the client. A call that grants or spends or changes the membership tells the
// player of a lost or unreadable reply and, before it ends, reads the guild again (GetGuildData), so
// the caller shows what the server holds.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/master/ItemRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "social/guild/GuildRecords.h"
#include "units/p_unit.h"

class GuildDataManager : public engine::Component {
  public:
    static constexpr int kCallFailed = std::numeric_limits<int>::min();
    using Result = std::function<void(int code)>;

    // The instance on "_GuildDataManager" (kept across scene loads); null without an engine.
    static GuildDataManager* Ins();
    void Awake() override;

    // ---- lists (absent until a reply first sets them) ----
    // The player's own guild, as its single row while the player is in one.
    std::optional<std::vector<p_guild>> data_p_guild_List;
    // The guilds of the last search, and their masters' main units. A search never touches the
    // player's own guild list, which the chat, profiles and mailbox read as the player's guild.
    std::optional<std::vector<p_guild>> data_p_guild_search_List;
    std::optional<std::vector<p_unit>> data_p_guild_master_Main_Unit_List;
    // The guild of the last lookup by uid (Get_p_guild_list): any guild, so never the player's own.
    std::optional<std::vector<p_guild>> data_p_guild_lookup_List;
    std::optional<std::vector<p_guild_member>> data_p_guild_member_List;
    std::optional<std::vector<p_unit>> data_p_guild_member_Main_Unit_List;
    std::optional<std::vector<p_guild_request>> data_p_guild_request_List;
    std::optional<std::vector<p_unit>> data_p_guild_request_player_Main_Unit_List;
    std::optional<std::vector<p_guild_activity>> data_p_guild_activity_List;  // idx ascending
    std::optional<std::vector<p_guild_invitation>> data_p_guild_invitation_List;
    std::optional<std::vector<p_unit>> data_p_guild_invitation_Main_Unit_List;
    std::optional<std::vector<my_p_guild_invitation>> data_my_p_guild_invitation_List;
    std::optional<std::vector<p_unit>> data_my_p_guild_invitation_Main_Unit_List;
    std::optional<std::vector<p_guild_request_refuse>> data_p_guild_request_refuse_List;
    std::optional<std::vector<p_unit>> data_p_guild_refuse_master_Main_Unit_List;
    std::optional<std::vector<p_guild_time>> data_p_guild_time_List;
    std::optional<std::vector<p_guild_invitation_search>> data_p_guild_invitation_search_List;
    std::optional<std::vector<p_unit>> data_p_guild_invitation_search_Main_Unit_List;
    std::optional<std::vector<p_guild_chat>> data_p_guild_chat_List;  // chat_time ascending
    std::optional<std::vector<p_guild_boss_attack_all>>
        data_p_guild_boss_attack_all_List;  // damage descending
    std::optional<std::vector<p_guild_boss_attack_unit>> data_p_guild_boss_attack_unit_List;
    std::optional<std::vector<p_guild_boss>> data_p_guild_boss_List;
    std::optional<std::vector<p_guild_gve_value>> data_p_guild_gve_value_100_List;  // value descending
    std::optional<std::vector<p_guild_gve_value>> data_p_guild_gve_value_List;

    // ---- single records ----
    std::optional<::b_guild_boss> b_guild_boss;
    std::optional<p_guild_boss> p_guild_boss_now;  // the boss the coming battle fights
    std::optional<GvE_Result> gve_Result;
    std::optional<::p_guild_stamina> p_guild_stamina;

    bool Get_Create_guild_Bool() const { return createGuild_; }
    bool Get_Request_Bool() const { return request_; }
    bool Get_InvitationSearch_Bool() const { return invitationSearch_; }
    bool Get_Second_Appointment_Bool() const { return secondAppointment_; }

    // ---- lookups ----
    // The first row of the player's guild list; none outside a guild.
    const p_guild* MyGuild() const;
    // The own guild's row counts the members the member list holds.
    void CountMembers();
    int MyGuildUid() const;
    // The player's own member row; none when the list holds no row of the player.
    const p_guild_member* MyMemberRow() const;
    // The main unit that a unit list holds for a player (paired by the unit's player_uid).
    static const p_unit* UnitOfPlayer(const std::optional<std::vector<p_unit>>& units, int playerUid);

    // ---- lists and lookups ----
    engine::Routine Get_my_p_guild_list();
    engine::Routine Get_p_guild_list(int guildUid);
    engine::Routine Get_p_guild_member();
    engine::Routine Get_p_guild_time();

    // ---- membership and requests ----
    engine::Routine Search_p_guild(int guildConcept, int memberCountRange, int joinStyle);
    // `result` (optional) hears the code; after a lost reply the guild has been read again.
    engine::Routine Create_p_guild(std::string name, int guildConcept, int joinStyle, std::string comment,
                                   Result result = {});
    engine::Routine Modify_p_guild(int guildUid, int guildConcept, int joinStyle, std::string comment);
    engine::Routine Modify_p_guild_notice(int guildUid, std::string notice, Result result = {});
    engine::Routine Request_p_guild(int guildUid, Result result);
    engine::Routine RequestAccept_p_guild(int guildUid, int requestPlayerUid);
    engine::Routine RequestRefuse_p_guild(int guildUid, int requestPlayerUid);
    engine::Routine Get_p_guild_request(int guildUid);
    engine::Routine Get_my_p_guild_request();
    engine::Routine Get_p_guild_request_refuse();
    engine::Routine Confirm_p_guild_request_refuse();
    // `result` hears the code, so the refused-request row leaves the panel only on 1.
    engine::Routine Delete_p_guild_request_refuse(int requestRefuseId, Result result = {});

    // ---- invitations ----
    engine::Routine Get_p_guild_invitation();
    engine::Routine Get_my_p_guild_invitation(int guildUid);
    engine::Routine InvitationSearch_p_guild(int searchNumber, std::string playerName);
    engine::Routine Invitation_p_guild(int guildUid, int targetPlayerUid, Result result);
    engine::Routine InvitationAccept_p_guild(int guildUid, Result result);
    engine::Routine InvitationRefuse_p_guild(int guildUid, Result result);
    engine::Routine Confirm_p_guild_invitation();
    engine::Routine InvitationCancel_p_guild(int guildUid, int targetPlayerUid);

    // ---- roles, leaving, chat, shop, attendance ----
    engine::Routine Secession_p_guild(Result result);
    engine::Routine Get_p_guild_chat();
    // The three role calls hear the code too, so a screen changes and announces only on 1.
    engine::Routine Guild_Master_Succession(int memberUid, Result result = {});
    engine::Routine Guild_Second_Appointment(int memberUid, Result result = {});
    engine::Routine Guild_Member_Fire(int memberUid, Result result);
    engine::Routine Guild_Second_Fire(int memberUid, Result result = {});
    engine::Routine WriteGuildChat(std::string message, int playerUid);
    engine::Routine Get_p_guild_shop();
    // `result` hears the code once the account, the guild and its shop have been read again (after an
    // accepted purchase, and after one whose reply was lost, which the server may have made). While a
    // purchase of the goods is on its way another one of them sends nothing and hears nothing.
    engine::Routine Buy_GuildShop(int shopId, Result result);
    engine::Routine GuildAttendance(
        std::function<void(int code, std::vector<RewardItemInfo> rewards)> result);

    // ---- guild data and the guild boss ----
    engine::Routine Get_p_guild_boss();
    engine::Routine GiveGuildBossReward(int damage);
    engine::Routine Get_b_guild_boss();
    engine::Routine CheckExpelledGuild();
    engine::Routine GetGuildData();
    // `completion` runs once the reply has been applied; `failed` otherwise, told by then: with true when
    // no readable reply came (the network error text; a refused request time has its own popup), with
    // false after a refusal (its text row).
    engine::Routine GetGuildBossData(std::function<void()> completion,
                                     std::function<void(bool lost)> failed = {});

    // The popup text of an expelled guild's notice.
    static std::string ExpelledText(const p_guild& guild);

  private:
    bool createGuild_ = false;
    bool request_ = false;
    bool invitationSearch_ = false;
    bool secondAppointment_ = false;
    // The goods whose purchase is on its way; shared with the routines, which may end after the manager.
    std::shared_ptr<std::set<int>> buying_ = std::make_shared<std::set<int>>();
};
