// The calls that change one owned unit or add units, and how their replies are copied.
#include <algorithm>

#include "boot/ServerCallEnd.h"
#include "data/TextTranslator.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/Debug.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kOwner = "UnitDataManager";
using Json = nlohmann::json;
using Outcome = ServerCallResult::Outcome;

void ShowPopup(const PopupText& text) {
    ServerCallHooks::Popup(text);
}

void LogBadReply(const std::string& what, const std::exception& error) {
    engine::Debug::LogWarning(std::string(kOwner) + ": " + what + ": " + error.what());
}

using Ended = ServerCallEnd;

// An unset hook ends at once, so callers can await hooks without testing them. The parameter is a
// reference to the manager's own hook, which must stay in place until its routine has finished.
engine::Routine Await(const std::function<engine::Routine()>& routine) {
    if (routine)
        co_await routine();
}

// Marks a call that grants or spends: a lost or unreadable reply is told by the road and sets `lost`,
// after which the caller reads again what the server holds (ReadAgainAfterLoss).
void ReadAgainWhenLost(ServerCall& call, bool& lost) {
    // The closure keeps a reference to the caller's local flag. Each caller declares the flag in
    // its own routine and awaits the call there, so the flag outlives the closure; a call started
    // without being awaited would break that.
    call.reread = [&lost] { lost = true; };
}

}  // namespace

// The three reads run one after another, so when this returns the units, the player and the items
// have each had their turn. An unset hook only drops its own step.
engine::Routine UnitDataManager::ReadAgainAfterLoss() {
    co_await Get_p_unit_List();
    co_await Await(hooks.update_data);
    co_await Await(hooks.load_inventory_items);
}

// Sends the drinks, swaps the held record for the returned one and refreshes the player before
// reporting. It shows the wait indicator itself, so each way out has to hide it again.
engine::Routine UnitDataManager::UnitEnhanceExcute(int unit_uid, int d1, int d2, int d3, int d5,
                                                   std::function<void(int, const p_unit&)> completion,
                                                   std::function<void(int)> refused) {
    WaitIndicator(true);
    ServerCall call(kOwner, "api/Unit/UnitEnhanceExcuteEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_uid"] = unit_uid;
    call.form["drink_1"] = d1;
    call.form["drink_2"] = d2;
    call.form["drink_3"] = d3;
    // The fourth drink has no parameter and is sent as 0; the arguments go from d3 straight to d5.
    call.form["drink_4"] = 0;
    call.form["drink_5"] = d5;
    // A copy, because ReplaceUnit returns a pointer into the unit list, and the player refresh
    // awaited further down may change that list before the completion reads the record.
    std::optional<p_unit> fresh;
    // Captures this routine's locals by reference, which holds because the call is awaited below.
    // Throwing marks the reply as unreadable, so a reply without a usable unit row does not count
    // as a success.
    call.copy = [&](Json& reply) {
        const p_unit* replaced = ReplaceUnit(reply, unit_uid);
        if (replaced == nullptr)
            throw rows::RowError("p_unit", "", "unit not replaced");
        fresh = *replaced;
    };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.outcome != Outcome::Success) {
        // The server may have spent the drinks: the page shows the unit and drinks it holds now.
        if (lost)
            co_await ReadAgainAfterLoss();
        // Whatever stopped the call, the page must take input again.
        WaitIndicator(false);
        SetLoadingCheck(false);
        // Only a Failure carries a code from the server. After a lost reply neither callback runs,
        // and the caller sees just the end of the routine.
        if (ended.outcome == Outcome::Failure && refused)
            refused(ended.code);
        co_return;
    }
    co_await Await(hooks.update_data);
    // The dereference relies on the copy step having filled the record, which it does or throws.
    if (completion)
        completion(1, *fresh);
    WaitIndicator(false);
}

