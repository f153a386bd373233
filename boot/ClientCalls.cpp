/*
 * Tells whether a posted path is one of the calls that only read, by looking it up in a fixed
 * table. The table is copied and sorted while the program is compiled, so a lookup is a plain
 * binary search with nothing to build at run time. ReadPaths hands out a view of the sorted copy
 * and OnlyReads searches it. Both work on constant data alone, so neither needs a call made before
 * it.
 */
#include "boot/ClientCalls.h"

#include <algorithm>
#include <array>

namespace client_calls {

namespace {

using namespace std::literals;

// Entries are compared byte for byte, so the odd spellings and the mixed "EX" and "Ex" endings
// must stay exactly as the client posts them. The order here is free, because ReadPaths sorts its
// own copy. The array's type and length are deduced from the entries, so a new line needs the sv
// suffix like its neighbours.
constexpr std::array kReads = {
    "api/Arena/ArenaGetOpponentListEX"sv,
    "api/Arena/ArenaInfoGetEX"sv,
    "api/Arena/GetArenaBattlelogEX"sv,
    "api/Arena/GetArenaRankingEX"sv,
    "api/Arena/GetHallOfFameEX"sv,
    "api/Chat/Get_p_black_listEx"sv,
    "api/Chat/Get_p_chat_infoEx"sv,
    "api/Chat/Send_Chat_LogEx"sv,  // the chat's own log, no part of the account
    "api/Common/GetContentOpenCheckEX"sv,
    "api/Common/GetContentOpenEX"sv,
    "api/Common/GetOptionEX"sv,
    "api/Common/GetServerTimeEX"sv,
    "api/Common/GetUserSearchModeCountEX"sv,
    "api/Common/Get_ServerTimeEX"sv,
    "api/Common/Get_p_attendanceEX"sv,
    "api/Common/Get_p_event_attendanceEX"sv,
    "api/Common/Get_p_main_unitEX"sv,
    "api/Common/Get_p_produceEX"sv,
    "api/Common/StartSceneDataEX"sv,
    "api/Common/getSeverStateEX"sv,
    "api/Common/getUserData2NeoEX"sv,
    "api/Common/getUserDataEX"sv,
    "api/Common/getUserDataEndBattleEX"sv,
    "api/Common/getUserDataNeoEX"sv,
    "api/Common/verifyNetworkStateAndServerStateEX"sv,
    "api/Common/verifyNetworkStateEX"sv,
    "api/DailyMission/GetDaliyMissionEX"sv,
    "api/Dictionary/Get_p_teamEX"sv,
    "api/Equip/Get_p_equip_ListEX"sv,
    "api/Equip/Get_p_main_inventory_itemEX"sv,
    "api/Event/Get_p_eventEX"sv,
    "api/Friend/GetRecommendFriendEx"sv,
    "api/Guild/Check_Expelled_GuildEX"sv,
    "api/Guild/GetGuildBossDataEX"sv,
    "api/Guild/GetGuildDataEX"sv,
    "api/Guild/Get_b_guild_bossEx"sv,
    "api/Guild/Get_my_p_guild_invitationEx"sv,
    "api/Guild/Get_my_p_guild_listEx"sv,
    "api/Guild/Get_my_p_guild_requestEx"sv,
    "api/Guild/Get_p_guild_bossEx"sv,
    "api/Guild/Get_p_guild_chatEx"sv,
    "api/Guild/Get_p_guild_invitationEx"sv,
    "api/Guild/Get_p_guild_listEx"sv,
    "api/Guild/Get_p_guild_memberEx"sv,
    "api/Guild/Get_p_guild_requestEx"sv,
    "api/Guild/Get_p_guild_request_refuseEx"sv,
    "api/Guild/Get_p_guild_shopEx"sv,
    "api/Guild/Get_p_guild_timeEx"sv,
    "api/Guild/InvitationSearch_p_guildEx"sv,
    "api/Guild/Search_p_guildEx"sv,
    "api/Guild/WriteGuildChat"sv,  // the guild's chat, no part of the account
    "api/Init/UpdateInitDataEX"sv,
    "api/Junkmarket/Get_p_junkmarketEx"sv,
    "api/LoadAssetBundle/LoadAssetBundleEX"sv,
    "api/Mail/GetMailEX"sv,
    "api/MainInventory/GetInventoryDataEX"sv,
    "api/MainScene/ServerCommunicationIntegrationEX"sv,
    "api/Mission/GetMissionDataEX"sv,
    "api/Mission/GetPlayerAchievementsEX"sv,
    "api/Mission/GetRefContensOpenEX"sv,
    "api/Mission/Get_p_daily_completeEX"sv,
    "api/Mission/Get_p_daily_questEX"sv,
    "api/MyRoom/CheckBlackListEX"sv,
    "api/MyRoom/Check_p_myroom_Res_Full_TimeEX"sv,
    "api/MyRoom/GetMyRoomChatEX"sv,
    "api/MyRoom/GetMyRoomUnitEX"sv,
    "api/MyRoom/GetPlayerMyRoomShopDataEX"sv,
    "api/MyRoom/GetVisitUserEX"sv,
    "api/Shop/Get_p_shopEx"sv,
    "api/Start/CheckNickNameEX"sv,
    "api/Start/GetClientVersionNewEX"sv,
    "api/StoryBook/Check_p_Story_OpenEX"sv,
    "api/StoryBook/Get_p_character_affinityEx"sv,
    "api/StoryBook/Get_p_character_storyEx"sv,
    "api/Supply/Get_p_SupplyAreainfoEx"sv,
    "api/Supply/Get_p_SupplyinfoEx"sv,
    "api/Unit/Get_p_unit_ListEX"sv,
    "api/Unit/LoadAllDeckInfoEX"sv,
    "api/Unit/LoadDeckInfoEX"sv,
};

}  // namespace

std::span<const std::string_view> ReadPaths() {
    // Being static, the sorted array outlives the call, which keeps the returned span valid for
    // the whole run.
    static constexpr auto sorted = [] {
        std::array<std::string_view, kReads.size()> paths{};
        for (size_t i = 0; i < kReads.size(); ++i)
            paths[i] = kReads[i];
        // Byte order puts capitals before "_" and "_" before small letters: "GetServerTimeEX"
        // comes ahead of "Get_ServerTimeEX". The binary search in OnlyReads compares the same way
        // and would miss entries in any other order.
        std::sort(paths.begin(), paths.end());
        return paths;
    }();
    return sorted;
}

// The whole path must match: a leading slash, a host, a query or another letter case gives false,
// and so does an empty path. False is the cautious answer, since the call then counts as a change.
bool OnlyReads(std::string_view path) {
    const auto paths = ReadPaths();
    return std::binary_search(paths.begin(), paths.end(), path);
}

}  // namespace client_calls
