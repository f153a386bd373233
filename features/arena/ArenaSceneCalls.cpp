// The arena's eight server calls. Each reads its whole reply before it replaces anything, so a
// reply that cannot be read leaves the held records as they were.
#include <algorithm>
#include <memory>
#include <optional>

#include "app/popup/PopUpManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/ui/ScreenKit.h"
#include "features/arena/ArenaRules.h"
#include "features/arena/ArenaSceneManager.h"
#include "units/UnitDataManager.h"

namespace {

constexpr const char* kOwner = "ArenaSceneManager";

ServerCall ArenaCall(const char* action, bool withPlayer = true) {
    ServerCall call(kOwner, std::string("api/Arena/") + action + "EX");
    if (withPlayer)
        call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    // Only the ticket calls carry a result code; the others answer with their lists alone.
    call.result = ResultForm::None();
    return call;
}

template <class T>
std::vector<T> Rows(const nlohmann::json& reply, const char* key) {
    return rows::ReadList<T>(rows::List(reply, key), key);
}

// The first element of "rt", through its text ("1" and 1 alike).
int FirstCode(const nlohmann::json& reply) {
    const nlohmann::json& rt = rows::List(reply, "rt");
    if (rt.empty())
        throw rows::RowError("rt", "rt", "no result code");
    int32_t code = 0;
    if (!rows::ParseInt(rows::TextForm(rt.front()), code))
        throw rows::RowError("rt", "rt", "not a number");
    return code;
}

// The result code a reply without one in its form may still carry: the first element of "rt".
std::optional<int> CarriedCode(const nlohmann::json& reply) {
    if (!reply.is_object() || !reply.contains("rt"))
        return std::nullopt;
    const nlohmann::json& rt = reply["rt"];
    int32_t code = 0;
    if (!rt.is_array() || rt.empty() || !rows::ParseInt(rows::TextForm(rt.front()), code))
        return std::nullopt;
    return code;
}

// A read whose reply carries a code other than 1 in place of its lists: the server refused it, and
// the call ends as that refusal with the held lists as they were.
void ThrowIfRefused(const nlohmann::json& reply) {
    if (std::optional<int> code = CarriedCode(reply); code && *code != 1)
        throw ServerCallRefusal{*code};
}

// A page's read that did not come: a refusal says so in `refusedText`, a reply lost or unreadable in
// the network text (a read changes nothing, so there is nothing to read again); the page keeps its
// way back and asks again at its next opening. A refused request time restarts on its own popup.
void TellUnread(const ServerCallResult& r, const char* refusedText) {
    using Outcome = ServerCallResult::Outcome;
    if (r.retrying || r.ToStart() || r.outcome == Outcome::Success)
        return;
    const char* text = r.outcome == Outcome::Failure ? refusedText : "NETWORK_ERROR";
    if (PopUpManager* popups = PopUpManager::Instance())
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText(text));
}

}  // namespace

ServerCall ArenaSceneManager::ArenaInfoGetCall(std::function<void()> completion) {
    ServerCall call = ArenaCall("ArenaInfoGet");
    std::shared_ptr<ArenaData> data = data_;
    call.copy = [data](const nlohmann::json& reply) {
        ThrowIfRefused(reply);
        std::vector<b_arena_state> states = Rows<b_arena_state>(reply, "b_arena_state");
        std::optional<b_arena_state> running;
        std::vector<b_arena_state> ended;
        for (b_arena_state& s : states) {
            if (s.arena_state == 1) {
                if (running)
                    throw rows::RowError("b_arena_state", "arena_state", "two running seasons");
                running = s;
            } else if (s.arena_state == 2) {
                ended.push_back(s);
            }
        }
        std::stable_sort(ended.begin(), ended.end(), [](const b_arena_state& a, const b_arena_state& b) {
            return a.arena_end.Ticks() > b.arena_end.Ticks();
        });
        std::vector<p_arena_info> infos = Rows<p_arena_info>(reply, "p_arena_info");
        std::vector<p_deck> decks = Rows<p_deck>(reply, "p_arena_deck");
        const nlohmann::json& users = rows::List(reply, "UserData");
        if (UnitDataManager* owned = UnitDataManager::Ins())
            for (p_deck& d : decks)
                d.deck_power = arena::SetBattlePower(owned->p_Unit_List, d);
        // The account row last among the reads: a bad one throws before anything is replaced.
        for (const auto& row : users)
            UserDataManager::Ins()->UpdateData(rows::Row(row, "UserData"));
        data->GetArenaState = std::move(running);
        data->GetBeforeArenaStateList = std::move(ended);
        if (!infos.empty())
            data->GetArenaInfo = infos.back();
        data->GetArenaDeck.assign(decks.begin(), decks.end());
    };
    call.completion = std::move(completion);
    return call;
}

