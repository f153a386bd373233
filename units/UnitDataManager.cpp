/*
 * Holds the player's units, decks, teams and representative units on the client and keeps them in
 * step with the server. Rows arrive by two roads: handlers registered with the player data, and
 * calls sent from here whose copy step parses the reply before it replaces a list. Main decks are
 * held twice: player_MainDeckList is the copy the screens edit, confirmedMainDecks_ the last state
 * the server is known to hold. A deck save settles the two, either by confirming the edit, undoing
 * it, or keeping it for another try.
 */
#include "units/UnitDataManager.h"
#include "engine/core/IntRange.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/ui/ScreenKit.h"

namespace {

// Names this manager both as the owner of its server calls and as the prefix of its log lines.
constexpr const char* kOwner = "UnitDataManager";
using Json = nlohmann::json;
using Outcome = ServerCallResult::Outcome;

// Gives one line such as "UnitDataManager: team list not applied: " followed by the exception's
// own text.
void LogBadReply(const std::string& what, const std::exception& error) {
    engine::Debug::LogWarning(std::string(kOwner) + ": " + what + ": " + error.what());
}

// A copy that could not be read stops the call on the road, so its completion does not run.
void Require(bool copied, const char* list) {
    // The Copy methods catch their own exceptions and return false, which alone would let the call
    // go on as a success. Throwing again here turns that false back into a failed call; the cause
    // is already in the log by then.
    if (!copied)
        throw rows::RowError(list, "", "reply not applied");
}

// Builds a separate vector, so a row that throws loses only this local one and the caller's list
// stays untouched. These replies carry their rows under "deck" and go through FromDeckRow, while
// "p_deck" rows are read with ReadList.
std::vector<p_deck> ReadDeckRows(const Json& reply) {
    std::vector<p_deck> decks;
    for (const auto& element : rows::List(reply, "deck")) {
        decks.push_back(p_deck::FromDeckRow(rows::Row(element, "deck")));
    }
    return decks;
}

}  // namespace

UnitDataManager* UnitDataManager::Ins() {
    return engine::Singleton<UnitDataManager>::Ins("_UnitDataManager");
}

// Without a player data object nothing is registered, and the lists then fill only through the
// calls below.
void UnitDataManager::Awake() {
    if (UserDataManager* user = UserDataManager::Ins())
        RegisterHandoffs(*user);
}

// The first source that answers wins: the hook when one is set, whatever it returns, then the uid
// kept on p_unit when it is not 0, then the player data.
int UnitDataManager::PlayerUid() const {
    if (hooks.player_uid)
        return hooks.player_uid();
    if (p_unit::current_player_uid != 0)
        return p_unit::current_player_uid;
    return UserDataManager::CurrentPlayerUid();
}

// The player data reads these lists from its replies; a bad row throws, which ends that reply's copy
// with the list here as it was.
void UnitDataManager::RegisterHandoffs(UserDataManager& user) {
    using rows::RowList;
    // The handlers capture a bare this, so they may run only while this manager lives. Registering
    // again under the same key replaces the earlier handler.
    user.handoff["p_unit"] = [this](const RowList& rows) {
        p_Unit_List = rows::ReadList<p_unit>(rows, "p_unit");
    };
    user.handoff["p_deck"] = [this](const RowList& rows) {
        playerDeckList = rows::ReadList<p_deck>(rows, "p_deck");
    };
    // Rows that come from the server are confirmed by definition, so the copy used to undo a
    // refused save is renewed together with the editable one.
    user.handoff["p_deck.main"] = [this](const RowList& rows) {
        player_MainDeckList = rows::ReadList<p_deck>(rows, "p_deck");
        confirmedMainDecks_ = player_MainDeckList;
    };
    user.handoff["p_deck.gve"] = [this](const RowList& rows) {
        gveDeckList = rows::ReadList<p_deck>(rows, "p_deck");
    };
    user.handoff["p_team"] = [this](const RowList& rows) {
        p_Team_List = rows::ReadList<p_team>(rows, "p_team");
    };
    user.handoff["main_unit"] = [this](const RowList& row) {
        row.ReadAt(0, "main_unit", [this](const rows::Row& r) { p_Main_Unit = ReadMainUnit(r); });
    };
    // Adds or renews a single unit and leaves the others. The row is read before anything is
    // erased, and held entries of its uid go first, so a unit handed over twice is held once, at
    // the end of the list.
    user.handoff["p_unit.gift"] = [this](const RowList& row) {
        std::optional<p_unit> read;
        row.ReadAt(0, "p_unit", [&read](const rows::Row& r) { read.emplace(r); });
        p_unit unit = std::move(*read);
        std::erase_if(p_Unit_List, [&](const p_unit& u) { return u.unit_uid == unit.unit_uid; });
        p_Unit_List.push_back(std::move(unit));
    };
}

