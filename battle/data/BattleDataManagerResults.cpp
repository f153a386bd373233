// The result calls the end of a battle makes (the victory and defeat records, the guild boss damage
// and the arena fight). Each is one ServerCall: this file gives only its path, form and what it
// copies. Every post reads its reply whole before it changes a record, and completes once however
// many result rows the reply carries.
#include <memory>
#include <utility>

#include "battle/data/BattleDataManager.h"
#include "boot/RowReader.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/platform/DateTime.h"

namespace {

constexpr const char* kOwner = "BattleDataManager";

int PlayerUid() {
    return UserDataManager::CurrentPlayerUid();
}

// The end flows keep waiting for a recorded result: a call that ended any other way says so.
void ReportUnrecorded(const ServerCallResult& result,
                      const std::function<void(const ServerCallResult&)>& failed) {
    // A call offered again reports with that attempt.
    if (result.outcome != ServerCallResult::Outcome::Success && !result.retrying && failed)
        failed(result);
}

// The "rt" of the last row of a result list (the last row counts).
int LastCode(const nlohmann::json& reply, std::string_view list) {
    const auto& rowsOf = rows::List(reply, list);
    if (rowsOf.empty())
        throw rows::RowError(std::string(list), "rt", "no rows");
    return rows::Row(rowsOf.back(), list).Int("rt");
}

// The first element of a list of bare numbers ("GetUnitExp": [120]).
int FirstNumber(const nlohmann::json& reply, std::string_view list) {
    const auto& values = rows::List(reply, list);
    int32_t out = 0;
    if (values.empty() || !rows::ParseInt(rows::TextForm(values.front()), out))
        throw rows::RowError(std::string(list), "", "no whole number first");
    return out;
}

// A post that would name no battle of the server's is not sent: it could only carry another
// battle's uid or none.
engine::Routine Unsent(std::string path, std::function<void(const ServerCallResult&)> failed) {
    engine::Debug::LogError(std::string(kOwner) + ": no accepted battle entry; " + path + " is not sent");
    ServerCallResult result;
    result.outcome = ServerCallResult::Outcome::Failure;
    result.code = 0;
    if (failed)
        failed(result);
    co_return;
}

}  // namespace

nlohmann::ordered_json ArenaUnitResult::ToJson() const {
    nlohmann::ordered_json out;
    out["slot_no"] = slot_no;
    out["player_uid"] = player_uid;
    out["unit_uid"] = unit_uid;
    out["attack_point"] = attack_point;
    out["damage_point"] = damage_point;
    out["heal_point"] = heal_point;
    return out;
}

ServerCall BattleDataManager::Arrange_BattleResultCall(int getStar, std::function<void()> done,
                                                       std::function<void(const ServerCallResult&)> failed) {
    ServerCall call(kOwner, kVictoryPath);
    call.form["player_uid"] = PlayerUid();
    call.form["battle_uid"] = CurrentBattleUid().value_or(0);
    call.form["area_id"] = battleArea ? battleArea->area_id : 0;
    call.form["deck_type"] = battleMainDeck ? battleMainDeck->deck_type : 0;
    call.form["deck_no"] = battleMainDeck ? battleMainDeck->deck_no : 0;
    call.form["get_star"] = getStar;
    call.form["battle_time"] = ResultBattleTime();
    call.keep = true;
    // The battle's end offers it again on the network popup, with its key, until it is answered.
    call.offered_again = true;
    // The code is in "data1" (the scene reads it back). Another code than 1 ends the call as the
    // refusal it is: the battle grants nothing, whatever rewards its reply lists.
    call.result = ResultForm::None();
    call.copy = [this](nlohmann::json& reply) {
        int code = LastCode(reply, "data1");
        battleResult_rtType = code;
        if (code != 1) {
            areaReward_gold = 0;
            SetExpFromThisBattle(0, 0);
            battleEquipReward.clear();
            throw ServerCallRefusal{code};
        }
        // A readable code is the server's answer: the result stands recorded however the rest reads,
        // and posting it again would record the battle twice. Rewards that cannot be read are shown
        // as none; the refresh that follows brings the account as the server keeps it.
        int gold = 0;
        int unitExp = 0;
        int playerExp = 0;
        std::vector<p_equip> equips;
        try {
            for (const auto& row : rows::List(reply, "data2"))
                gold = rows::Row(row, "data2").Int("rt");
            unitExp = FirstNumber(reply, "GetUnitExp");
            playerExp = FirstNumber(reply, "GetPlayerExp");
            equips = rows::ReadList<p_equip>(rows::List(reply, "p_equip"), "p_equip");
        } catch (const std::exception& e) {  // a row error or a JSON access error
            engine::Debug::LogError(std::string(kOwner) +
                                    ": the victory's rewards cannot be read: " + e.what());
            gold = unitExp = playerExp = 0;
            equips.clear();
        }
        areaReward_gold = gold;
        SetExpFromThisBattle(unitExp, playerExp);
        battleEquipReward = std::move(equips);
        battleResultReply = reply;
    };
    call.completion = std::move(done);
    call.done = [failed = std::move(failed)](const ServerCallResult& result) {
        ReportUnrecorded(result, failed);
    };
    return call;
}