engine::Routine ArenaSceneManager::ArenaInfoGet(std::function<void()> completion) {
    ServerCall call = ArenaInfoGetCall(std::move(completion));
    call.done = engine::kit::WhileAlive(this, [](ArenaSceneManager* me, const ServerCallResult& r) {
        if (r.outcome != ServerCallResult::Outcome::Success)
            me->InfoLoadFailed(r);
    });
    return RunServerCall(std::move(call));
}

ServerCall ArenaSceneManager::ArenaGetOpponentListCall(bool just_update, std::function<void()> completion,
                                                       std::function<void(bool)> ended) {
    ServerCall call = ArenaCall("ArenaGetOpponentList");
    call.form["just_update"] = just_update ? 1 : 0;
    std::shared_ptr<ArenaData> data = data_;
    call.copy = [data](const nlohmann::json& reply) {
        ThrowIfRefused(reply);
        std::vector<p_arena_info> infos = Rows<p_arena_info>(reply, "p_arena_info");
        std::vector<p_deck> decks = Rows<p_deck>(reply, "p_arena_deck");
        std::vector<p_unit> units = Rows<p_unit>(reply, "p_unit");
        std::vector<p_equip> equips = Rows<p_equip>(reply, "p_equip");
        data->GetOpponetArenaInfo = std::move(infos);
        data->GetOpponetDeck = std::move(decks);
        data->GetOpponetUnitList = std::move(units);
        data->GetOpponetEquipList = std::move(equips);
    };
    call.completion = std::move(completion);
    call.done = [ended = std::move(ended)](const ServerCallResult& r) {
        TellUnread(r, "ARENA_OPPONENTS_REFUSED");
        if (ended && !r.retrying)
            ended(r.outcome == ServerCallResult::Outcome::Success);
    };
    return call;
}

void ArenaSceneManager::ArenaGetOpponentList(bool just_update, std::function<void()> completion,
                                             std::function<void(bool)> ended) {
    StartCoroutine(
        RunServerCall(ArenaGetOpponentListCall(just_update, std::move(completion), std::move(ended))));
}

ServerCall ArenaSceneManager::SaveArenaDeckCall(std::function<void()> completion,
                                                std::function<void(bool)> ended) {
    ServerCall call = ArenaCall("SaveArenaDeck");
    call.form["deck"] = DeckSnapshot::ListToJson(data_->GetArenaDeck);
    std::shared_ptr<ArenaData> data = data_;
    auto refused = std::make_shared<bool>(false);
    call.copy = [data, refused](const nlohmann::json& reply) {
        // A reply that carries a code other than 1 is a refusal: the server kept its decks.
        if (std::optional<int> code = CarriedCode(reply); code && *code != 1) {
            *refused = true;
            return;
        }
        const std::vector<p_deck> decks = Rows<p_deck>(reply, "p_arena_deck");
        // In place: the open deck pages hold their deck by address.
        data->GetArenaDeck.assign(decks.begin(), decks.end());
    };
    call.completion = [refused, completion = std::move(completion)] {
        if (!*refused && completion)
            completion();
    };
    auto heard = std::make_shared<std::function<void(bool)>>(std::move(ended));
    engine::Ref<ArenaSceneManager> self(this);
    call.done = [self, heard, refused](const ServerCallResult& r) {
        if (*refused) {
            // The pages edited their decks in place: the arena read again shows those the server keeps.
            if (PopUpManager* popups = PopUpManager::Instance())
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("ARENA_DECK_SAVE_REFUSED"));
            if (auto* me = self.get())
                me->ReadAgain([heard] {
                    if (*heard)
                        (*heard)(false);
                });
            else if (*heard)
                (*heard)(false);
            return;
        }
        if (*heard && !r.Lost())
            (*heard)(r.outcome == ServerCallResult::Outcome::Success);
    };
    // The server may have saved what it did not answer: the pages show the decks it keeps.
    call.reread = engine::kit::WhileAlive(this, [heard](ArenaSceneManager* me) {
        me->ReadAgain([heard] {
            if (*heard)
                (*heard)(false);
        });
    });
    return call;
}