// The pointer aims into p_Unit_List: any handler or call that replaces, erases from or appends to
// the list can leave it dangling. Look the unit up again after waiting on a routine.
const p_unit* UnitDataManager::GetUnitData(int unit_uid) const {
    auto it = std::find_if(p_Unit_List.begin(), p_Unit_List.end(),
                           [&](const p_unit& u) { return u.unit_uid == unit_uid; });
    return it == p_Unit_List.end() ? nullptr : &*it;
}

// Reuses the const lookup; casting the const away is valid because this method is itself
// non-const, so the list may be modified. Uid 0 stands for no unit and is answered without a
// search.
p_unit* UnitDataManager::FindUnit(int unit_uid) {
    return unit_uid == 0 ? nullptr : const_cast<p_unit*>(std::as_const(*this).GetUnitData(unit_uid));
}

// 0 means either an empty uid or a unit that is not held; callers cannot tell the two apart from
// the result.
int UnitDataManager::GetUnitId(int unit_uid) const {
    if (unit_uid == 0)
        return 0;
    const p_unit* unit = GetUnitData(unit_uid);
    return unit != nullptr ? unit->unit_id : 0;
}

// Takes the unit_id, which several held units can share, and not the unit_uid that GetUnitData
// searches by.
bool UnitDataManager::CheckHaveUnit(int unit_id) const {
    return std::any_of(p_Unit_List.begin(), p_Unit_List.end(),
                       [&](const p_unit& u) { return u.unit_id == unit_id; });
}

bool UnitDataManager::CopyUnitList(const rows::Tables& reply) {
    try {
        auto units = rows::ReadList<p_unit>(reply.List("p_unit"), "p_unit");
        // Adjusted on the local vector before it is moved into place, so readers of p_Unit_List do
        // not see a 6 from this reply.
        for (auto& unit : units) {
            if (unit.rare_type == 6)
                unit.rare_type = 5;
        }
        p_Unit_List = std::move(units);
        return true;
    } catch (const std::exception& error) {
        LogBadReply("unit list not applied", error);
        return false;
    }
}

bool UnitDataManager::CopyTeamList(const Json& reply) {
    try {
        p_Team_List = rows::ReadList<p_team>(rows::List(reply, "data"), "p_team");
        return true;
    } catch (const std::exception& error) {
        LogBadReply("team list not applied", error);
        return false;
    }
}

bool UnitDataManager::CopyDeckInfo(const Json& reply, DeckType type) {
    try {
        auto decks = ReadDeckRows(reply);
        player_MainDeckList.clear();
        if (type == DeckType::MAIN_DECK) {
            // Copied first and moved second: the other order would leave the editable list with
            // the emptied vector.
            player_MainDeckList = decks;
            confirmedMainDecks_ = std::move(decks);
        }
        return true;
    } catch (const std::exception& error) {
        LogBadReply("deck list not applied", error);
        return false;
    }
}

// The rows are held as main decks without a look at their deck_type, whereas CopyPlayerData sorts
// its decks by that field.
bool UnitDataManager::CopyAllDeckInfo(const Json& reply) {
    try {
        auto decks = ReadDeckRows(reply);
        player_MainDeckList = decks;
        confirmedMainDecks_ = std::move(decks);
        return true;
    } catch (const std::exception& error) {
        LogBadReply("deck list not applied", error);
        return false;
    }
}