engine::Routine BattleDataManager::Arrange_BattleResult(int getStar, std::function<void()> done,
                                                        std::function<void(const ServerCallResult&)> failed) {
    if (!CurrentBattleUid()) {
        battleResult_rtType = -1;
        return Unsent(kVictoryPath, std::move(failed));
    }
    return RunServerCall(Arrange_BattleResultCall(getStar, std::move(done), std::move(failed)));
}

ServerCall BattleDataManager::Defeat_BattleResultCall(int tutorial, std::function<void()> done,
                                                      std::function<void(const ServerCallResult&)> failed) {
    ServerCall call(kOwner, kDefeatPath);
    call.form["player_uid"] = PlayerUid();
    call.form["battle_uid"] = CurrentBattleUid().value_or(0);
    call.form["area_id"] = battleArea ? battleArea->area_id : 0;
    // The first tutorial battle fights with no deck of the player's.
    call.form["deck_no"] = tutorial == 891000 ? 0 : (battleMainDeck ? battleMainDeck->deck_no : 0);
    call.form["battle_time"] = ResultBattleTime();
    call.keep = true;
    // The battle's end offers it again on the network popup, with its key, until it is answered.
    call.offered_again = true;
    call.result = ResultForm::None();
    // Recorded when any row says so; otherwise the last row's code is the refusal the call ends as.
    call.copy = [](nlohmann::json& reply) {
        const auto& rowsOf = rows::List(reply, "data1");
        if (rowsOf.empty())
            throw rows::RowError("data1", "rt", "no rows");
        int last = 0;
        bool recorded = false;
        for (const auto& row : rowsOf) {
            last = rows::Row(row, "data1").Int("rt");
            recorded = recorded || last == 1;
        }
        if (!recorded)
            throw ServerCallRefusal{last};
    };
    call.completion = std::move(done);
    call.done = [failed = std::move(failed)](const ServerCallResult& result) {
        ReportUnrecorded(result, failed);
    };
    return call;
}

engine::Routine BattleDataManager::Defeat_BattleResult(int tutorial, std::function<void()> done,
                                                       std::function<void(const ServerCallResult&)> failed) {
    if (!CurrentBattleUid())
        return Unsent(kDefeatPath, std::move(failed));
    return RunServerCall(Defeat_BattleResultCall(tutorial, std::move(done), std::move(failed)));
}