void ArenaSceneManager::SaveArenaDeck(std::function<void()> completion, std::function<void(bool)> ended) {
    // One save at a time: a press while one is on its way sends nothing more (its answer is the one
    // the screens go on from).
    if (savingDeck_)
        return;
    StartCoroutine(CoSaveArenaDeck(std::move(completion), std::move(ended)));
}

engine::Routine ArenaSceneManager::CoSaveArenaDeck(std::function<void()> completion,
                                                   std::function<void(bool)> ended) {
    engine::Ref<ArenaSceneManager> self(this);
    savingDeck_ = true;
    {
        engine::Routine save = RunServerCall(SaveArenaDeckCall(std::move(completion), std::move(ended)));
        co_await std::move(save);
    }
    if (self)
        savingDeck_ = false;
}

ServerCall ArenaSceneManager::GetArenaBattlelogCall(std::function<void()> completion) {
    ServerCall call = ArenaCall("GetArenaBattlelog");
    call.form["deck"] = DeckSnapshot::ListToJson(data_->GetArenaDeck);
    std::shared_ptr<ArenaData> data = data_;
    call.copy = [data](const nlohmann::json& reply) {
        ThrowIfRefused(reply);
        std::vector<p_arena_battlelog> logs = Rows<p_arena_battlelog>(reply, "p_arena_battlelog");
        std::stable_sort(logs.begin(), logs.end(),
                         [](const p_arena_battlelog& a, const p_arena_battlelog& b) {
                             return a.battle_time.Ticks() > b.battle_time.Ticks();
                         });
        data->GetArenaBattlelogsList = std::move(logs);
    };
    call.completion = std::move(completion);
    call.done = [](const ServerCallResult& r) { TellUnread(r, "ARENA_BATTLELOG_REFUSED"); };
    return call;
}

void ArenaSceneManager::GetArenaBattlelog(std::function<void()> completion) {
    StartCoroutine(RunServerCall(GetArenaBattlelogCall(std::move(completion))));
}

namespace {

void ByIdx(std::vector<p_arena_ranking>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const p_arena_ranking& a, const p_arena_ranking& b) { return a.idx < b.idx; });
}

}  // namespace

ServerCall ArenaSceneManager::GetArenaRankingCall(std::function<void()> completion) {
    ServerCall call = ArenaCall("GetArenaRanking");
    std::shared_ptr<ArenaData> data = data_;
    call.copy = [data](const nlohmann::json& reply) {
        ThrowIfRefused(reply);
        std::vector<p_arena_ranking> list = Rows<p_arena_ranking>(reply, "p_arena_ranking");
        ByIdx(list);
        // The player's own row may be missing (not ranked yet) without failing the reply.
        const nlohmann::json& mine = reply.at("p_arena_ranking2");
        std::optional<p_arena_ranking> own;
        if (mine.is_array() && !mine.empty()) {
            try {
                own.emplace(rows::Row(mine.front(), "p_arena_ranking2"));
            } catch (const std::exception&) {
                own.reset();
            }
        }
        data->GetArenaRankingList = std::move(list);
        data->MyRankingInfo = std::move(own);
    };
    call.completion = std::move(completion);
    call.done = [](const ServerCallResult& r) { TellUnread(r, "ARENA_RANKING_REFUSED"); };
    return call;
}

