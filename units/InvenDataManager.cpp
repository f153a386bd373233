/*
 * Holds the player's items, equipment and gifts, works out equipment stats and skill texts from
 * the master tables, and runs the server calls that change equipment. The lists are filled by
 * handoffs registered on UserDataManager or by the Get_ routines here. A call that changes
 * equipment fills a form, parks any returned rows in locals, and awaits RunServerCall. On success
 * the held lists are patched or reloaded, on a lost reply the server's state is read again, and
 * the callback is told after that.
 */
#include "units/InvenDataManager.h"

#include <algorithm>
#include <cmath>

#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "boot/ServerCallEnd.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kOwner = "InvenDataManager";
using Json = nlohmann::json;
using Outcome = ServerCallResult::Outcome;

using Ended = ServerCallEnd;

void Spinner(bool on, bool dim = false) {
    // With no SceneManager in existence there is nothing to switch, so the call does nothing.
    if (SceneManager* scene = engine::Singleton<SceneManager>::Existing())
        scene->WaitSpr_On_Off(on, dim);
}

void ShowPopup(const PopupText& text) {
    ServerCallHooks::Popup(text);
}

// The player as the server holds it, and the top bar's counters redrawn from that read.
engine::Routine UpdatePlayerData() {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        co_return;
    co_await users->UpdateData(std::function<void()>());
    // The redraw comes after the awaited read, so the counters show the new numbers; the hook is
    // optional and may be unset.
    if (users->environment.updateTopInfo)
        users->environment.updateTopInfo();
}

int PlayerUid() {
    return UserDataManager::CurrentPlayerUid();
}

// Marks a call that grants or spends: a lost or unreadable reply is told by the road and sets `lost`,
// after which the routine reads again what the server holds (ReadAgainAfterLoss).
void ReadAgainWhenLost(ServerCall& call, bool& lost) {
    // The flag is captured by reference, so it must outlive the call. The callers keep it in their
    // own coroutine frame and read it only after awaiting RunServerCall.
    call.reread = [&lost] { lost = true; };
}

// Only ordinary bag pieces are held, whichever reply brought them, so the bag and its slot count
// see one list.
bool Held(const p_equip& piece) {
    return piece.tag == 1;
}

std::vector<p_equip> ReadEquips(const Json& reply) {
    return rows::ReadList<p_equip>(rows::List(reply, "p_equip"), "p_equip");
}

// Each fresh piece replaces the held one of its uid (or joins the list) at the end of the list.
void PatchEquips(std::vector<p_equip>& list, std::vector<p_equip> fresh) {
    for (p_equip& piece : fresh) {
        // The old copy goes before the tag is tested, so a piece that comes back with a tag other
        // than 1 leaves the list instead of staying there in its old state. If one uid appears
        // twice in the batch, the later row wins.
        std::erase_if(list, [&](const p_equip& held) { return held.equip_uid == piece.equip_uid; });
        if (Held(piece))
            list.push_back(std::move(piece));
    }
}

void PatchUnits(std::vector<p_unit> fresh) {
    UnitDataManager* units = UnitDataManager::Ins();
    if (units == nullptr)
        return;
    for (p_unit& unit : fresh) {
        // Units are matched by unit_uid. A replaced unit moves to the end of the list, and an
        // unknown one is added there, so positions and pointers into p_Unit_List do not survive a
        // patch.
        auto it = std::find_if(units->p_Unit_List.begin(), units->p_Unit_List.end(),
                               [&](const p_unit& held) { return held.unit_uid == unit.unit_uid; });
        if (it != units->p_Unit_List.end())
            units->p_Unit_List.erase(it);
        units->p_Unit_List.push_back(std::move(unit));
    }
}

// Passes the call's end on as a number. CallbackCode may yield no code, and then the callback is
// not run at all; the extra arguments follow the code unchanged.
template <class Callback, class... Args>
void CallBack(const Callback& callback, const Ended& ended, Args... args) {
    if (!callback)
        return;
    if (auto code = ended.CallbackCode(InvenDataManager::kCallFailed))
        callback(*code, args...);
}

}  // namespace

InvenDataManager* InvenDataManager::Ins() {
    return engine::Singleton<InvenDataManager>::Ins("_InvenDataManager");
}

// Hooks this manager up to the player data, so that lists arriving with a player refresh land
// here. Without a UserDataManager nothing is registered.
void InvenDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