// With several rows the last one wins. An empty list is still a success and leaves the held
// representative units as they are.
bool UnitDataManager::CopyMainUnit(const Json& reply) {
    try {
        std::optional<p_main_unit> last;
        for (const auto& row : rows::List(reply, "main_unit"))
            last = ReadMainUnit(rows::Row(row, "main_unit"));
        if (last)
            p_Main_Unit = last;
        return true;
    } catch (const std::exception& error) {
        LogBadReply("representative units not applied", error);
        return false;
    }
}

// Everything is read into locals first and the members are changed only after the last row has
// parsed. A bad team row, for example, therefore also keeps the old units and decks, so the lists
// do not end up from two different replies.
bool UnitDataManager::CopyPlayerData(const Json& reply) {
    try {
        auto units = rows::ReadList<p_unit>(rows::List(reply, "p_unit"), "p_unit");
        auto decks = rows::ReadList<p_deck>(rows::List(reply, "p_deck"), "p_deck");
        auto teams = rows::ReadList<p_team>(rows::List(reply, "p_team"), "p_team");
        // Starts from the held value, so a reply without "main_unit", or with an empty list there,
        // writes the same value back instead of clearing it.
        std::optional<p_main_unit> main_unit = p_Main_Unit;
        if (reply.contains("main_unit")) {
            for (const auto& row : rows::List(reply, "main_unit"))
                main_unit = ReadMainUnit(rows::Row(row, "main_unit"));
        }
        std::vector<p_deck> main_decks, gve_decks;
        for (const auto& deck : decks) {
            // playerDeckList receives every deck of the reply; these two tests additionally copy
            // the main and GvE decks into lists of their own. A deck of another type stays in
            // playerDeckList only.
            if (deck.deck_type == static_cast<int>(DeckType::MAIN_DECK))
                main_decks.push_back(deck);
            if (deck.deck_type == static_cast<int>(DeckType::GvE))
                gve_decks.push_back(deck);
        }
        p_Unit_List = std::move(units);
        playerDeckList = std::move(decks);
        p_Team_List = std::move(teams);
        p_Main_Unit = std::move(main_unit);
        // A copy, because the next line moves main_decks away.
        player_MainDeckList = main_decks;
        confirmedMainDecks_ = std::move(main_decks);
        gveDeckList = std::move(gve_decks);
        return true;
    } catch (const std::exception& error) {
        LogBadReply("player units and decks not applied", error);
        return false;
    }
}

// Swaps in the first "p_unit" row of the reply. Say unit_uid is 5 and the row's uid is 9: with
// by_returned_uid the entries of uid 9 go and 5 stays; without it the first entry of uid 5 goes.
// Either way the new row lands at the end, so list positions shift. The returned pointer holds
// until the list next changes; nullptr means the reply was unusable and nothing was removed.
const p_unit* UnitDataManager::ReplaceUnit(const Json& reply, int unit_uid, bool by_returned_uid) {
    try {
        const auto& list = rows::List(reply, "p_unit");
        if (list.empty())
            throw rows::RowError("p_unit", "", "no rows");
        // Parsed before the removal below, so a row that throws cannot cost the player the unit
        // already held.
        p_unit fresh{rows::Row(list.front(), "p_unit")};
        const int removed_uid = by_returned_uid ? fresh.unit_uid : unit_uid;
        if (by_returned_uid) {
            std::erase_if(p_Unit_List, [&](const p_unit& u) { return u.unit_uid == removed_uid; });
        } else {
            auto it = std::find_if(p_Unit_List.begin(), p_Unit_List.end(),
                                   [&](const p_unit& u) { return u.unit_uid == removed_uid; });
            if (it != p_Unit_List.end())
                p_Unit_List.erase(it);
        }
        p_Unit_List.push_back(std::move(fresh));
        return &p_Unit_List.back();
    } catch (const std::exception& error) {
        LogBadReply("unit not replaced", error);
        return nullptr;
    }
}

// --- list calls ---

engine::Routine UnitDataManager::Get_p_unit_List() {
    ServerCall call(kOwner, "api/Unit/Get_p_unit_ListEX");
    call.form["player_uid"] = PlayerUid();
    // This reply is asked for as tables, so it is read through copy_tables; the team and deck
    // calls take JSON and use copy.
    call.result = ResultForm::Tables();
    call.copy_tables = [this](const rows::Tables& reply) { Require(CopyUnitList(reply), "p_unit"); };
    co_await RunServerCall(std::move(call));
}

