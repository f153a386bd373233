// MissionDataManager's progress load and search-entry purchase.
#include <algorithm>
#include <optional>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/RowReader.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/OnExit.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "world/map/MissionDataManager.h"

namespace {

constexpr const char* kOwner = "MissionDataManager";

// A reply that says it failed: a "data" list whose first row's "rt" is not 1.
bool RefusedReply(const rows::Tables& reply) {
    if (!reply.Has("data"))
        return false;
    std::optional<rows::RowList> data;
    try {
        data.emplace(reply.List("data"));
    } catch (const rows::RowError&) {
        return false;  // not a list: no refusal in it
    }
    if (data->empty())
        return false;
    int32_t code = 0;
    try {
        data->ReadAt(0, "data", [&code](const rows::Row& row) { code = row.Int("rt"); });
    } catch (const rows::RowError&) {
        return true;
    }
    return code != 1;
}

void ShowTransportFailure(const ServerCallResult& result, const std::string& path) {
    if (result.outcome != ServerCallResult::Outcome::TransportError)
        return;
    engine::Debug::LogDebug(std::string(kOwner) + ": " + path + " did not reach the server");
    if (SceneManager* scene = SceneManager::Ins())
        scene->FailToLoadData();
}

void RaiseLayer(engine::UIPanel* panel) {
    if (!panel)
        return;
    panel->sortingLayerName = "GUI";
    panel->sortingOrder = 70;
}

// After a search purchase, granted or perhaps granted: the counts and the account as the server holds
// them, and the top bar showing them.
engine::Routine ReadCountsAndAccountAgain() {
    if (UserDataManager* users = UserDataManager::Ins()) {
        co_await users->CoGetSearchModeCount();
        co_await users->UpdateData(std::function<void()>());
    }
    if (SceneManager* scene = SceneManager::Ins(); scene && scene->hooks.topInfoUpdate)
        scene->hooks.topInfoUpdate("");
}

}  // namespace

void MissionDataManager::CopyMissionData(const nlohmann::json& reply) {
    CopyMissionTables(reply);
}

void MissionDataManager::CopyMissionTables(const rows::Tables& reply) {
    // A failure reply, or a row that cannot be read, loses nothing: both lists are read first.
    if (RefusedReply(reply)) {
        engine::Debug::LogDebug(std::string(kOwner) +
                                ": the progress reply was refused; the held progress stays");
        return;
    }
    std::optional<std::vector<p_area>> areas;
    std::optional<std::vector<p_star_reward>> rewards;
    if (reply.Has("p_area"))
        areas = rows::ReadList<p_area>(reply.List("p_area"), "p_area");
    if (reply.Has("p_star_reward")) {
        rewards = rows::ReadList<p_star_reward>(reply.List("p_star_reward"), "p_star_reward");
    }
    if (areas) {
        SortByArea(*areas);
        playerAreas_ = std::move(*areas);
    }
    if (rewards)
        starRewards_ = std::move(*rewards);
}

ServerCall MissionDataManager::Load_PlayerMissionDataCall() {
    ServerCall call(kOwner, kProgressPath);
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    // The reply carries no result code of its own; CopyMissionData looks at one when it comes.
    call.result = ResultForm::Tables();
    call.copy_tables = engine::kit::WhileAlive(
        this, [](MissionDataManager* m, const rows::Tables& reply) { m->CopyMissionTables(reply); });
    call.done = [](const ServerCallResult& result) { ShowTransportFailure(result, kProgressPath); };
    return call;
}

engine::Routine MissionDataManager::Load_PlayerMissionData() {
    co_await RunServerCall(Load_PlayerMissionDataCall());
}

void MissionDataManager::PopUpSetSortingOrder(engine::GameObject* popup) {
    if (!popup)
        return;
    RaiseLayer(popup->GetComponent<engine::UIPanel>());
    engine::GameObject* dim = engine::kit::Child(popup, "BlackBackGround");
    if (!dim)
        dim = engine::kit::Child(popup, "Sprite (Common_BlackBG_60)");
    if (dim)
        RaiseLayer(dim->GetComponent<engine::UIPanel>());
}

void MissionDataManager::MoveToShop(engine::GameObject*) {
    // Out of sight by position; a scale of (2000, 0, 0) would only flatten it.
    if (engine::GameObject* ready = engine::GameObject::Find("UI Root/ReadyToBattle")) {
        ready->transform()->SetLocalPosition(engine::Vector3(2000, 0, 0));
    }
    if (SceneManager* scene = SceneManager::Ins())
        scene->StartCoroutine(scene->DeepMove(710105));
}

engine::Routine MissionDataManager::CoBuySearchModeCount(int areaId, std::function<void()> callback) {
    // One purchase of an area's entries at a time: a second while one is on its way buys nothing.
    if (!buyingSearches_.insert(areaId).second)
        co_return;
    const engine::OnExit done{[this, areaId] { buyingSearches_.erase(areaId); }};
    ServerCall call(kOwner, kBuySearchPath);
    call.form["p_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["c_id"] = areaId;
    // The code is the "rt" of the last row of "data".
    call.result = ResultForm::ResultList("data", true);
    constexpr int kNoAnswer = -9999;
    int code = kNoAnswer;
    call.done = [&code](const ServerCallResult& result) {
        const bool answered = result.outcome == ServerCallResult::Outcome::Success ||
                              result.outcome == ServerCallResult::Outcome::Failure;
        code = answered ? result.code : kNoAnswer;
    };
    // The server may have sold the entries: the road tells the player, and the counts and the account
    // are read again for the screen to show.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    // Every code is shown below, not by the call's own popups.
    call.handlers[2] = [](const nlohmann::json&) {};
    co_await RunServerCall(std::move(call));
    PopUpManager* popups = PopUpManager::Instance();
    if (lost) {
        co_await ReadCountsAndAccountAgain();
        if (callback)
            callback();
        co_return;
    }
    if (code == kNoAnswer)
        co_return;  // a refused request time: its own popup restarts the client
    if (code == 2) {
        if (popups) {
            engine::GameObject* question =
                popups->PopUp_YesORNo(TextTranslator::GetText("DIA_TO_LACK_BUY_QUESTION_02"),
                                      [](engine::GameObject* go) { MoveToShop(go); }, {});
            PopUpSetSortingOrder(question ? question : popups->popupObject.get());
        }
        co_return;
    }
    if (code != 1) {
        if (popups) {
            engine::GameObject* note =
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("FAILED_SUPPLY"));
            PopUpSetSortingOrder(note ? note : popups->popupObject.get());
        }
        co_return;
    }
    co_await ReadCountsAndAccountAgain();
    if (popups)
        popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("EXPLORE_COUNT_RECHARGE"));
    if (callback)
        callback();
}