// Routes named row lists from the player data into the lists held here. The plain keys replace a
// whole list, while "p_main_inventory_item.changed" and "p_gift.gift" merge rows by item id. The
// lambdas capture this, so the manager must live for as long as the handoffs can be called.
void InvenDataManager::RegisterHandoffs(UserDataManager& user) {
    user.handoff["p_main_inventory_item"] = [this](const rows::RowList& list) {
        data_p_main_inventory_item_list =
            rows::ReadList<p_main_inventory_item>(list, "p_main_inventory_item");
    };
    // A reply that lists only the items it changed: those rows replace the held ones of their ids.
    user.handoff["p_main_inventory_item.changed"] = [this](const rows::RowList& list) {
        ReplaceItems(rows::ReadList<p_main_inventory_item>(list, "p_main_inventory_item"));
    };
    // The refresh hands only the rows of tag 1.
    user.handoff["p_equip"] = [this](const rows::RowList& list) {
        data_p_equip_list = rows::ReadList<p_equip>(list, "p_equip");
    };
    user.handoff["p_gift"] = [this](const rows::RowList& list) {
        data_p_gift_list = rows::ReadList<p_gift>(list, "p_gift");
    };
    // A gift given in MyRoom: the reply's row replaces the row of the same item.
    user.handoff["p_gift.gift"] = [this](const rows::RowList& list) {
        ReplaceGifts(rows::ReadList<p_gift>(list, "p_gift"));
    };
}

void InvenDataManager::ReplaceGifts(std::vector<p_gift> gifts) {
    for (p_gift& gift : gifts) {
        // Erasing first keeps one row per item_id, even when the incoming list repeats an id. The
        // updated gift ends up last in the list.
        std::erase_if(data_p_gift_list, [&gift](const p_gift& g) { return g.item_id == gift.item_id; });
        data_p_gift_list.push_back(std::move(gift));
    }
}

bool InvenDataManager::CheckNormalEquipSlot(int extra) const {
    const UserDataManager* user = UserDataManager::Ins();
    // Without loaded account data the limit is unknown, so the answer is that there is no room.
    if (!user || !user->userData)
        return false;
    // Only ordinary bag pieces take a slot. "Below the limit" would refuse the last free slot: a bag
    // with one free slot takes one piece.
    const auto inBag = std::count_if(data_p_equip_list.begin(), data_p_equip_list.end(),
                                     [](const p_equip& piece) { return piece.tag == 1; });
    // An extra of 0 or less still asks for one slot. With 30 slots and 29 pieces, extra 0 gives 30
    // <= 30 and passes, while extra 2 gives 31 and is refused. The sum is made in long long so
    // that a large extra cannot overflow.
    const long long wanted = static_cast<long long>(inBag) + std::max(extra, 1);
    return wanted <= user->userData->equipment_slot;
}

const MasterTables& InvenDataManager::Tables() const {
    // Tables set on this object come first, then the InitGameManager's. If neither exists, a
    // static empty set is returned; being static, it keeps the reference valid, and lookups in it
    // find nothing, so stats come out as 0.
    if (tables != nullptr)
        return *tables;
    if (InitGameManager* holder = engine::Singleton<InitGameManager>::Existing())
        return *holder;
    static const MasterTables empty;
    return empty;
}

// --- stat rules -------------------------------------------------------------------------------------

bool InvenDataManager::rateStat(int code) {
    // These codes hold fractions: the stat methods multiply their values by 100, so 0.05 is
    // returned as 5.
    return code >= 1010 && code <= 1013;
}
bool InvenDataManager::specialStat(int code) {
    return rateStat(code);
}
bool InvenDataManager::percentStat(int code) {
    // Wider than rateStat: 1007 and 1008 count as percentages here, but the stat methods test
    // rateStat and so do not scale those two by 100.
    return code == 1007 || code == 1008 || rateStat(code);
}

int InvenDataManager::EquipStat(int base, int level, const r_equip_option&) {
    // Each level adds the base once more: base 10 at level 3 gives 10 + 30 = 40. The option row
    // plays no part in the result.
    return base + base * level;
}

// An option row is identified by code, tier and rarity together, and the first match is taken. The
// pointer refers into the table itself; null means the combination is not listed, which the stat
// methods turn into 0.
const r_equip_option* InvenDataManager::FindOption(int code, int tier, int rare) const {
    for (const r_equip_option& row : Tables().data_r_equip_option_list) {
        if (row.option_id == code && row.tier == tier && row.rare == rare)
            return &row;
    }
    return nullptr;
}