engine::Routine UnitDataManager::Get_p_team_List() {
    ServerCall call(kOwner, "api/Dictionary/Get_p_teamEX");
    call.form["player_uid"] = PlayerUid();
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { Require(CopyTeamList(reply), "data"); };
    co_await RunServerCall(std::move(call));
}

engine::Routine UnitDataManager::LoadDeckInfo(DeckType type) {
    ServerCall call(kOwner, "api/Unit/LoadDeckInfoEX");
    call.form["player_uid"] = PlayerUid();
    call.form["deck_type"] = static_cast<int>(type);
    call.result = ResultForm::None();
    // The type is captured by value because the reply arrives after the caller's arguments are
    // gone, and CopyDeckInfo needs it to know whether the rows are main decks.
    call.copy = [this, type](Json& reply) { Require(CopyDeckInfo(reply, type), "deck"); };
    co_await RunServerCall(std::move(call));
}

engine::Routine UnitDataManager::LoadAllDeckInfo() {
    ServerCall call(kOwner, "api/Unit/LoadAllDeckInfoEX");
    call.form["player_uid"] = PlayerUid();
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { Require(CopyAllDeckInfo(reply), "deck"); };
    co_await RunServerCall(std::move(call));
}

// Both the conversion and the sum saturate, so a very large total stops at the int limit instead
// of overflowing, which is undefined for a signed int.
int UnitDataManager::TotalAttackPower() const {
    int total = 0;
    for (const auto& unit : p_Unit_List) {
        total = engine::SaturatedAdd(total, engine::SaturatedInt(AttackPowerValue(&unit)));
    }
    return total;
}

int UnitDataManager::DeckAttackPower(const p_deck& deck) const {
    int total = 0;
    for (size_t i = 0; i < static_cast<size_t>(MAX_DECKUNIT_COUNT); ++i) {
        // Empty slots and uids no longer held add nothing. Slots 12, 0 and 7 with only unit 12 in
        // the list give the power of unit 12 alone.
        if (const p_unit* unit = deck.slot[i] != 0 ? GetUnitData(deck.slot[i]) : nullptr)
            total = engine::SaturatedAdd(total, engine::SaturatedInt(AttackPowerValue(unit)));
    }
    return total;
}

// The total covers the whole unit list, not just the decks, and is taken now. A later retry sends
// this same figure even if units have changed in between.
void UnitDataManager::SaveDeck(std::vector<p_deck> decks, std::function<void()> completion) {
    const int total = TotalAttackPower();
    StartCoroutine(PostSaveDeck(std::move(decks), total, std::move(completion)));
}