ServerCall BattleDataManager::GvEResultCall(int damage, std::vector<int> unitUids,
                                            std::function<void(int code, int recorded)> result,
                                            std::function<void(const ServerCallResult&)> failed) {
    ServerCall call(kOwner, "api/Battle/GvEResultEX");
    call.form["gve_battle_uid"] = gve_battle_uid;
    call.form["player_uid"] = PlayerUid();
    call.form["guild_uid"] = guild_uid;
    unitUids.resize(4, 0);
    for (int i = 0; i < 4; ++i)
        call.form["unit_uid" + std::to_string(i + 1)] = unitUids[i];
    call.form["damage"] = damage;
    // Kept until answered: a record lost before the client stops goes again at the next start, under
    // the same battle uid, which the server knows a repeat by.
    call.keep = true;
    // The battle's end offers it again on the network popup, with its key, until it is answered.
    call.offered_again = true;
    // The rows carry the code themselves (-1 refused); the last row is the answer, handed on once.
    call.result = ResultForm::None();
    // 0 recorded, 1 recorded and the boss killed; a code below 0 is a refusal (-1 not recorded, -2 no
    // boss to attack), which the call ends as, its damage not taken.
    call.copy = [this, result](nlohmann::json& reply) {
        const auto& data = rows::List(reply, "data");
        if (data.empty())
            throw rows::RowError("GvEResultEX", "rt", "no rows");
        rows::Row r(data.back(), "GvEResultEX");
        int code = r.Int("rt");
        if (code < 0)
            throw ServerCallRefusal{code};
        int recorded = r.Int("rt_desc");
        gve_kill = code;
        if (result)
            result(code, recorded);
    };
    call.done = [this, result, failed = std::move(failed)](const ServerCallResult& r) {
        if (r.outcome == ServerCallResult::Outcome::Failure) {
            gve_kill = r.code;
            if (result)
                result(r.code, 0);
            return;
        }
        ReportUnrecorded(r, failed);
    };
    return call;
}

engine::Routine BattleDataManager::GvEResult(int damage, std::vector<int> unitUids,
                                             std::function<void(int code, int recorded)> result,
                                             std::function<void(const ServerCallResult&)> failed) {
    return RunServerCall(GvEResultCall(damage, std::move(unitUids), std::move(result), std::move(failed)));
}

ServerCall BattleDataManager::ArenaBattleResultCall(int attack_battle_power, int defence_battle_power,
                                                    const std::vector<ArenaUnitResult>& units,
                                                    bool battle_result, ArenaResult onResult, Failed failed) {
    ServerCall call(kOwner, "api/Arena/ArenaBattleResultEX");
    call.form["player_uid"] = PlayerUid();
    call.form["enemy_uid"] = arenaOpponetDeck ? arenaOpponetDeck->player_uid : 0;
    call.form["battle_time"] = engine::DateTime::Now().ToUniversalTime().ToString("s") + "Z";
    call.form["battle_result"] = battle_result ? 1 : 0;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ArenaUnitResult& u : units)
        list.push_back(u.ToJson());
    call.form["unit"] = std::move(list);
    call.form["attack_battle_power"] = attack_battle_power;
    call.form["defence_battle_power"] = defence_battle_power;
    // The arena's result screen waits for this record: a lost one is offered again with the same form
    // (its battle time is the key the server knows a repeat by), and kept until answered, so a record
    // lost before the client stops goes again at the next start.
    call.retry_until_read = true;
    call.keep = true;
    call.unread_tries = kUnreadTries;
    call.result = ResultForm::None();
    call.copy = [onResult = std::move(onResult)](nlohmann::json& reply) {
        // The record carries no code of its own; a server that does not take it answers one other than
        // 1 beside an empty log, a refusal that sending again would not change.
        if (reply.is_object() && reply.contains("rt")) {
            const auto& rt = rows::List(reply, "rt");
            int32_t code = 0;
            if (!rt.empty() && rows::ParseInt(rows::TextForm(rt.front()), code) && code != 1)
                throw ServerCallRefusal{code};
        }
        const auto& logs = rows::List(reply, "p_arena_battlelog");
        if (logs.empty() || !logs.front().is_object())
            throw rows::RowError("p_arena_battlelog", "", "no row");
        int coins = FirstNumber(reply, "arena_coin");
        if (onResult)
            onResult(logs.front(), coins);
    };
    call.done = [failed = std::move(failed)](const ServerCallResult& r) { ReportUnrecorded(r, failed); };
    return call;
}