float InvenDataManager::GetMainEnhanceRate(const r_equip_option& row, int level) {
    // Levels 1 to 20 index the table directly, so it needs at least 21 entries. Any other level, 0
    // and 21 alike, uses entry 0.
    if (level >= 1 && level <= 20)
        return row.basic_option_lvs[static_cast<size_t>(level)];
    return row.basic_option_lvs[0];
}

float InvenDataManager::EquipMainStat(const p_equip& piece, int slot, int extra) const {
    // Slots are counted from 1, and this check keeps the slot - 1 indexing below within the three
    // options.
    if (slot < 1 || slot > 3)
        return 0;
    const int code = piece.basic_option[static_cast<size_t>(slot - 1)];
    const r_equip_option* row = FindOption(code, piece.tier, piece.rare);
    if (row == nullptr)
        return 0;
    // extra is added to the piece's own level before the lookup, so a caller can ask for the stat
    // some levels higher. Since the sum goes through GetMainEnhanceRate, a total above 20 falls
    // back to entry 0.
    const float value = piece.basic_option_value[static_cast<size_t>(slot - 1)] *
                        GetMainEnhanceRate(*row, piece.enhance_lv + extra);
    // Rates keep their decimals: 0.05 at a multiplier of 1.5 gives 7.5. Other stats drop the
    // fraction: 33 at 1.5 is 49.5 and becomes 49.
    return rateStat(code) ? value * 100.0f : std::trunc(value);
}

float InvenDataManager::EquipMainStat(const r_equip& row, int slot) const {
    int code = 0;
    float value = 0;
    switch (slot) {
        case 1:
            code = row.basic_option1, value = row.basic_option1_value;
            break;
        case 2:
            code = row.basic_option2, value = row.basic_option2_value;
            break;
        case 3:
            code = row.basic_option3, value = row.basic_option3_value;
            break;
        default:
            return 0;
    }
    // The option row serves only as an existence test here. A catalogue entry has no enhance
    // level, so its value is used without a multiplier and without truncation.
    if (FindOption(code, row.tier, row.rare) == nullptr)
        return 0;
    return rateStat(code) ? value * 100.0f : value;
}

float InvenDataManager::EquipSubStat(const p_equip& piece, int slot, bool evenAtZero) const {
    if (slot < 1 || slot > 3)
        return 0;
    const int code = piece.sub_option[static_cast<size_t>(slot - 1)];
    const int level = piece.sub_option_lv[static_cast<size_t>(slot - 1)];
    const r_equip_option* row = FindOption(code, piece.tier, piece.rare);
    if (row == nullptr)
        return 0;
    // A sub option below level 1 counts as 0 unless the caller passes evenAtZero, in which case
    // level 0 shows the plain starting value.
    if (level < 1 && !evenAtZero)
        return 0;
    // Grows in a straight line from the starting value: 10 with a step of 2 at level 3 gives 16.
    const float value = row->sub_option_value + row->sub_option_enhance * static_cast<float>(level);
    return rateStat(code) ? value * 100.0f : value;
}

float InvenDataManager::EquipSubStat(const r_equip& row, const r_fixed_pattern& pattern, int slot) const {
    int code = 0;
    // The codes come from the fixed pattern, while the tier and rarity that select the option row
    // come from the catalogue piece.
    switch (slot) {
        case 1:
            code = pattern.sub_option1;
            break;
        case 2:
            code = pattern.sub_option2;
            break;
        case 3:
            code = pattern.sub_option3;
            break;
        default:
            return 0;
    }
    const r_equip_option* option = FindOption(code, row.tier, row.rare);
    if (option == nullptr)
        return 0;
    if (rateStat(code)) {
        const float value = option->sub_option_value;
        // A rate below 1 is taken as a fraction and scaled, so 0.05 becomes 5; a value of 1 or
        // more is returned as it stands.
        return value < 1.0f ? value * 100.0f : value;
    }
    return option->sub_option_value + option->sub_option_enhance * option->sub_option_value;
}

// --- counts and patches -------------------------------------------------------------------------------

