// Battles on the run's player: an entry charges its capsules and stays open until its result, a
// victory grants its experience, gold and pieces, and the guild boss's entries and results.
#include <random>
#include <utility>

#include "boot/RowReader.h"
#include "devserver/Progress.h"
#include "devserver/Turn.h"

namespace devserver {

// An entry opens a battle of the area under a number of its own and charges the area's power
// capsules. While that battle has no result, an entry of the same area sent again (a retry after a
// lost answer) gets the first answer; a result closes it.
std::string EntryKey(const std::string& area) {
    return "api/Battle/PreviousWork_inBattleEX\narea " + area;
}

namespace {

// A story area, or a dungeon's stage, which the client enters under its dungeon id; both hold the rank
// and the power capsules the entry needs.
const json* Area(Turn& t) {
    const std::string id = t.FormText("area_id");
    if (const json* area = t.MasterRow("data17", "area_id", id))
        return area;
    return t.MasterRow("r_dungeon", "dungeon_id", id);
}

constexpr int kDailySlots = 8;

std::string SlotKey(int slot, const char* what) {
    return std::string("quest") + (slot < 10 ? "0" : "") + std::to_string(slot) + "_" + what;
}

// The player's row of the day's entries; none when the player holds none.
json DayEntries(Turn& t) {
    const json rows = t.Rows(kDailyQuests);
    return rows.empty() ? json(nullptr) : rows.front();
}

// The slot of the day's entries that holds the area's day-of-week quest, and the entries its quest
// allows a day (its "r_quest" row's "unit_id"); none for an area of no quest or a quest no slot holds.
std::optional<std::pair<int, int64_t>> DailySlot(Turn& t, const json& area, const json& entries) {
    const std::string quest = Field(area, "quest_id");
    const json* row = quest.empty() || quest == "0" ? nullptr : t.MasterRow("r_quest", "quest_id", quest);
    if (!row || !entries.is_object())
        return std::nullopt;
    for (int i = 1; i <= kDailySlots; ++i) {
        if (Field(entries, SlotKey(i, "id").c_str()) == quest)
            return std::make_pair(i, Number(*row, "unit_id"));
    }
    return std::nullopt;
}

// An unknown area, one not yet open to the player (Progress.h), one above the player's rank, one whose
// power capsules the player does not hold, or a day-of-week area whose quest has used the day's entries
// (-1): no battle opens.
std::optional<std::string> CannotEnter(Turn& t) {
    TurnTheDay(t);
    const json* area = Area(t);
    const auto stage = StageOf(t, t.FormText("area_id"));
    if (!area || !stage || StageClosed(t, *stage))
        return "entry_refused";
    const json account = t.Rows(kAccount);
    const int64_t level = account.empty() ? 0 : Number(account.front(), "player_level");
    if (Number(*area, "need_rank") > level || !t.Holds(kCapsuleItem, Number(*area, "need_capsule")))
        return "entry_refused";
    const json entries = DayEntries(t);
    if (const auto slot = DailySlot(t, *area, entries);
        slot && Number(entries, SlotKey(slot->first, "count").c_str()) >= slot->second)
        return "entry_refused";
    return std::nullopt;
}

// A day-of-week area's entry counts one of its quest's entries of the day.
void CountDailyEntry(Turn& t, const json& area) {
    TurnTheDay(t);
    json entries = DayEntries(t);
    const auto slot = DailySlot(t, area, entries);
    if (!slot)
        return;
    const std::string key = SlotKey(slot->first, "count");
    entries[key] = std::to_string(Number(entries, key.c_str()) + 1);
    t.Write(kDailyQuests, entries, true);
}

// A battle's own draws (its gold and its drops), from a stream seeded by the player, the battle's
// number and the area, so the same battle always draws the same.
std::mt19937_64 BattleDraws(Turn& t, const std::string& battle_uid, const char* what) {
    std::seed_seq seed(
        {std::hash<std::string>{}(t.Uid() + "|" + battle_uid + "|" + t.FormText("area_id") + "|" + what)});
    return std::mt19937_64(seed);
}

// A drop of a reward box ("data89") is what the box holds: one of its rows, by their weights.
std::pair<int64_t, int64_t> OpenBox(Turn& t, int64_t item, int64_t count, std::mt19937_64& draws) {
    std::vector<const json*> rows;
    int64_t total = 0;
    for (const json& row : t.Master("data89")) {
        if (Number(row, "reward_box_id") == item) {
            rows.push_back(&row);
            total += std::max<int64_t>(0, Number(row, "probability"));
        }
    }
    if (rows.empty() || total <= 0)
        return {item, count};
    int64_t pick = static_cast<int64_t>(draws() % static_cast<uint64_t>(total));
    for (const json* row : rows) {
        pick -= std::max<int64_t>(0, Number(*row, "probability"));
        if (pick < 0)
            return {Number(*row, "reward_id"), Number(*row, "reward_count", 1)};
    }
    return {item, count};
}

// The rewards the battle's enemies carry: the stage's first-clear reward (number 0) while the player
// has not cleared it, then each of its twelve drops that its chance draws (a story area's chances are
// percents, a dungeon's fractions of 1). A battle with neither still names itself in one empty row.
json DrawRewards(Turn& t, const Stage& stage, const std::string& uid) {
    json rewards = json::array();
    auto row = [&](int64_t number, int64_t item, int64_t count) {
        rewards.push_back({{"battle_uid", uid},
                           {"player_uid", t.Uid()},
                           {"npc_num", std::to_string(number)},
                           {"field_id", "0"},
                           {"npc_unit_id", "0"},
                           {"npc_reward_id", std::to_string(item)},
                           {"npc_reward_count", std::to_string(count)}});
    };
    const int64_t first = Number(stage.row, "clear_reward_type");
    if (first > 0 && Number(stage.row, "clear_reward_count") > 0 && !Cleared(t, stage.id))
        row(0, first, Number(stage.row, "clear_reward_count"));
    std::mt19937_64 draws = BattleDraws(t, uid, "drops");
    const char* amount = stage.dungeon ? "_count" : "_amount";
    int64_t number = 0;
    for (int i = 1; i <= 12; ++i) {
        const std::string slot = "reward" + std::to_string(i);
        const int64_t item = Number(stage.row, (slot + "_id").c_str());
        const int64_t count = Number(stage.row, (slot + amount).c_str());
        double chance = 0;
        try {
            chance = std::stod(Field(stage.row, (slot + "_probability").c_str()));
        } catch (const std::exception&) {
            continue;
        }
        if (!stage.dungeon)
            chance /= 100.0;
        const double drawn = std::uniform_real_distribution<double>(0.0, 1.0)(draws);
        if (item <= 0 || count <= 0 || drawn >= chance)
            continue;
        const auto [won, many] = OpenBox(t, item, count, draws);
        row(++number, won, many);
    }
    if (rewards.empty())
        row(1, 0, 0);
    return rewards;
}

void EnterBattle(Turn& t) {
    // The battle is numbered whether or not its enemies carry rewards, from 70010 up in a run.
    const std::string uid = std::to_string(t.Player().NextNumber("battle", 70009));
    t.Player().SetValue("battle " + uid, t.FormText("area_id"));
    const auto stage = StageOf(t, t.FormText("area_id"));
    json& rewards = t.Reply()["npc_reward"];
    // The plain answer's rewards are the stage's own; a scenario's stand as it scripts them.
    if (t.variant.empty() && stage)
        rewards = DrawRewards(t, *stage, uid);
    if (rewards.is_array()) {
        for (json& row : rewards) {
            if (row.is_object())
                row["battle_uid"] = uid;
        }
        t.Player().SetValue("battle rewards " + uid, rewards);
    }
    if (const json* area = Area(t)) {
        t.Spend(kCapsuleItem, Number(*area, "need_capsule"));
        CountDailyEntry(t, *area);
    }
    // A search battle takes one of its area's search entries.
    if (stage && !stage->dungeon && stage->type == 7) {
        const json search = t.Row(kSearchModes, stage->id);
        if (!search.is_null())
            t.Write(kSearchModes,
                    {{"area_id", stage->id},
                     {"count", std::to_string(std::max<int64_t>(0, Number(search, "count") - 1))}},
                    false);
    }
}

void CloseBattle(Turn& t) {
    const std::string uid = t.FormText("battle_uid");
    if (const auto area = t.Player().Value("battle " + uid)) {
        t.Player().Forget(EntryKey(Text(*area)));
        t.Player().SetValue("battle " + uid, nullptr);
    }
    t.Player().SetValue("battle rewards " + uid, nullptr);
}

// The first of a reply's list of bare numbers ("GetPlayerExp": [35]); 0 without one.
int64_t FirstNumber(const json& reply, const char* list) {
    const auto it = reply.find(list);
    int64_t value = 0;
    if (it == reply.end() || !it->is_array() || it->empty() || !rows::ParseLong(Text(it->front()), value))
        return 0;
    return value;
}

// A result for no battle the player entered (never opened, closed by its result, a number of 0), or
// for another area than the battle's (-1); a victory's stars lie between 0 and 3.
std::optional<std::string> NotEntered(Turn& t) {
    const std::string uid = t.FormText("battle_uid");
    const auto area = t.Player().Value("battle " + uid);
    if (uid.empty() || uid == "0" || !area || area->is_null() || Text(*area) != t.FormText("area_id"))
        return "error";
    return std::nullopt;
}

std::optional<std::string> VictoryRefused(Turn& t) {
    if (auto refused = NotEntered(t))
        return refused;
    return t.FormIn("get_star", 0, 3) ? std::nullopt : std::optional<std::string>("error");
}

// The battle's experience: the player's, which raises the account's level by the level table, and
// each unit's of the deck it was fought with, which raises its level by the unit level table.
void GrantBattleExperience(Turn& t) {
    t.GainPlayerExperience(FirstNumber(t.Reply(), "GetPlayerExp"));
    ReachLevel(t);
    const int64_t each = FirstNumber(t.Reply(), "GetUnitExp");
    const json deck = t.Row(kDecks, t.FormText("deck_type") + "|" + t.FormText("deck_no"));
    if (each <= 0 || deck.is_null())
        return;
    for (int i = 1; i <= 5; ++i) {
        const std::string uid = Field(deck, ("slot" + std::to_string(i)).c_str());
        if (!uid.empty() && uid != "0")
            GainUnitExperience(t, uid, each);
    }
}

// The pieces of the reply's "p_equip" rows are the player's, each numbered above the pieces the
// player holds (from 9001 up in a run).
void KeepPieces(Turn& t) {
    json& pieces = t.Reply()["p_equip"];
    if (!pieces.is_array())
        return;
    const int64_t held = std::max<int64_t>(9000, t.Highest(t.Rows(kEquips), "equip_uid"));
    for (json& piece : pieces) {
        if (!piece.is_object())
            continue;
        piece["equip_uid"] = std::to_string(t.Player().NextNumber(kEquips.name, held));
        piece["player_uid"] = t.Uid();
        t.Write(kEquips, piece, true);
    }
    Count(t, "count_get_equip", static_cast<int64_t>(pieces.size()));
}

// The stage's own rewards, as the reply then tells them: its gold (a draw of the battle's between the
// area's least and most), its player and unit experience, the rewards its entry drew (the first-clear
// reward only on the first clear) and the pieces among them.
void StageRewards(Turn& t, const Stage& stage, bool first) {
    json& reply = t.Reply();
    int64_t gold = 0;
    if (!stage.dungeon) {
        const int64_t least = Number(stage.row, "get_gold_min");
        const int64_t most = std::max(least, Number(stage.row, "get_gold_max"));
        std::mt19937_64 draws = BattleDraws(t, t.FormText("battle_uid"), "gold");
        gold = std::uniform_int_distribution<int64_t>(least, most)(draws);
    }
    reply["data2"] = json::array({{{"rt", std::to_string(gold)}}});
    reply["GetPlayerExp"] = json::array({Number(stage.row, "get_user_exp")});
    reply["GetUnitExp"] = json::array({Number(stage.row, "get_unit_exp")});
    json pieces = json::array();
    const auto rewards = t.Player().Value("battle rewards " + t.FormText("battle_uid"));
    if (rewards && rewards->is_array()) {
        for (const json& row : *rewards) {
            const int64_t item = Number(row, "npc_reward_id");
            const int64_t count = Number(row, "npc_reward_count");
            if (item <= 0 || count <= 0 || (Number(row, "npc_num") == 0 && !first))
                continue;
            if (t.MasterRow("r_equip", "equip_id", std::to_string(item))) {
                for (int64_t i = 0; i < std::min<int64_t>(count, 10); ++i) {
                    json piece = NewPiece(t, std::to_string(item));
                    if (piece.is_null())
                        continue;
                    // A piece won goes to the equipment bag.
                    piece["tag"] = "1";
                    t.Write(kEquips, piece, true);
                    pieces.push_back(std::move(piece));
                }
            } else if (CurrencyField(item) ||
                       t.MasterRow("r_main_inventory_item", "item_id", std::to_string(item))) {
                t.Grant(item, count);
            }
        }
    }
    Count(t, "count_get_equip", static_cast<int64_t>(pieces.size()));
    reply["p_equip"] = std::move(pieces);
}

// A victory records the stage's clear and stars and what it opens, and grants the stage's rewards
// (Progress.h); a scenario that scripts the victory grants what its reply says. Either way the
// experience, the gold of its "data2" row and the pieces of its "p_equip" rows are the player's.
void RecordVictory(Turn& t) {
    const auto stage = StageOf(t, t.FormText("area_id"));
    const bool first = stage && RecordClear(t, *stage, t.FormNumber("get_star"));
    // A battle tutorial is done once its battle is won (AccountRules.cpp).
    if (const json account = t.Rows(kAccount); !account.empty())
        t.Player().SetValue(kTutorialWon, Field(account.front(), "tutorial"));
    const bool own = stage && t.variant.empty();
    if (own)
        StageRewards(t, *stage, first);
    CloseBattle(t);
    GrantBattleExperience(t);
    if (const auto gold = t.Reply().find("data2");
        gold != t.Reply().end() && gold->is_array() && !gold->empty())
        t.Grant(kGoldItem, Number(gold->back(), "rt"));
    if (!own)
        KeepPieces(t);
}

bool VictoryRead(Turn& t) {
    return CodeOf(t.Reply(), "data1") == "1";
}

bool DefeatRecorded(Turn& t) {
    const auto rows = t.Reply().find("data1");
    if (rows == t.Reply().end() || !rows->is_array())
        return false;
    return std::any_of(rows->begin(), rows->end(), [](const json& row) { return Field(row, "rt") == "1"; });
}

void RecordDefeat(Turn& t) {
    CloseBattle(t);
}

// The guild boss: an entry answers the battle's number as its code (above 0); its result is keyed
// by that number.
std::string GuildEntryKey(Turn& t) {
    return "api/Battle/PreviousWork_inBattle_GvEEX\nguild " + t.FormText("guild_uid") + " area " +
           t.FormText("area_id");
}

bool GuildEntryOpened(Turn& t) {
    return Number(t.Reply()["data"].is_array() && !t.Reply()["data"].empty() ? t.Reply()["data"].front()
                                                                             : json(),
                  "rt") > 0;
}

// A guild boss entry with none left this season (the stamina table's entries, one more a kill, less
// the entries made) opens no battle: the ready screen's "no attempt left" (-2).
std::optional<std::string> NoGuildEntryLeft(Turn& t) {
    return GuildBossEntriesLeft(t) > 0 ? std::nullopt : std::optional<std::string>("error");
}

void EnterGuildBattle(Turn& t) {
    const std::string uid = std::to_string(t.Player().NextNumber("guild battle", 88000));
    t.Reply()["data"].front()["rt"] = uid;
    t.Player().SetValue("guild battle " + uid, GuildEntryKey(t));
    CountGuildBossAttack(t);
}

// A guild boss result for no guild boss battle the player entered (-1).
std::optional<std::string> NoGuildBattle(Turn& t) {
    const auto entry = t.Player().Value("guild battle " + t.FormText("gve_battle_uid"));
    return entry && !entry->is_null() ? std::nullopt : std::optional<std::string>("error");
}

bool GuildResultRead(Turn& t) {
    const auto rows = t.Reply().find("data");
    if (rows == t.Reply().end() || !rows->is_array() || rows->empty())
        return false;
    int64_t code = 0;
    return rows::ParseLong(Field(rows->back(), "rt"), code) && code >= 0;
}

// The boss being fought: of the guild's bosses, the one killed last (the first of equal times).
json CurrentBoss(Turn& t) {
    json current = nullptr;
    int64_t latest = 0;
    for (const json& boss : t.Rows(kGuildBosses)) {
        const int64_t killed = ParseTime(Field(boss, "boss_kill_time")).value_or(0);
        if (current.is_null() || killed > latest) {
            current = boss;
            latest = killed;
        }
    }
    return current;
}

// The damage of an entered battle counts for the player in a founded guild's boss rankings. The
// result whose damage brings the boss's hit points (its "max_hp" less the guild's damage) to 0 killed
// it: the kill is the player's, of the boss's round and its phase (its master row's "boss_order"), and
// the reply answers it (1). A boss killed takes no second kill.
void RecordGuildBattle(Turn& t) {
    const std::string uid = t.FormText("gve_battle_uid");
    const auto entry = t.Player().Value("guild battle " + uid);
    if (!entry || entry->is_null())
        return;
    t.Player().Forget(Text(*entry));
    t.Player().SetValue("guild battle " + uid, nullptr);
    const int64_t damage = std::clamp<int64_t>(t.FormNumber("damage"), 0, int64_t{1} << 40);
    const auto guild = t.Shared().GuildOf(t.Uid());
    if (!guild)
        return;
    const json boss = CurrentBoss(t);
    const json* master =
        boss.is_null() ? nullptr : t.MasterRow("r_guild_boss", "boss_id", Field(boss, "guild_boss_id"));
    const int64_t hp = Number(boss, "max_hp");
    bool killed = false;
    t.Shared().ChangeGuild(*guild, [&](WorldGuild& founded) {
        int64_t before = 0;
        for (const auto& [member, dealt] : founded.damage)
            before += dealt;
        founded.damage[t.Uid()] += damage;
        if (hp < 1 || before >= hp || before + damage < hp)
            return;
        founded.kills.push_back(
            {t.Uid(), Number(boss, "boss_round"), master ? Number(*master, "boss_order") : 0, t.now});
        killed = true;
    });
    json& rows = t.Reply()["data"];
    if (killed && rows.is_array() && !rows.empty() && rows.back().is_object())
        rows.back()["rt"] = "1";
}

// --- Search entries ---

// A purchase of a search area's entries: 10 gems (free ones first) fill its three entries again and
// use one of its purchases.
constexpr int64_t kSearchPrice = 10;
constexpr int64_t kSearchEntries = 3;

json SearchRow(Turn& t) {
    return t.Row(kSearchModes, t.FormText("c_id"));
}

// An area with no search entries or one whose purchases are used up (-1), or the gems not held (2).
std::optional<std::string> CannotBuySearch(Turn& t) {
    const json row = SearchRow(t);
    if (row.is_null() || Number(row, "reset_count") < 1)
        return "error";
    return t.Holds(kGemItem, kSearchPrice) ? std::nullopt : std::optional<std::string>("search_lack");
}

// The last row's code is the purchase's.
bool SearchBought(Turn& t) {
    const auto rows = t.Reply().find("data");
    return rows != t.Reply().end() && rows->is_array() && !rows->empty() && Field(rows->back(), "rt") == "1";
}

void BuySearch(Turn& t) {
    const json row = SearchRow(t);
    if (row.is_null())
        return;
    t.Spend(kGemItem, kSearchPrice);
    t.Write(kSearchModes,
            {{"area_id", Field(row, "area_id")},
             {"count", std::to_string(kSearchEntries)},
             {"reset_count", std::to_string(Number(row, "reset_count") - 1)}},
            false);
}

const Rule kBattleRules[] = {
    {"api/Common/BuySearchCountEX", nullptr, BuySearch, nullptr, SearchBought, CannotBuySearch},
    {"api/Battle/PreviousWork_inBattleEX", "data", EnterBattle, nullptr, nullptr, CannotEnter},
    {"api/Battle/Arrange_BattleResultEX", nullptr, RecordVictory, nullptr, VictoryRead, VictoryRefused},
    {"api/Battle/Defeat_BattleResultEX", nullptr, RecordDefeat, nullptr, DefeatRecorded, NotEntered},
    {"api/Battle/PreviousWork_inBattle_GvEEX", nullptr, EnterGuildBattle, nullptr, GuildEntryOpened,
     NoGuildEntryLeft},
    {"api/Battle/GvEResultEX", nullptr, RecordGuildBattle, nullptr, GuildResultRead, NoGuildBattle},
};

}  // namespace

std::span<const Rule> BattleRules() {
    return kBattleRules;
}

}  // namespace devserver