void ArenaSceneManager::GetArenaRanking(std::function<void()> completion) {
    StartCoroutine(RunServerCall(GetArenaRankingCall(std::move(completion))));
}

ServerCall ArenaSceneManager::GetHallOfFameCall(std::function<void()> completion) {
    // The hall of fame sends an empty form and has no refusal text of its own: a refused request
    // time reads as an unreadable reply.
    ServerCall call = ArenaCall("GetHallOfFame", false);
    call.timestamp_check = false;
    std::shared_ptr<ArenaData> data = data_;
    call.copy = [data](const nlohmann::json& reply) {
        ThrowIfRefused(reply);
        std::vector<p_arena_ranking> list = Rows<p_arena_ranking>(reply, "p_arena_hall_of_fame");
        ByIdx(list);
        data->GetHallOfFameList = std::move(list);
    };
    call.completion = std::move(completion);
    call.done = [](const ServerCallResult& r) { TellUnread(r, "ARENA_RANKING_REFUSED"); };
    return call;
}

void ArenaSceneManager::GetHallOfFame(std::function<void()> completion) {
    StartCoroutine(RunServerCall(GetHallOfFameCall(std::move(completion))));
}

namespace {

// The player's data read again, then `tell` hears that no code came, however the read ended.
engine::Routine ReadPlayerThen(UserDataManager* users, std::function<void(int)> tell) {
    co_await users->UpdateData(std::function<void()>());
    tell(ArenaSceneManager::kNoAnswer);
}

// A ticket call spends: a lost or unreadable reply is told by the road, and its caller reads again.
ServerCall TicketCall(const char* action, std::function<void(int)> result,
                      std::function<void(const ServerCallResult&)> ended) {
    ServerCall call = ArenaCall(action);
    auto told = std::make_shared<std::function<void(int)>>(std::move(result));
    // Another code than 1 ends the call as the refusal it is; the caller hears either code.
    call.copy = [](const nlohmann::json& reply) {
        if (const int code = FirstCode(reply); code != 1)
            throw ServerCallRefusal{code};
    };
    call.completion = [told] {
        if (*told)
            (*told)(1);
    };
    call.done = [told, ended = std::move(ended)](const ServerCallResult& r) {
        if (r.outcome == ServerCallResult::Outcome::Failure && *told)
            (*told)(r.code);
        if (ended)
            ended(r);
    };
    call.reread = [] {};
    return call;
}

}  // namespace

ServerCall ArenaSceneManager::ArenaUseTicketCall(int enemy_player_uid, std::function<void(int)> result,
                                                 std::function<void(const ServerCallResult&)> ended) {
    ServerCall call = TicketCall("ArenaUseTicket", std::move(result), std::move(ended));
    call.form["enemy_player_uid"] = enemy_player_uid;
    return call;
}

void ArenaSceneManager::ArenaUseTicket(int enemy_player_uid, std::function<void(int)> result,
                                       std::function<void(const ServerCallResult&)> ended) {
    StartCoroutine(RunServerCall(ArenaUseTicketCall(enemy_player_uid, std::move(result), std::move(ended))));
}

ServerCall ArenaSceneManager::ArenaRefileBattleTiketForUserCall(std::function<void(int)> result) {
    auto heard = [result = std::move(result)](int code) {
        if (result)
            result(code);
    };
    ServerCall call = TicketCall("ArenaRefileBattleTiketForUser", heard, {});
    // A reply without a readable code still answers the player, who pressed yes: after a lost one, with
    // the gems and tickets as the server keeps them.
    call.reread = [heard] {
        UserDataManager* users = UserDataManager::Ins();
        if (!users) {
            heard(kNoAnswer);
            return;
        }
        users->StartCoroutine(ReadPlayerThen(users, heard));
    };
    return call;
}

void ArenaSceneManager::ArenaRefileBattleTiketForUser(std::function<void(int)> result) {
    StartCoroutine(RunServerCall(ArenaRefileBattleTiketForUserCall(std::move(result))));
}
