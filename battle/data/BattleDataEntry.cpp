// The calls that open a battle (the ordinary entry and the guild boss challenge's), the arena set-up
// and the small records that travel with the battle.
#include <memory>
#include <utility>

#include "battle/data/BattleDataManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/IntRange.h"
#include "engine/platform/DateTime.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kOwner = "BattleDataManager";
// What the player sees when the server opens no battle.
const PopupText kEntryRefused = PopupText::Key("POPUP_ERROR");

// The player as the server holds it, and the top bar's counters redrawn from that read.
engine::Routine ReadPlayerAgain(UserDataManager* users) {
    co_await users->UpdateData(std::function<void()>());
    if (users->environment.updateTopInfo)
        users->environment.updateTopInfo();
}

}  // namespace

npc_reward npc_reward::FromRow(const rows::Row& row) {
    return {row.Int("battle_uid"),  row.Int("player_uid"),    row.Int("npc_num"),         row.Int("field_id"),
            row.Int("npc_unit_id"), row.Int("npc_reward_id"), row.Int("npc_reward_count")};
}

std::string npc_reward::ToString() const {
    std::string out = "p_battle_npc_reward" + std::string(37, '=') + "\n";
    auto line = [&out](const char* name, int value) {
        out += name;
        out += " = " + std::to_string(value) + "\n";
    };
    line("battle_uid", battle_uid);
    line("player_uid", player_uid);
    line("npc_num", npc_num);
    line("field_id", field_id);
    line("npc_unit_id", npc_unit_id);
    line("npc_reward_id", npc_reward_id);
    line("npc_reward_count", npc_reward_count);
    out += std::string(58, '=');
    return out;
}

std::string BattleDataManager::UtcNowText() {
    return engine::DateTime::Now().ToUniversalTime().ToString("s") + "Z";
}

const std::string& BattleDataManager::ResultBattleTime() {
    if (resultBattleTime_.empty())
        resultBattleTime_ = UtcNowText();
    return resultBattleTime_;
}

int BattleDataManager::GetExpFromThisBattle() {
    return std::exchange(unitExpFromThisBattle_, 0);
}

int BattleDataManager::GetExpPlayerFromThisBattle() {
    return std::exchange(playerExpFromThisBattle_, 0);
}

void BattleDataManager::SetExpFromThisBattle(int unitExp, int playerExp) {
    unitExpFromThisBattle_ = unitExp;
    playerExpFromThisBattle_ = playerExp;
}

std::optional<int> BattleDataManager::CurrentBattleUid() const {
    if (battle_npc_reward_List.empty())
        return std::nullopt;
    return battle_npc_reward_List.front().battle_uid;
}

int BattleDataManager::DeckBattlePower(const std::optional<p_deck>& deck, const std::vector<p_unit>& units) {
    if (!deck)
        return 0;
    if (deck->deck_power != 0)
        return deck->deck_power;
    const UnitDataManager* stats = UnitDataManager::Ins();
    int sum = 0;
    for (size_t i = 0; i < 4; ++i) {
        int uid = deck->slot[i];
        if (uid == 0)
            continue;
        for (const p_unit& u : units)
            if (u.unit_uid == uid) {
                if (stats)
                    sum = engine::SaturatedAdd(sum, engine::SaturatedInt(stats->AttackPowerValue(&u)));
                break;
            }
    }
    return sum;
}

void BattleDataManager::SetArenaBattleInfo(const r_area& area, std::optional<p_deck> userDeck,
                                           std::optional<p_deck> opponentDeck,
                                           std::vector<p_unit> opponentUnits,
                                           std::vector<p_equip> opponentEquips, std::string opponentNick,
                                           int rank, int tier, int opponentRank, int opponentTier) {
    arenaUserDeck = std::move(userDeck);
    arenaOpponetDeck = std::move(opponentDeck);
    arenaOppnetUnitList = std::move(opponentUnits);
    arenaOpponentEquipList = std::move(opponentEquips);
    arenaOpponetNick = std::move(opponentNick);
    Rank = rank;
    Tier = tier;
    OpponentRank = opponentRank;
    OpponentTier = opponentTier;
    IsArenaMode = true;
    battleArea = area;
    const UnitDataManager* units = UnitDataManager::Ins();
    ArenaUserBP = DeckBattlePower(arenaUserDeck, units ? units->p_Unit_List : std::vector<p_unit>{});
    ArenaOpponetBP = DeckBattlePower(arenaOpponetDeck, arenaOppnetUnitList);
    battleFieldList = FieldsOfArea(area.area_id);
}