int InvenDataManager::inventroyItemCount(int itemId) const {
    const UserDataManager* user = engine::Singleton<UserDataManager>::Existing();
    const UserData* account = user && user->userData ? &*user->userData : nullptr;
    // Three ids are balances on the account rather than rows of the item list, and the gem count
    // is the sum of lon and cash_lon. They read as 0 while no account is loaded. Every other id is
    // looked up in the list, where a missing row also means 0.
    switch (itemId) {
        case kGemItem:
            return account ? account->lon + account->cash_lon : 0;
        case kLunaItem:
            return account ? account->luna : 0;
        case kCapsuleItem:
            return account ? account->power_capsule : 0;
        default:
            break;
    }
    auto it = std::find_if(data_p_main_inventory_item_list.begin(), data_p_main_inventory_item_list.end(),
                           [itemId](const p_main_inventory_item& i) { return i.item_id == itemId; });
    return it == data_p_main_inventory_item_list.end() ? 0 : it->amound;
}

void InvenDataManager::inventoryItemRefresh(const p_main_inventory_item& row) {
    // One row per item_id is kept. Unlike ReplaceItems, which overwrites in place, this moves the
    // refreshed item to the end of the list.
    std::erase_if(data_p_main_inventory_item_list,
                  [&](const p_main_inventory_item& held) { return held.item_id == row.item_id; });
    data_p_main_inventory_item_list.push_back(row);
}

void InvenDataManager::equipRefresh(const p_equip& piece) {
    // The erase shifts the elements behind it and the append may reallocate, so pointers obtained
    // from FindEquip must not be used after this.
    std::erase_if(data_p_equip_list, [&](const p_equip& held) { return held.equip_uid == piece.equip_uid; });
    data_p_equip_list.push_back(piece);
}

void InvenDataManager::ReplaceItems(const std::vector<p_main_inventory_item>& items) {
    for (const p_main_inventory_item& item : items) {
        // A held row is overwritten where it stands, so the list keeps its order; only new ids are
        // appended. The search runs again for each item and so also finds rows appended earlier in
        // this loop, which lets the last of several rows with one id win.
        auto it =
            std::find_if(data_p_main_inventory_item_list.begin(), data_p_main_inventory_item_list.end(),
                         [&item](const p_main_inventory_item& held) { return held.item_id == item.item_id; });
        if (it != data_p_main_inventory_item_list.end())
            *it = item;
        else
            data_p_main_inventory_item_list.push_back(item);
    }
}

// The pointer leads into the vector itself and is good only until the list next changes. Do not
// keep it across a co_await, since a reload may replace the list meanwhile; look the uid up again
// instead.
p_equip* InvenDataManager::FindEquip(int equip_uid) {
    auto it = std::find_if(data_p_equip_list.begin(), data_p_equip_list.end(),
                           [&](const p_equip& held) { return held.equip_uid == equip_uid; });
    return it == data_p_equip_list.end() ? nullptr : &*it;
}

// --- special skills -----------------------------------------------------------------------------------

bool InvenDataManager::ExplainSkill(int skill_id, float level, engine::UILabel* explanation,
                                    engine::UILabel* name) {
    const MasterTables& t = Tables();
    // Both results stay in members that point into the master tables, so they remain usable after
    // the call for as long as those rows exist. They are overwritten on every call, and the level
    // row is cleared first so that none is left over from an earlier skill.
    spSkillData = t.SkillRow(skill_id);
    spSkillLevelData = nullptr;
    // Option values are floats, while skill levels are matched as whole numbers; the cast drops
    // any fraction, so 3.0 and 3.9 both look for level 3.
    const int wholeLevel = static_cast<int>(level);
    for (const auto& row : t.data_r_skill_level) {
        if (row && row->skill_id == skill_id && row->skill_level == wholeLevel) {
            spSkillLevelData = row.get();
            break;
        }
    }
    // An unknown skill leaves both labels untouched, and false lets the caller choose a
    // replacement text.
    if (spSkillData == nullptr)
        return false;
    if (name != nullptr)
        name->SetText(spSkillData->skill_name);
    std::string text = spSkillData->explanation;
    // Without a row for this level the explanation is still shown, with its marks unfilled.
    if (spSkillLevelData != nullptr) {
        const int values[] = {spSkillLevelData->value1, spSkillLevelData->value2, spSkillLevelData->value3,
                              spSkillLevelData->value4};
        for (int k = 0; k < 4; ++k) {
            // A value of 0 or less leaves its mark in the text.
            if (values[k] <= 0)
                continue;
            // Marks count from 1: k = 0 fills "#value1" from value1. With value1 at 30, "Deals
            // #value1" becomes "Deals 30".
            const std::string mark = "#value" + std::to_string(k + 1);
            text = Common::ReplaceAll(std::move(text), mark, std::to_string(values[k]));
        }
    }
    if (explanation != nullptr)
        explanation->SetText(text);
    return true;
}