// Hides the wait indicator but does not show it, so a caller that wants one turns it on first. The
// completion hears 1 after the player refresh, or the server's code on a refusal.
engine::Routine UnitDataManager::UnitLinkExcute(int unit_uid, std::function<void(int)> completion) {
    ServerCall call(kOwner, "api/Unit/UnitLinkExcuteEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_uid"] = unit_uid;
    call.copy = [&](Json& reply) {
        WaitIndicator(false);
        // With true, the uid in the returned row decides which held records give way to the new
        // one, rather than the uid that was sent.
        if (ReplaceUnit(reply, unit_uid, true) == nullptr)
            throw rows::RowError("p_unit", "", "unit not replaced");
    };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success) {
        co_await Await(hooks.update_data);
        if (completion)
            completion(1);
        co_return;
    }
    if (lost)
        co_await ReadAgainAfterLoss();
    WaitIndicator(false);
    // The busy flag is cleared only on this path; after a success it stays as the caller left it.
    SetLoadingCheck(false);
    if (ended.outcome == Outcome::Failure && completion)
        completion(ended.code);
}

// On success just the unit's record is replaced before the completion runs; the player and the
// items are read again only after a lost reply.
engine::Routine UnitDataManager::UnitLimitBreakExcute(int unit_uid, std::function<void(int)> completion) {
    ServerCall call(kOwner, "api/Unit/UnitLimitBreakExcuteEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_uid"] = unit_uid;
    call.copy = [&](Json& reply) {
        if (ReplaceUnit(reply, unit_uid) == nullptr)
            throw rows::RowError("p_unit", "", "unit not replaced");
    };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success) {
        WaitIndicator(false);
        if (completion)
            completion(1);
        co_return;
    }
    if (lost)
        co_await ReadAgainAfterLoss();
    WaitIndicator(false);
    SetLoadingCheck(false);
    if (ended.outcome == Outcome::Failure && completion)
        completion(ended.code);
}

// After a success the player and then the items are read again before the completion, so a page
// redrawn from it shows the amounts left after the cost.
engine::Routine UnitDataManager::UnitSkillLevelUpExcute(int unit_uid, int skill_id, int skill_level,
                                                        std::function<void(int)> completion) {
    ServerCall call(kOwner, "api/Unit/UnitSkillLevelUpExcuteEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_uid"] = unit_uid;
    call.form["skill_id"] = skill_id;
    call.form["skill_level"] = skill_level;
    call.copy = [&](Json& reply) {
        if (ReplaceUnit(reply, unit_uid) == nullptr)
            throw rows::RowError("p_unit", "", "unit not replaced");
    };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Success) {
        co_await Await(hooks.update_data);
        co_await Await(hooks.load_inventory_items);
        WaitIndicator(false);
        if (completion)
            completion(1);
    } else if (ended.outcome == Outcome::Failure) {
        WaitIndicator(false);
        if (completion)
            completion(ended.code);
    } else if (lost) {
        co_await ReadAgainAfterLoss();
        WaitIndicator(false);
    }
}

// The code selects the steps: 3 brings equipment, 1 brings a unit, and any positive code also
// updates the player, the items and the top display. Code 2, for example, skips the first two
// blocks and runs only the shared one; 0 or below changes nothing. Steps are applied in order, so
// those done before a bad row throws remain.
void UnitDataManager::ApplyIncubate(const Json& reply, int code,
                                    const std::function<void(const std::vector<p_equip>&)>& equip_action) {
    try {
        if (code == 3) {
            // The action gets just the pieces gained and runs before the inventory's list is
            // replaced, so it must work from its argument and not look the pieces up in the
            // inventory.
            auto received = rows::ReadList<p_equip>(rows::List(reply, "get_p_equip"), "get_p_equip");
            if (equip_action)
                equip_action(received);
            if (hooks.replace_equips)
                hooks.replace_equips(rows::List(reply, "p_equip"));
        }
        if (code == 1) {
            const auto& list = rows::List(reply, "p_unit");
            // Calling front() on an empty JSON array is undefined, so an empty list is turned into
            // a row error first.
            if (list.empty())
                throw rows::RowError("p_unit", "", "no rows");
            // Only the first row is taken, and it is appended without looking for a held record of
            // the same uid. Growing the list can move its records, so pointers from GetUnitData or
            // FindUnit must not be kept across this.
            p_Unit_List.emplace_back(rows::Row(list.front(), "p_unit"));
        }
        if (code > 0) {
            for (const auto& row : rows::List(reply, "UserData")) {
                if (hooks.set_user_data)
                    hooks.set_user_data(row);
            }
            if (hooks.merge_inventory_items)
                hooks.merge_inventory_items(rows::List(reply, "p_main_inventory_item"));
            if (hooks.refresh_top_info)
                hooks.refresh_top_info();
        }
    } catch (const std::exception& error) {
        LogBadReply("incubation reply not applied", error);
    }
}

