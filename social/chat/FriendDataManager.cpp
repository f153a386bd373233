/*
 * Keeps the black list and the unit records that come with it, and runs the server calls that
 * fetch, extend and shorten it. Each call is a routine that fills a ServerCall with form fields
 * and callbacks, awaits RunServerCall and then acts on what the callbacks left behind. The
 * player's uid, the popup and the popup check come through Hooks, and each is tested before use.
 */
#include "social/chat/FriendDataManager.h"

#include <algorithm>

#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"

namespace {

constexpr const char* kOwner = "FriendDataManager";

// An unreadable date becomes a RowError, the type SetList catches, so there it is treated like the
// other row errors and costs a warning.
engine::DateTime DateOf(const rows::Row& row, std::string_view key) {
    const std::string text = row.Text(key);
    const auto value = engine::DateTime::Parse(text);
    if (!value)
        throw rows::RowError("p_black_list", std::string(key), "not a date: " + text);
    return *value;
}

std::string Uid(int uid) {
    return std::to_string(uid);
}

}  // namespace

p_black_list::p_black_list(const rows::Row& row)
    : player_uid(row.Int("player_uid")),
      rank(row.Int("rank")),
      player_name(row.Text("player_name")),
      connect_time(DateOf(row, "connect_time")),
      black_time(DateOf(row, "black_time")) {}

FriendDataManager* FriendDataManager::Ins() {
    return engine::Singleton<FriendDataManager>::Ins("_FriendDataManager");
}

FriendHooks& FriendDataManager::Hooks() {
    static FriendHooks hooks;
    return hooks;
}

bool FriendDataManager::Blocked(int uid) const {
    // Inside the class the plain name p_black_list means the member vector; the leading :: reaches
    // the row type.
    return std::any_of(p_black_list.begin(), p_black_list.end(),
                       [uid](const ::p_black_list& e) { return e.player_uid == uid; });
}

void FriendDataManager::SetList(const nlohmann::json& rows) {
    try {
        // Only the entries are replaced here; p_black_unit_list keeps what it held.
        p_black_list = rows::ReadList<::p_black_list>(rows, "p_black_list");
    } catch (const rows::RowError& error) {
        engine::Debug::LogWarning(std::string(kOwner) + ": " + error.what());
    }
}

// The text is taken by value so that it lives in the coroutine's frame during the wait, which can
// last many frames. Without a popupOpen hook there is no wait, and without touchPopup the text is
// dropped.
engine::Routine FriendDataManager::ShowWhenFree(std::string text) {
    const auto& open = Hooks().popupOpen;
    while (open && open())
        co_await engine::NextFrame{};
    if (const auto& show = Hooks().touchPopup)
        show(text);
}

namespace {

int Player() {
    // Without a hook the calls below carry "0" as player_uid.
    const auto& hook = FriendDataManager::Hooks().playerUid;
    return hook ? hook() : 0;
}

}  // namespace

engine::Routine FriendDataManager::Get_p_black_list() {
    ServerCall call(kOwner, kGetPath);
    call.form["player_uid"] = Uid(Player());
    call.result = ResultForm::None();
    call.copy = [this](nlohmann::json& reply) {
        auto list = rows::ReadList<::p_black_list>(rows::List(reply, "p_black_list"), "p_black_list");
        auto units = rows::ReadList<::p_unit>(rows::List(reply, "p_unit_list"), "p_unit_list");
        // Both reads have succeeded before either member changes, so a bad unit row cannot leave
        // new entries beside old units.
        p_black_list = std::move(list);
        p_black_unit_list = std::move(units);
    };
    co_await RunServerCall(std::move(call));
}

engine::Routine FriendDataManager::AddBlackList(int blackUid) {
    ServerCall call(kOwner, kAddPath);
    call.form["player_uid"] = Uid(Player());
    call.form["black_uid"] = Uid(blackUid);
    call.copy = [this](nlohmann::json& reply) {
        auto list = rows::ReadList<::p_black_list>(rows::List(reply, "p_black_list"), "p_black_list");
        auto units = rows::ReadList<::p_unit>(rows::List(reply, "p_unit_list"), "p_unit_list");
        p_black_list = std::move(list);
        p_black_unit_list = std::move(units);
    };
    std::string key;
    // An outcome other than these two leaves the key empty, and then no popup is shown.
    call.done = [&key](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Success)
            key = "BLACK_ADD_SUCCESS";
        if (result.outcome == ServerCallResult::Outcome::Failure)
            key = "BLACK_FULL";
    };
    co_await RunServerCall(std::move(call));
    if (!key.empty())
        co_await ShowWhenFree(TextTranslator::GetText(key));
}

engine::Routine FriendDataManager::RemoveBlackList(int blackUid) {
    ServerCall call(kOwner, kRemovePath);
    call.form["player_uid"] = Uid(Player());
    call.form["black_uid"] = Uid(blackUid);
    call.completion = [this, blackUid] {
        // Takes out whatever entries carry this uid and does nothing when there are none. The
        // matching unit record stays in p_black_unit_list, where it is looked up only by an
        // entry's uid.
        std::erase_if(p_black_list, [blackUid](const ::p_black_list& e) { return e.player_uid == blackUid; });
    };
    std::string text;
    bool lost = false;
    call.done = [&text, &lost](const ServerCallResult& result) {
        if (result.outcome == ServerCallResult::Outcome::Success)
            text = TextTranslator::GetText("BLACK_REMOVE_SUCCESS");
        if (result.outcome == ServerCallResult::Outcome::Failure)
            text = TextTranslator::GetText("BLACK_REMOVE_REFUSED");
        lost = result.Lost();
    };
    // The road tells the loss; the list is read again below, so the caller draws what the server holds
    // (it may have taken the block back all the same).
    call.reread = [] {};
    co_await RunServerCall(std::move(call));
    // Awaited, so the caller of RemoveBlackList resumes only after this second read has ended.
    if (lost)
        co_await Get_p_black_list();
    if (!text.empty())
        co_await ShowWhenFree(text);
}