void InvenDataManager::SpSkillExplain(const p_equip& piece, engine::UILabel* explanation,
                                      engine::UILabel* name) {
    // The second basic option carries the skill, its code as the skill id and its value as the
    // level. When the skill is unknown, the explanation label gets the no-data text instead of
    // keeping an old one.
    if (!ExplainSkill(piece.basic_option[1], piece.basic_option_value[1], explanation, name) &&
        explanation != nullptr) {
        explanation->SetText(TextTranslator::GetText("NONE_DATA_02"));
    }
}

void InvenDataManager::SpSkillExplain(const r_equip& row, engine::UILabel* explanation,
                                      engine::UILabel* name) {
    // The result is ignored here, so for an unknown skill the labels keep whatever they showed
    // before.
    ExplainSkill(row.basic_option2, row.basic_option2_value, explanation, name);
}

// --- calls --------------------------------------------------------------------------------------------

engine::Routine InvenDataManager::Get_p_equip_List() {
    ServerCall call(kOwner, "api/Equip/Get_p_equip_ListEX");
    call.form["player_uid"] = PlayerUid();
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        // The new list is read and filtered in a local and moved in last, so the held list is
        // never seen half filled and does not change if reading throws.
        std::vector<p_equip> fresh = ReadEquips(reply);
        std::erase_if(fresh, [](const p_equip& piece) { return !Held(piece); });
        data_p_equip_list = std::move(fresh);
    };
    co_await RunServerCall(std::move(call));
}

engine::Routine InvenDataManager::Get_p_main_inventory_item() {
    ServerCall call(kOwner, "api/Equip/Get_p_main_inventory_itemEX");
    call.form["player_uid"] = PlayerUid();
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) {
        data_p_main_inventory_item_list = rows::ReadList<p_main_inventory_item>(
            rows::List(reply, "p_main_inventory_item"), "p_main_inventory_item");
    };
    co_await RunServerCall(std::move(call));
}

// Brings the local state back in line when it is unknown whether a call took effect. The player,
// the equipment and the items are read one after another, so a routine that awaits this tells its
// callback only once all three reads have ended.
engine::Routine InvenDataManager::ReadAgainAfterLoss() {
    co_await UpdatePlayerData();
    co_await Get_p_equip_List();
    co_await Get_p_main_inventory_item();
}

// The pieces and the callback are taken by value because the coroutine outlives the caller's
// statement: they live in its frame across every co_await, where a reference could dangle.
engine::Routine InvenDataManager::EquipSale(std::vector<p_equip> pieces, std::function<void(int)> callback) {
    ServerCall call(kOwner, "api/Equip/EquipSaleEX");
    call.form["player_uid"] = PlayerUid();
    Json items = Json::array();
    for (const p_equip& piece : pieces)
        items.push_back(Json(EquipSaleItem(piece.equip_uid, piece.player_uid).ToJson()));
    call.form["items"] = std::move(items);
    Ended ended;
    // RunServerCall takes the call over by move, so the way it ended is kept in this local, which
    // the code after the await reads.
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success) {
        // The sold pieces are not erased one by one; the account and the whole equipment list are
        // read again from the server.
        co_await UpdatePlayerData();
        co_await Get_p_equip_List();
    } else if (lost) {
        co_await ReadAgainAfterLoss();
    }
    Spinner(false);
    CallBack(callback, ended);
}

engine::Routine InvenDataManager::EquipEnchant(int equip_uid, int enchant_id,
                                               std::function<void(int)> callback) {
    ServerCall call(kOwner, "api/Equip/EquipEnchantEX");
    call.form["player_uid"] = PlayerUid();
    call.form["equip_uid"] = equip_uid;
    call.form["enchant_id"] = enchant_id;
    std::vector<p_equip> fresh;
    // The rows are only parked here. They reach the held list after the outcome is known to be
    // Success, so a call that ends otherwise does not touch it.
    call.copy = [&fresh](Json& reply) { fresh = ReadEquips(reply); };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success) {
        PatchEquips(data_p_equip_list, std::move(fresh));
        co_await UpdatePlayerData();
        // The enchant reply patches only the piece, so the item counts are read again separately
        // before the callback runs.
        co_await Get_p_main_inventory_item();
        // Gives control back to the scheduler once before the callback, so the callback does not
        // run in the same step as the last read.
        co_yield nullptr;
    } else if (lost) {
        co_await ReadAgainAfterLoss();
    }
    CallBack(callback, ended);
}