ServerCall BattleDataManager::PreviousWork_inBattleCall(std::function<void(bool entered)> onEntered) {
    // Whatever the reply, no earlier battle's rewards or uid stay behind.
    unitExpFromThisBattle_ = 0;
    areaReward_gold = 0;
    battle_npc_reward_List.clear();
    battleEntered = false;

    ServerCall call(kOwner, "api/Battle/PreviousWork_inBattleEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["area_id"] = battleArea ? battleArea->area_id : 0;
    // The key of this entry: the network popup's retries send this same form, so the server answers
    // a repeat with the battle it opened rather than opening a second one.
    call.form["battle_time"] = UtcNowText();
    // A new battle, a new key for its result posts.
    resultBattleTime_.clear();
    // A lost entry is offered again from the network popup: the screen that starts the battle
    // waits for the answer rather than for ever, and gets the page back after a few replies that
    // cannot be read.
    call.retry_until_read = true;
    call.unread_tries = kUnreadTries;
    call.other_codes = kEntryRefused;
    call.copy = [this](nlohmann::json& reply) {
        // Read whole before it replaces anything: a bad row leaves the list empty.
        std::vector<npc_reward> read;
        for (const auto& row : rows::List(reply, "npc_reward"))
            read.push_back(npc_reward::FromRow(rows::Row(row, "npc_reward")));
        battle_npc_reward_List = std::move(read);
    };
    call.done = [this, onEntered = std::move(onEntered)](const ServerCallResult& result) {
        using Outcome = ServerCallResult::Outcome;
        if (result.outcome != Outcome::Success)
            battle_npc_reward_List.clear();
        // A reply that was not read is sent again once the network popup is touched: the answer
        // comes with that attempt.
        if (result.retrying)
            return;
        // Without a reward row the server named no battle for the result to be posted against.
        battleEntered =
            result.outcome == ServerCallResult::Outcome::Success && !battle_npc_reward_List.empty();
        if (!battleEntered)
            engine::Debug::LogWarning(std::string(kOwner) + ": the battle entry was not accepted (code " +
                                      std::to_string(result.code) + ")");
        // A refusal code has its popup from the road; an accepted reply that opened no battle says the same.
        if (!battleEntered && result.outcome == Outcome::Success)
            ServerCallHooks::Popup(kEntryRefused);
        if (onEntered)
            onEntered(battleEntered);
    };
    // The server may have opened the battle and charged its capsules before its reply was lost: the
    // road tells the player (the network popup's give-up has told already) and the player is read
    // again so the screen shows what the server holds.
    call.reread = [] {
        if (UserDataManager* users = UserDataManager::Ins())
            users->StartCoroutine(ReadPlayerAgain(users));
    };
    return call;
}

engine::Routine BattleDataManager::PreviousWork_inBattle(std::function<void(bool entered)> onEntered) {
    return RunServerCall(PreviousWork_inBattleCall(std::move(onEntered)));
}

ServerCall BattleDataManager::PreviousWork_inBattle_GvECall(int area_id, int unit_uid1, int unit_uid2,
                                                            int unit_uid3, int unit_uid4,
                                                            std::function<void(int)> onResult) {
    unitExpFromThisBattle_ = 0;
    areaReward_gold = 0;

    ServerCall call(kOwner, "api/Battle/PreviousWork_inBattle_GvEEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["area_id"] = area_id;
    call.form["guild_uid"] = guild_uid;
    call.form["unit_uid1"] = unit_uid1;
    call.form["unit_uid2"] = unit_uid2;
    call.form["unit_uid3"] = unit_uid3;
    call.form["unit_uid4"] = unit_uid4;
    call.retry_until_read = true;
    call.unread_tries = kUnreadTries;
    // The code itself is the answer: a battle uid above 0, else a refusal that the call ends as. The
    // caller shows what either means.
    call.result = ResultForm::None();
    auto told = std::make_shared<std::function<void(int)>>(std::move(onResult));
    call.copy = [told](nlohmann::json& reply) {
        const auto& data = rows::List(reply, "data");
        if (data.empty())
            throw rows::RowError("data", "rt", "no rows");
        int code = rows::Row(data.front(), "data").Int("rt");
        if (code <= 0)
            throw ServerCallRefusal{code};
        if (*told)
            (*told)(code);
    };
    call.done = [told](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Failure && *told)
            (*told)(result.code);
    };
    return call;
}

engine::Routine BattleDataManager::PreviousWork_inBattle_GvE(int area_id, int unit_uid1, int unit_uid2,
                                                             int unit_uid3, int unit_uid4,
                                                             std::function<void(int)> onResult) {
    return RunServerCall(PreviousWork_inBattle_GvECall(area_id, unit_uid1, unit_uid2, unit_uid3, unit_uid4,
                                                       std::move(onResult)));
}
