#include "features/facilities/supply/SupplyDataManager.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/ServerCall.h"
#include "data/UserDataManager.h"
#include "data/master/MasterDate.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/p_unit.h"

namespace {

constexpr const char* kOwner = "SupplyDataManager";

using rows::Json;

engine::DateTime ServerNow() {
    SceneManager* scenes = SceneManager::Ins();
    return scenes ? scenes->server_Time : engine::DateTime();
}

// The failure popups of the three expedition calls: codes -1 and -2 are shared, the rest their own.
std::map<int32_t, PopupText> StartPopups() {
    return {{-1, PopupText::Key("POPUP_DO_NOT_EXIST_PLAYER")},
            {-2, PopupText::Key("POPUP_NONE_SUPPLY")},
            {-3, PopupText::Key("POPUP_TO_LACK_RANK")},
            {-4, PopupText::Key("POPUP_OUT_PLACE_UNIT_ATTRIBUTE")},
            {-5, PopupText::Key("POPUP_MINIMUM_OUT_UNIT")},
            {-6, PopupText::Key("POPUP_TO_LACK_UNIT_COUNT")},
            {-7, PopupText::Key("MAIN_FOOD_EMPTY_POPUP")},
            {-8, PopupText::Key("POPUP_SAME_UNIT")},
            {-10, PopupText::Key("POPUP_SUPPLY_COUNT_OVER")}};
}
std::map<int32_t, PopupText> CancelPopups() {
    return {{-1, PopupText::Key("POPUP_DO_NOT_EXIST_PLAYER")},
            {-2, PopupText::Key("POPUP_NONE_SUPPLY")},
            {-3, PopupText::Key("POPUP_NOT_TO_BE_SUPPLY")},
            {-4, PopupText::Key("POPUP_SUPPLY_COMPLETE")}};
}
std::map<int32_t, PopupText> CompletePopups() {
    return {{-1, PopupText::Key("POPUP_DO_NOT_EXIST_PLAYER")},
            {-2, PopupText::Key("POPUP_NONE_SUPPLY")},
            {-3, PopupText::Key("POPUP_NOT_TO_BE_SUPPLY")},
            {-4, PopupText::Key("POPUP_ANOTHER_UNIT")}};
}

void ShowFailure(const PopupText& text) {
    ServerCallHooks::Popup(text);
}

// The seven keys of the three expedition calls, as decimal texts. The replies are not logged: they
// carry the account's rows.
Form ExpeditionForm(int supplyId, const int (&units)[5]) {
    Form form = Form::object();
    form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    form["supply_id"] = std::to_string(supplyId);
    for (int i = 0; i < 5; ++i)
        form["unit" + std::to_string(i + 1) + "_uid"] = std::to_string(units[i]);
    return form;
}

// What a completion reply carries, read in full before anything is applied.
struct CompletionReply {
    std::vector<p_supplyinfo> supplies;
    std::optional<Json> userRow;
    std::vector<p_unit> units;
    std::vector<p_main_inventory_item> items;
};

CompletionReply ReadCompletion(const Json& reply) {
    CompletionReply read;
    read.supplies = rows::ReadList<p_supplyinfo>(reply.at("p_supplyinfo"), "p_supplyinfo");
    const Json& users = reply.at("UserData");
    if (!users.is_array())
        throw rows::RowError("UserData", "", "not a list of rows");
    for (const Json& row : users) {
        UserData check{rows::Row(row, "UserData")};  // fails the reply before anything changes
        (void)check;
        read.userRow = row;
    }
    read.units = rows::ReadList<p_unit>(reply.at("p_unit"), "p_unit");
    read.items =
        rows::ReadList<p_main_inventory_item>(reply.at("p_main_inventory_item"), "p_main_inventory_item");
    return read;
}

// What the player held before a completion, to tell what it granted.
struct HeldState {
    std::map<int, int> unitExp;
    std::map<int, int> items;  // by inventroyItemCount, the currencies among them
};

int ItemCount(int itemId) {
    const InvenDataManager* inventory = InvenDataManager::Ins();
    return inventory ? inventory->inventroyItemCount(itemId) : 0;
}

std::vector<int> HeldItemIds() {
    std::vector<int> ids = {InvenDataManager::kGemItem, InvenDataManager::kLunaItem,
                            InvenDataManager::kCapsuleItem};
    if (const InvenDataManager* inventory = InvenDataManager::Ins())
        for (const p_main_inventory_item& item : inventory->data_p_main_inventory_item_list)
            ids.push_back(item.item_id);
    return ids;
}

HeldState HeldNow() {
    HeldState held;
    if (const UnitDataManager* units = UnitDataManager::Ins())
        for (const p_unit& unit : units->p_Unit_List)
            held.unitExp[unit.unit_uid] = unit.unit_exp;
    for (const int id : HeldItemIds())
        held.items[id] = ItemCount(id);
    return held;
}

// The experience the listed units gained over what was held; a wide difference (a record far from
// the one held) is held at int's bound.
void UnitGains(const HeldState& before, const std::vector<p_unit>& units, SupplyGrant& grant) {
    for (const p_unit& unit : units) {
        const auto held = before.unitExp.find(unit.unit_uid);
        const int64_t gained = int64_t{unit.unit_exp} - (held == before.unitExp.end() ? 0 : held->second);
        grant.unitExp[unit.unit_uid] = static_cast<int>(std::clamp<int64_t>(gained, 0, INT32_MAX));
    }
}

void ItemGain(int itemId, int64_t before, int64_t now, SupplyGrant& grant) {
    if (now > before)
        grant.items[itemId] = static_cast<int>(std::min<int64_t>(now - before, INT32_MAX));
}

// Marks the manager busy for the life of one call's routine, however that routine ends (a caller's
// object destroyed mid-call stops it too).
template <class Owner>
class BusyGuard {
  public:
    BusyGuard(Owner* owner, bool Owner::*flag) : owner_(owner), flag_(flag) { owner->*flag_ = true; }
    ~BusyGuard() {
        if (Owner* owner = owner_.get())
            owner->*flag_ = false;
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    engine::Ref<Owner> owner_;
    bool Owner::*flag_;
};

}  // namespace

p_supplyAreaInfo::p_supplyAreaInfo(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      supply_id(row.Int("supply_id")),
      clear_datetime(ReadDate(row, "clear_datetime")) {}

p_produce::p_produce(const rows::Row& row) : tier_min(row.Int("tier_min")), tier_max(row.Int("tier_max")) {}

int SupplyGrant::Gained(int item) const {
    switch (item) {
        case 10001:
            item = InvenDataManager::kLunaItem;
            break;
        case 10002:
            item = InvenDataManager::kGemItem;
            break;
        case 10003:
            item = InvenDataManager::kCapsuleItem;
            break;
        default:
            break;
    }
    const auto it = items.find(item);
    return it == items.end() ? 0 : it->second;
}

int SupplyGrant::Experience() const {
    int most = 0;
    for (const auto& [uid, gained] : unitExp)
        most = std::max(most, gained);
    return most;
}

SupplyDataManager* SupplyDataManager::Ins() {
    static engine::Ref<SupplyDataManager> instance;
    if (SupplyDataManager* held = instance.get(); held && !held->destroyPending())
        return held;
    if (!engine::Engine::Current())
        return nullptr;
    SupplyDataManager* found = engine::GameObject::FindObjectOfType<SupplyDataManager>(true);
    if (!found || found->destroyPending()) {
        // Not kept across scene loads: a scene change ends it with its lists.
        found = engine::GameObject::Create("_SupplyDataManager")->AddComponent<SupplyDataManager>();
    }
    instance = found;
    return found;
}

void SupplyDataManager::Set_data_p_Supplyinfo_List(const rows::RowList& list) {
    SetSupplyList(rows::ReadList<p_supplyinfo>(list, "p_supplyinfo"));
}

void SupplyDataManager::SetSupplyList(std::vector<p_supplyinfo> list) {
    UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return;
    std::vector<p_supplyinfo>& held = users->data_p_Supplyinfo_List;
    held.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        held.push_back(list[i]);
        engine::Debug::LogDebug(std::string(kOwner) + ": holding expedition " +
                                std::to_string(list[i].supply_id));
    }
    const engine::DateTime now = ServerNow();
    std::vector<p_supplyinfo> done;
    for (const p_supplyinfo& s : held) {
        if (s.end_time <= now)
            done.push_back(s);
    }
    std::stable_sort(done.begin(), done.end(),
                     [](const p_supplyinfo& a, const p_supplyinfo& b) { return a.end_time > b.end_time; });
    data_p_supplyDoneList = std::move(done);
}

engine::Routine SupplyDataManager::Get_p_Supply() {
    ServerCall call(kOwner, kGetSupplyPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    engine::Ref<SupplyDataManager> self(this);
    call.copy = [self](Json& reply) {
        std::vector<p_supplyinfo> list =
            rows::ReadList<p_supplyinfo>(reply.at("p_supplyinfo"), "p_supplyinfo");
        if (self)
            self->SetSupplyList(std::move(list));
    };
    call.other_codes = PopupText::Plain("error");
    co_await RunServerCall(std::move(call));
}

engine::Routine SupplyDataManager::Get_p_SupplyArea() {
    ServerCall call(kOwner, kGetAreaPath);
    call.form["player_uid"] = std::to_string(UserDataManager::CurrentPlayerUid());
    engine::Ref<SupplyDataManager> self(this);
    call.copy = [self](Json& reply) {
        std::vector<p_supplyAreaInfo> areas =
            rows::ReadList<p_supplyAreaInfo>(reply.at("p_supplyAreaInfo"), "p_supplyAreaInfo");
        if (self)
            self->data_p_Complete_Area_List = std::move(areas);
    };
    call.other_codes = PopupText::Plain("error");
    co_await RunServerCall(std::move(call));
}

engine::Routine SupplyDataManager::StartSupply(int supplyId, int unit1, int unit2, int unit3, int unit4,
                                               int unit5) {
    // Not sent while another is on its way: nothing started, whatever the last call did.
    isStartSuccess = false;
    if (busy_)
        co_return;
    const BusyGuard<SupplyDataManager> guard(this, &SupplyDataManager::busy_);
    engine::Ref<SupplyDataManager> self(this);
    ServerCall call(kOwner, kStartPath);
    call.form = ExpeditionForm(supplyId, {unit1, unit2, unit3, unit4, unit5});
    // The rows are read on arrival but applied only once no popup is open, as is the code's popup.
    std::optional<std::vector<p_supplyinfo>> accepted;
    call.copy = [&accepted](Json& reply) {
        accepted = rows::ReadList<p_supplyinfo>(reply.at("p_supplyinfo"), "p_supplyinfo");
    };
    std::optional<int> refused;
    call.done = [&refused](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Failure)
            refused = result.code;
    };
    // Lost or unreadable: the server may have started it. The road tells the player; the list is read
    // again, and the area runs when the server says it does.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    // No popup from the road for a refusal: it is shown here after the wait.
    co_await RunServerCall(std::move(call));
    if (lost) {
        co_await Reread();
        if (!self)
            co_return;
        isStartSuccess = Holds(supplyId);
        co_return;
    }
    while (PopUpManager* popups = PopUpManager::Instance()) {
        if (!popups->popupObject)
            break;
        co_await engine::NextFrame{};
    }
    if (!self)
        co_return;
    if (accepted) {
        isStartSuccess = true;
        SetSupplyList(std::move(*accepted));
    } else if (refused) {
        const auto popups = StartPopups();
        auto it = popups.find(*refused);
        ShowFailure(it != popups.end() ? it->second : PopupText::Key("POPUP_ERROR"));
    }
}

engine::Routine SupplyDataManager::StartSupply(int supplyId, std::vector<p_unit>& units) {
    while (units.size() < 5)
        units.emplace_back();
    co_await StartSupply(supplyId, units[0].unit_uid, units[1].unit_uid, units[2].unit_uid, units[3].unit_uid,
                         units[4].unit_uid);
}

engine::Routine SupplyDataManager::CancelSupply(int supplyId, int unit1, int unit2, int unit3, int unit4,
                                                int unit5) {
    isCancelSuccess = false;
    if (busy_)
        co_return;
    const BusyGuard<SupplyDataManager> guard(this, &SupplyDataManager::busy_);
    engine::Ref<SupplyDataManager> self(this);
    ServerCall call(kOwner, kCancelPath);
    call.form = ExpeditionForm(supplyId, {unit1, unit2, unit3, unit4, unit5});
    call.copy = [self](Json& reply) {
        std::vector<p_supplyinfo> list =
            rows::ReadList<p_supplyinfo>(reply.at("p_supplyinfo"), "p_supplyinfo");
        if (!self)
            return;
        self->isCancelSuccess = true;
        self->SetSupplyList(std::move(list));
    };
    call.popups = CancelPopups();
    call.other_codes = PopupText::Key("POPUP_ERROR");
    co_await RunServerCall(std::move(call));
}

engine::Routine SupplyDataManager::CompleteSupply(int supplyId, int unit1, int unit2, int unit3, int unit4,
                                                  int unit5) {
    isCompleteSuccess = false;
    if (busy_)
        co_return;
    const BusyGuard<SupplyDataManager> guard(this, &SupplyDataManager::busy_);
    engine::Ref<SupplyDataManager> self(this);
    ServerCall call(kOwner, kCompletePath);
    call.form = ExpeditionForm(supplyId, {unit1, unit2, unit3, unit4, unit5});
    call.copy = [self, supplyId](Json& reply) {
        CompletionReply read = ReadCompletion(reply);
        if (!self)
            return;
        SupplyGrant grant;
        grant.supply_id = supplyId;
        UnitDataManager* units = UnitDataManager::Ins();
        InvenDataManager* inventory = InvenDataManager::Ins();
        UserDataManager* users = UserDataManager::Ins();
        const HeldState held = HeldNow();
        UnitGains(held, read.units, grant);
        for (const p_main_inventory_item& item : read.items)
            ItemGain(item.item_id, ItemCount(item.item_id), item.amound, grant);
        self->isCompleteSuccess = true;
        self->SetSupplyList(std::move(read.supplies));
        if (users && read.userRow) {
            users->UpdateData(rows::Row(*read.userRow, "UserData"));
            // The currencies come in the account's row, not among the items.
            for (const int id :
                 {InvenDataManager::kGemItem, InvenDataManager::kLunaItem, InvenDataManager::kCapsuleItem}) {
                const auto before = held.items.find(id);
                ItemGain(id, before == held.items.end() ? 0 : before->second, ItemCount(id), grant);
            }
        }
        if (units) {
            for (p_unit& unit : read.units) {
                std::erase_if(units->p_Unit_List,
                              [&unit](const p_unit& held) { return held.unit_uid == unit.unit_uid; });
                units->p_Unit_List.push_back(std::move(unit));
            }
        }
        // A completion only grants: the listed rows replace the held ones of their ids and the
        // rest stay, so a reply that lists only the rewards leaves the inventory whole.
        if (inventory)
            inventory->ReplaceItems(read.items);
        if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
            bar->Update_Topinfo();
        self->lastGrant = std::move(grant);
    };
    call.popups = CompletePopups();
    call.handlers[-5] = [](const Json&) {
        ShowFailure(PopupText::Key("POPUP_NOT_TIME_COMPLETE"));
        // The server finds it still running: the client's clock is behind, so ask for it again.
        if (SceneManager* scenes = SceneManager::Ins())
            scenes->StartCoroutine(scenes->Get_ServerTime());
    };
    call.other_codes = PopupText::Key("POPUP_ERROR");
    // Lost or unreadable: the server may have completed it. The road tells the player; what it holds
    // is read again, and what it granted is what changed.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    const HeldState before = HeldNow();
    co_await RunServerCall(std::move(call));
    if (!lost)
        co_return;
    co_await Reread();
    if (!self || Holds(supplyId))
        co_return;
    SupplyGrant grant;
    grant.supply_id = supplyId;
    std::vector<p_unit> sent;
    if (const UnitDataManager* units = UnitDataManager::Ins()) {
        for (const p_unit& unit : units->p_Unit_List) {
            for (const int uid : {unit1, unit2, unit3, unit4, unit5})
                if (uid != 0 && unit.unit_uid == uid)
                    sent.push_back(unit);
        }
    }
    UnitGains(before, sent, grant);
    for (const int id : HeldItemIds()) {
        const auto held = before.items.find(id);
        ItemGain(id, held == before.items.end() ? 0 : held->second, ItemCount(id), grant);
    }
    lastGrant = std::move(grant);
    isCompleteSuccess = true;
}

engine::Routine SupplyDataManager::Reread() {
    // The player data first: the expeditions' own load, read last, is the list that stands. The top
    // bar then shows the gold that read holds.
    if (UserDataManager* users = UserDataManager::Ins()) {
        co_await users->UpdateData(std::function<void()>());
        if (users->environment.updateTopInfo)
            users->environment.updateTopInfo();
    }
    co_await Get_p_Supply();
}

bool SupplyDataManager::Holds(int supplyId) const {
    const UserDataManager* users = UserDataManager::Ins();
    if (!users)
        return false;
    return std::any_of(users->data_p_Supplyinfo_List.begin(), users->data_p_Supplyinfo_List.end(),
                       [supplyId](const p_supplyinfo& s) { return s.supply_id == supplyId; });
}