// Has no copy step: the reply is kept in the call's end and applied once the call is over. The
// result action therefore runs after the new unit or equipment has been handed on.
engine::Routine UnitDataManager::Create_Incubate(
    int incubate_id, int count, std::function<void(const std::vector<p_equip>&)> equip_action,
    std::function<void(int)> result_action, std::function<void()> lost) {
    ServerCall call(kOwner, "api/Unit/Create_IncubateEX");
    // The field names of this request and of the pledge start with an underscore, unlike those of
    // the other growth calls.
    call.form["_player_uid"] = PlayerUid();
    call.form["_incubate_id"] = incubate_id;
    call.form["_count"] = count;
    Ended ended;
    call.done = KeepEnd(ended);
    // The caller's own action goes in directly instead of a flag, so this routine does not read
    // anything again itself; an empty one is allowed.
    call.reread = std::move(lost);
    co_await RunServerCall(std::move(call));
    if (!ended.ServerCode())
        co_return;
    ApplyIncubate(ended.reply, ended.code, equip_action);
    // Hears whatever code the server sent, refusals included. ApplyIncubate catches its own row
    // errors, so a bad row does not hold this back.
    if (result_action)
        result_action(ended.code);
}

std::string UnitDataManager::CavalierErrorText(int code) {
    // The refusals name no reason of their own: the player reads that the pledge was not made.
    (void)code;
    return TextTranslator::GetText("POPUP_ERROR");
}

// Checks the code, then the unit record, and only then reports the pledge through
// cavalierSucceeded. Refusals show a popup and leave the flag as it was.
void UnitDataManager::ApplyCavalier(const Json& reply, int code, int unit_uid) {
    if (code != 1) {
        ShowPopup(PopupText::Plain(CavalierErrorText(code)));
        return;
    }
    // A record that cannot be read is no pledge: the window must not present one.
    if (ReplaceUnit(reply, unit_uid) == nullptr)
        return;
    // Set before the items are merged: the pledge stands once the record is replaced, and
    // unreadable item rows are only logged.
    cavalierSucceeded = true;
    try {
        // The reply lists the rings as they now stand, not the whole inventory.
        if (hooks.merge_inventory_items)
            hooks.merge_inventory_items(rows::List(reply, "p_main_inventory_item"));
    } catch (const std::exception& error) {
        LogBadReply("pledge items not applied", error);
    }
}

engine::Routine UnitDataManager::Unit_Cavalier(int unit_uid) {
    // Reset before sending, so an earlier pledge cannot be taken for this one. Callers read the
    // flag after awaiting the routine; a refusal or a lost reply leaves it false.
    cavalierSucceeded = false;
    ServerCall call(kOwner, "api/Unit/Unit_CavalierEX");
    call.form["_player_uid"] = PlayerUid();
    call.form["_unit_uid"] = unit_uid;
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    if (ended.ServerCode())
        ApplyCavalier(ended.reply, ended.code, unit_uid);
    else if (lost)
        // The server may have taken the ring and made the pledge: the unit and the rings as it holds them.
        co_await ReadAgainAfterLoss();
}