engine::Routine InvenDataManager::EquipChange(int unit_uid, std::array<int, 11> slots,
                                              std::function<void(int)> callback) {
    Spinner(true, false);
    ServerCall call(kOwner, "api/Equip/EquipChangeEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_uid"] = unit_uid;
    // Writes one field per array position, from equip_0_uid to equip_10_uid.
    for (size_t i = 0; i < slots.size(); ++i)
        call.form["equip_" + std::to_string(i) + "_uid"] = slots[i];
    const int code = co_await ChangeEquipment(std::move(call));
    Spinner(false);
    // kNoCallback is ChangeEquipment's way of saying that the call's end carries no code to
    // report, so it must not reach the caller.
    if (callback && code != kNoCallback)
        callback(code);
}

engine::Routine InvenDataManager::EquipChangeOne(int unit_uid, int equip_uid,
                                                 std::function<void(int)> callback) {
    ServerCall call(kOwner, "api/Equip/EquipChangeOneEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_uid"] = unit_uid;
    call.form["equip_uid"] = equip_uid;
    const int code = co_await ChangeEquipment(std::move(call));
    if (callback && code != kNoCallback)
        callback(code);
}

// Shared by EquipChange and EquipChangeOne, which differ only in the form they fill in. It runs
// the call, brings units and pieces up to date and returns the code for the callback, so both
// report only after the local lists are settled.
engine::Task<int> InvenDataManager::ChangeEquipment(ServerCall call) {
    std::vector<p_unit> units;
    std::vector<p_equip> pieces;
    call.copy = [&](Json& reply) {
        units = rows::ReadList<p_unit>(rows::List(reply, "p_unit"), "p_unit");
        pieces = ReadEquips(reply);
    };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    // The reply's units and pieces go in over the reloaded list.
    if (ended.outcome == Outcome::Success) {
        // The reload must come before the patches: it replaces the whole list, so pieces patched
        // in earlier would be lost.
        co_await Get_p_equip_List();
        PatchUnits(std::move(units));
        PatchEquips(data_p_equip_list, std::move(pieces));
    } else if (lost) {
        // The server may have put the piece on: the units and pieces as it holds them.
        co_await ReadAgainAfterLoss();
    }
    // An end without a code becomes kNoCallback, because the task has to return a plain int.
    co_return ended.CallbackCode(InvenDataManager::kCallFailed).value_or(kNoCallback);
}

engine::Routine InvenDataManager::EquipEnhance(std::vector<p_equip> pieces,
                                               std::function<void(int, const p_equip*)> callback) {
    ServerCall call(kOwner, "api/Equip/EquipEnhanceEX");
    call.form["player_uid"] = PlayerUid();
    Json items = Json::array();
    for (const p_equip& piece : pieces)
        items.push_back({{"equip_uid", piece.equip_uid}, {"player_uid", piece.player_uid}});
    call.form["items"] = std::move(items);
    std::vector<p_equip> fresh;
    call.copy = [&fresh](Json& reply) { fresh = ReadEquips(reply); };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    // The reread is awaited ahead of the outcome branches, so the callback in the else branch
    // already finds the lists as the server holds them.
    if (lost)
        co_await ReadAgainAfterLoss();
    if (ended.outcome == Outcome::Success) {
        // The first piece is the one being enhanced and the rest are used up, so the loop starts
        // at 1. With uids 7, 8 and 9, pieces 8 and 9 are erased here and 7 is replaced by the
        // reply's row below. An empty list skips the loop.
        for (size_t i = 1; i < pieces.size(); ++i) {
            std::erase_if(data_p_equip_list,
                          [&](const p_equip& held) { return held.equip_uid == pieces[i].equip_uid; });
        }
        for (p_equip& piece : fresh) {
            // The uid is saved first because the piece is moved away on the next line. The
            // callback then gets a pointer to the copy now in the list, or null if its tag kept it
            // out.
            const int uid = piece.equip_uid;
            PatchEquips(data_p_equip_list, {std::move(piece)});
            if (callback)
                callback(1, FindEquip(uid));
        }
    } else {
        // Only Failure brings up this popup. The callback is tried for the other ends as well,
        // with a null piece.
        if (ended.outcome == Outcome::Failure)
            ShowPopup(PopupText::Key("POPUP_ERROR"));
        CallBack(callback, ended, static_cast<const p_equip*>(nullptr));
    }
    Spinner(false);
}