// Only builds the call; PostSaveDeck sends it. What becomes of the held decks is decided in done,
// which sorts the endings into refused unread, unknown, accepted and refused.
ServerCall UnitDataManager::SaveDeckCall(std::vector<p_deck> decks, int total,
                                         std::function<void()> completion) {
    ServerCall call(kOwner, "api/Unit/SaveDeckEX");
    call.form["player_uid"] = PlayerUid();
    // Written into the form before decks is moved into the handler below; after the move there
    // would be nothing left to send.
    call.form["deck"] = DeckSnapshot::ListToJson(decks);
    call.form["totalattackpower"] = total;
    // The code sits in "rt_type" of the first row of "success"; it is read here, after the road.
    call.result = ResultForm::None();
    // A save without a readable reply is offered again on the network popup, with the edit held.
    call.offered_again = static_cast<bool>(hooks.network_popup);
    // The handler owns its decks, total and completion, since the routine's own arguments have
    // been moved away by the time a reply comes.
    call.done = [this, decks = std::move(decks), total,
                 completion = std::move(completion)](const ServerCallResult& result) {
        if (result.ToStart()) {
            // Refused unread: the held decks are what the server last confirmed.
            player_MainDeckList = confirmedMainDecks_;
            return;
        }
        // Whether the server took the save is unknown: the player's edit stays held and the same save
        // can go again; no completion runs for a reply that was never read.
        auto keepForRetry = [&] {
            // Puts the edit back in case the held decks changed while the call was out.
            // confirmedMainDecks_ is left alone, so a later refusal can still undo the edit.
            player_MainDeckList = decks;
            if (!hooks.network_popup) {
                engine::Debug::LogWarning(std::string(kOwner) + ": deck save got no readable reply");
                return;
            }
            // The popup is answered after this handler has returned, so the inner function takes
            // copies, not the references keepForRetry works with. The retry is a full new save and
            // can end here again.
            hooks.network_popup(TextTranslator::GetInstance().NetworkRetryText,
                                engine::kit::WhileAlive(this, [decks, total, completion](UnitDataManager* m) {
                                    m->StartCoroutine(m->PostSaveDeck(decks, total, completion));
                                }));
        };
        // A server error page is no answer to the save either.
        if (result.outcome == Outcome::TransportError || result.outcome == Outcome::Unreadable ||
            result.outcome == Outcome::ServerFailure) {
            keepForRetry();
            return;
        }
        // Stays 0 for an empty "success" list or any outcome left over here, and 0 counts as
        // refused. Only an rt_type of 1 confirms the save; a 3, say, restores the confirmed decks.
        int code = 0;
        if (result.outcome == Outcome::Success) {
            try {
                const auto& list = rows::List(result.reply, "success");
                if (!list.empty())
                    code = rows::Row(list.front(), "success").Int("rt_type");
            } catch (const std::exception& error) {
                // A result that cannot be read is no refusal: the edit is kept as for a lost reply.
                LogBadReply("deck save result not read", error);
                keepForRetry();
                return;
            }
        }
        if (code == 1) {
            player_MainDeckList = decks;
            confirmedMainDecks_ = decks;
        } else {
            // The screens edited the held decks before saving: a refused save puts them back.
            engine::Debug::LogWarning(std::string(kOwner) + ": deck save refused, code " +
                                      std::to_string(code));
            player_MainDeckList = confirmedMainDecks_;
            // The player sees the edit undone, and why.
            ServerCallHooks::Popup(PopupText::Key("POPUP_ERROR"));
        }
        // Runs for an accepted and a refused save alike, after the held decks are settled, so a
        // screen that redraws from them shows the final state. It is not told which of the two
        // happened.
        if (completion)
            completion();
    };
    return call;
}

engine::Routine UnitDataManager::PostSaveDeck(std::vector<p_deck> decks, int total,
                                              std::function<void()> completion) {
    co_await RunServerCall(SaveDeckCall(std::move(decks), total, std::move(completion)));
}

engine::Routine UnitDataManager::Get_p_main_unit(bool* read) {
    ServerCall call(kOwner, "api/Common/Get_p_main_unitEX");
    call.form["id"] = PlayerUid();
    call.result = ResultForm::None();
    call.copy = [this](Json& reply) { Require(CopyMainUnit(reply), "main_unit"); };
    if (read) {
        *read = false;
        // The flag is cleared beforehand, so an ending that does not reach this handler also reads
        // as false. The caller's bool must outlive the routine.
        call.done = [read](const ServerCallResult& result) { *read = result.outcome == Outcome::Success; };
    }
    co_await RunServerCall(std::move(call));
}

engine::Routine UnitDataManager::change_p_main_unit(int u1, int u2, int u3, int u4, int u5, bool* accepted) {
    ServerCall call(kOwner, "api/Common/change_p_main_unitEX");
    call.form["id"] = PlayerUid();
    // The five unit uids travel as text, while the player's id goes as a number.
    call.form["u1u"] = std::to_string(u1);
    call.form["u2u"] = std::to_string(u2);
    call.form["u3u"] = std::to_string(u3);
    call.form["u4u"] = std::to_string(u4);
    call.form["u5u"] = std::to_string(u5);
    call.other_codes = PopupText::Plain("error");
    bool ok = false;
    // Capturing ok by reference works because it lives in the coroutine's frame, which stays in
    // place while the call below is awaited.
    call.done = [&ok](const ServerCallResult& result) { ok = result.outcome == Outcome::Success; };
    co_await RunServerCall(std::move(call));
    // Written only once the call has ended; until then the caller's flag keeps its old value, so
    // set it beforehand if it may be read early.
    if (accepted)
        *accepted = ok;
    // Only an accepted change yields once more before the routine ends, by which time accepted is
    // already set.
    if (ok)
        co_yield nullptr;
}