// Reads the units, stories and items out of the reply before changing anything, so a bad row in
// any of them leaves the held lists untouched. The result lets SetUnitPiece treat such a reply as
// unreadable.
bool UnitDataManager::ApplyUnitPiece(const Json& reply) {
    try {
        auto units = rows::ReadList<p_unit>(rows::List(reply, "p_unit"), "p_unit");
        auto stories =
            rows::ReadList<p_character_story>(rows::List(reply, "p_character_story"), "p_character_story");
        const auto& items = rows::List(reply, "p_main_inventory_item");
        for (auto& unit : units) {
            // Held units follow the same rule as CopyUnitList: a row sent with rarity 6 is stored
            // as 5, while a 4 stays 4.
            if (unit.rare_type == 6)
                unit.rare_type = 5;
            p_Unit_List.push_back(std::move(unit));
        }
        if (hooks.add_character_stories)
            hooks.add_character_stories(stories);
        if (hooks.merge_inventory_items)
            hooks.merge_inventory_items(items);
        return true;
    } catch (const std::exception& error) {
        LogBadReply("piece exchange not applied", error);
        return false;
    }
}

// The completion hears only 1, after the rows have been applied. A refusal shows a popup and ends
// without calling it, so a caller must not wait on the completion alone.
engine::Routine UnitDataManager::SetUnitPiece(int unit_id, std::function<void(int)> completion) {
    ServerCall call(kOwner, "api/Unit/SetUnitPieceEX");
    call.form["player_uid"] = PlayerUid();
    call.form["unit_id"] = unit_id;
    // An accepted reply whose rows cannot be read is no answer either: the road tells it.
    call.copy = [this](Json& reply) {
        if (!ApplyUnitPiece(reply))
            throw rows::RowError("p_unit", "", "piece exchange not applied");
    };
    Ended ended;
    call.done = KeepEnd(ended);
    bool lost = false;
    ReadAgainWhenLost(call, lost);
    co_await RunServerCall(std::move(call));
    // The server may have made the unit from the pieces: the units and pieces it holds now.
    if (lost)
        co_await ReadAgainAfterLoss();
    if (ended.outcome == Outcome::Failure) {
        ShowPopup(PopupText::Key("POPUP_ERROR"));
        co_return;
    }
    if (ended.Accepted() && completion)
        completion(1);
}

// The reply's rows are not copied; after a success the whole unit list is loaded again, and the
// completion runs after that.
engine::Routine UnitDataManager::CoUseCostume(int costume_id, std::function<void()> completion) {
    ServerCall call(kOwner, "api/Unit/UseCostumeEX");
    call.form["player_uid"] = PlayerUid();
    call.form["costume_id"] = costume_id;
    // The refusal popup is set on the call itself, which is why the Failure branch below only
    // logs.
    call.other_codes = PopupText::Key("POPUP_ERROR");
    Ended ended;
    call.done = KeepEnd(ended);
    co_await RunServerCall(std::move(call));
    if (ended.outcome == Outcome::Failure) {
        engine::Debug::LogDebug(std::string(kOwner) + ": the costume change was refused, code " +
                                std::to_string(ended.code));
        co_return;
    }
    if (ended.outcome != Outcome::Success)
        co_return;
    co_await Get_p_unit_List();
    if (completion)
        completion();
}

// Passes the two uids to the equipment hook and waits for it. Both records are references, so they
// must live until the hook has been called. Without the hook the routine ends and the completion
// is not called.
engine::Routine UnitDataManager::EquipChange(const p_unit& unit, const p_equip& equip,
                                             std::function<void(int)> completion) {
    if (!hooks.equip_change_one)
        co_return;
    // Named first: a temporary holding an owning capture inside the awaited expression is not safe.
    std::function<void(int)> action = [completion](int code) {
        // Any code but 1 shows the popup, and the completion then hears the code either way, so it
        // has to tell success from refusal itself.
        if (code != 1)
            ShowPopup(PopupText::Key("POPUP_ERROR"));
        if (completion)
            completion(code);
    };
    engine::Routine change = hooks.equip_change_one(unit.unit_uid, equip.equip_uid, std::move(action));
    co_await std::move(change);
}