// Enhances one piece with up to four materials named by id, sent as separate fields. Unlike the
// list form above, it erases nothing for the materials; the held equipment changes only by the
// pieces the reply returns.
engine::Routine InvenDataManager::EquipEnhance(int equip_uid, int mat1, int mat2, int mat3, int mat4,
                                               std::function<void(int, const p_equip*)> callback) {
    ServerCall call(kOwner, "api/Equip/EquipEnhanceMatEX");
    call.form["player_uid"] = PlayerUid();
    call.form["equip"] = equip_uid;
    call.form["mat1"] = mat1;
    call.form["mat2"] = mat2;
    call.form["mat3"] = mat3;
    call.form["mat4"] = mat4;
    std::vector<p_equip> fresh;
    call.copy = [&fresh](Json& reply) { fresh = ReadEquips(reply); };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (lost)
        co_await ReadAgainAfterLoss();
    if (ended.outcome == Outcome::Success) {
        // The loop walks the local rows and not the held list, so a callback that changes the held
        // list does not disturb it.
        for (p_equip& piece : fresh) {
            const int uid = piece.equip_uid;
            PatchEquips(data_p_equip_list, {std::move(piece)});
            if (callback)
                callback(1, FindEquip(uid));
        }
    } else if (ended.outcome == Outcome::Failure && ended.code == -7) {
        // Code -7 has its own message, and this branch ends there: the callback is not run, only
        // the spinner is turned off.
        ShowPopup(PopupText::Key("CARDINVEN_ENHANCE_ERROR_3"));
    } else {
        if (ended.outcome == Outcome::Failure)
            ShowPopup(PopupText::Key("POPUP_ERROR"));
        CallBack(callback, ended, static_cast<const p_equip*>(nullptr));
    }
    Spinner(false);
}

engine::Routine InvenDataManager::EquipLock(int equip_uid,
                                            std::function<void(int, const p_equip*)> callback) {
    ServerCall call(kOwner, "api/Equip/EquipLockEX");
    call.form["player_uid"] = PlayerUid();
    call.form["equip_uid"] = equip_uid;
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    // The piece is looked up once the reply is in: a reload may have replaced the list meanwhile.
    if (ended.outcome == Outcome::Success) {
        // No piece is read from the reply, so the lock is flipped locally: 1 becomes 0 and any
        // other value becomes 1. This runs only on Success, or the shown state would part from the
        // server's.
        if (p_equip* piece = FindEquip(equip_uid))
            piece->is_lock = piece->is_lock == 1 ? 0 : 1;
        co_yield nullptr;
    } else if (lost) {
        // The server may have turned the lock: the callback hears the piece as it holds it.
        co_await ReadAgainAfterLoss();
    }
    // The piece is looked up anew because the yield or the reread may have let the list change. It
    // is null when the uid is no longer held, so the callback has to allow for that.
    CallBack(callback, ended, static_cast<const p_equip*>(FindEquip(equip_uid)));
}

engine::Routine InvenDataManager::DeleteCheckIcon(std::vector<int> ids, int item_type,
                                                  std::function<void()> done) {
    // With nothing to clear, no call is made and done is not run either.
    if (ids.empty())
        co_return;
    ServerCall call(kOwner, "api/MainInventory/DeleteNewIconEX");
    call.form["player_uid"] = std::to_string(PlayerUid());
    call.form["ids"] = ids;
    call.form["item_type"] = item_type;
    call.result = ResultForm::None();
    call.timestamp_check = false;
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    // These two ends stop quietly, without a refresh or done. Any other end, Failure included,
    // goes on to read the player data again and then runs done.
    if (ended.outcome == Outcome::TransportError || ended.outcome == Outcome::ServerFailure)
        co_return;
    co_await UpdatePlayerData();
    if (done)
        done();
}
