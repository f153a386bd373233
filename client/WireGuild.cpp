// The guild's wiring: its classes by name, and the hooks through which the lobby, the options page,
// the ready screens, the battle and its result read and change the guild's records.
#include <algorithm>
#include <cstdint>

#include "app/lobby/OptionManagerScript.h"
#include "battle/data/BattleDataManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/prep/PrepServices.h"
#include "battle/scene/BattleSceneServices.h"
#include "client/GameWiring.h"
#include "engine/core/Singleton.h"
#include "social/guild/GuildClasses.h"
#include "social/guild/GuildDataManager.h"
#include "social/guild/GuildEventManager.h"

namespace client {

namespace {

// Hooks call this each time they run instead of keeping a pointer, and each caller tests the
// result for null before reading through it.
GuildDataManager* Guild() {
    return GuildDataManager::Ins();
}

}  // namespace

// Fills hook slots that other modules call later. The lambdas capture nothing from here, so guild
// records are read at the moment of the call and may still be absent while this runs.
void WireGuild() {
    RegisterGuildClasses();

    PrepServices& prep = PrepServices::Ins();
    // The area and deck travel together as the event's argument list. Without an event manager the
    // start goes unannounced.
    prep.guildBattleStart = [](const r_area& area, const p_deck& deck) {
        if (GuildEventManager* bus = GuildEventManager::Ins())
            bus->PostNotification(GuildEventType::GUILDBOSS_BATTLESTART, nullptr, {area, deck});
    };
    // Gives a copy of the uids. The result is empty both when no list is held and when the held
    // list has no entries, so a caller cannot tell the two apart.
    prep.guildBossAttackUnitUids = [] {
        std::vector<int> uids;
        if (const GuildDataManager* guild = Guild(); guild && guild->data_p_guild_boss_attack_unit_List)
            for (const p_guild_boss_attack_unit& u : *guild->data_p_guild_boss_attack_unit_List)
                uids.push_back(u.unit_uid);
        return uids;
    };

    BattleSceneServices& battle = BattleSceneServices::Ins();
    // Zero stands for no boss at present, whether the manager or its current boss record is
    // missing; the round below follows the same rule.
    battle.guildBossId = [] {
        const GuildDataManager* guild = Guild();
        return guild && guild->p_guild_boss_now ? guild->p_guild_boss_now->guild_boss_id : 0;
    };
    battle.guildBossRound = [] {
        const GuildDataManager* guild = Guild();
        return guild && guild->p_guild_boss_now ? guild->p_guild_boss_now->boss_round : 0;
    };
    // The season comes from b_guild_boss, while id and round come from p_guild_boss_now. Either
    // record can be absent alone, so a zero season may accompany a nonzero id.
    battle.guildBossSeason = [] {
        const GuildDataManager* guild = Guild();
        return guild && guild->b_guild_boss ? guild->b_guild_boss->season : 0;
    };

    BattleResultServices& results = BattleResultServices::Ins();
    results.guildBossSeasonRows = [] {
        std::vector<battle_result::GuildBossAttackRow> rows;
        if (const GuildDataManager* guild = Guild(); guild && guild->data_p_guild_boss_attack_all_List)
            for (const p_guild_boss_attack_all& r : *guild->data_p_guild_boss_attack_all_List)
                rows.push_back({r.player_uid, r.attack_value_all});
        return rows;
    };
    // The result's rows come back with the player's damage added: each row updates its member's
    // totals in place, a member without one gets a row of their own.
    results.setGuildBossSeasonRows = [](const std::vector<battle_result::GuildBossAttackRow>& rows) {
        GuildDataManager* guild = Guild();
        if (!guild)
            return;
        // Taken by reference, so creating the list or adding to it changes the manager's own
        // record.
        auto& list = guild->data_p_guild_boss_attack_all_List;
        if (!list)
            list.emplace();
        for (const battle_result::GuildBossAttackRow& row : rows) {
            // The search runs afresh for each row, after any earlier append. A player_uid that
            // appears twice in the input therefore updates the row just added, and the last value
            // wins.
            auto held = std::find_if(list->begin(), list->end(), [&](const p_guild_boss_attack_all& r) {
                return r.player_uid == row.player_uid;
            });
            // Clamping happens in 64 bits before narrowing to int: 3,000,000,000 becomes
            // 2,147,483,647 and -5 becomes 0.
            const int value = static_cast<int>(std::clamp<long long>(row.attack_value_all, 0, INT32_MAX));
            if (held != list->end()) {
                // The incoming value is already the total, so it replaces the held one; adding
                // would count earlier damage twice.
                held->attack_value_all = value;
            } else {
                p_guild_boss_attack_all added;
                added.player_uid = row.player_uid;
                added.attack_value_all = value;
                added.season = guild->b_guild_boss ? guild->b_guild_boss->season : 0;
                list->push_back(added);
            }
        }
    };

    // An absent member list gives nullopt, while a held but empty one gives an empty vector.
    OptionPageHooks::Ins().guildMembers = []() -> std::optional<std::vector<OptionGuildMember>> {
        const GuildDataManager* guild = Guild();
        if (!guild || !guild->data_p_guild_member_List)
            return std::nullopt;
        std::vector<OptionGuildMember> members;
        for (const p_guild_member& m : *guild->data_p_guild_member_List) {
            OptionGuildMember shown;
            shown.guild_member_uid = m.guild_member_uid;
            shown.guild_classes = m.guild_classes;
            members.push_back(shown);
        }
        return members;
    };
}

void StartGuild() {
    GuildDataManager* guild = Guild();
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!guild || !battle)
        return;
    battle->guildBossNow = []() -> std::optional<GuildBossNow> {
        const GuildDataManager* held = engine::Singleton<GuildDataManager>::Existing();
        if (!held || !held->p_guild_boss_now)
            return std::nullopt;
        GuildBossNow now;
        now.max_hp = static_cast<float>(held->p_guild_boss_now->max_hp);
        now.remain_hp = static_cast<float>(held->p_guild_boss_now->remain_hp);
        now.boss_round = held->p_guild_boss_now->boss_round;
        return now;
    };
}

}  // namespace client
