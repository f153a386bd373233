// The turns of the shared popups: who shows now, who waits, and when a waiting popup's turn comes.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"

using engine::GameObject;

namespace {

std::string CurrentScene() {
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    return scenes ? scenes->s_currentScene : std::string();
}

const std::vector<BackAction>* BackList() {
    const SceneManager* scenes = engine::Singleton<SceneManager>::Existing();
    return scenes ? &scenes->BackButtonList : nullptr;
}

}  // namespace

void PopUpManager::AddSharedPopupOwner(const void* owner) {
    if (std::find(sharedPopupOwners_.begin(), sharedPopupOwners_.end(), owner) == sharedPopupOwners_.end())
        sharedPopupOwners_.push_back(owner);
}

void PopUpManager::RemoveSharedPopupOwner(const void* owner) {
    std::erase(sharedPopupOwners_, owner);
}

bool PopUpManager::SlotHeld(SharedSlot slot, const GameObject* instance, const void* owner) const {
    if (slot == SharedSlot::Main)
        return static_cast<bool>(popupObject);
    const GameObject* held = rewardHeld_.get();
    if (!held || held->destroyPending() || !held->activeInHierarchy())
        return false;
    // Its own screen may show it again, which starts the showing over; another screen's showing is
    // never filled into it. Under a screen the player opened over it, it leaves that screen its own
    // popups.
    if (held == instance)
        return owner != rewardHeldOwner_;
    return !RewardHolderCovered();
}

bool PopUpManager::OpenedSince(const std::vector<std::pair<const void*, std::string>>& standing) const {
    const std::vector<BackAction>* list = BackList();
    if (!list)
        return false;
    return std::any_of(list->begin(), list->end(), [&](const BackAction& a) {
        const bool popup = std::find(sharedPopupOwners_.begin(), sharedPopupOwners_.end(), a.owner) !=
                           sharedPopupOwners_.end();
        return !popup &&
               std::find(standing.begin(), standing.end(), std::make_pair(a.owner, a.name)) == standing.end();
    });
}

bool PopUpManager::RewardHolderCovered() const {
    return OpenedSince(rewardHeldOver_);
}

size_t PopUpManager::Waiting(SharedSlot slot) const {
    return static_cast<size_t>(
        std::count_if(turns_.begin(), turns_.end(), [slot](const Turn& t) { return t.slot == slot; }));
}

void PopUpManager::DropWaiting(SharedSlot slot) {
    std::erase_if(turns_, [slot](const Turn& t) { return t.slot == slot; });
}

void PopUpManager::HoldRewardSlot(GameObject* popup) {
    rewardHeld_ = popup;
    rewardHeldOwner_ = turnOwner_;
    rewardHeldOver_.clear();
    if (const std::vector<BackAction>* list = BackList())
        for (const BackAction& a : *list)
            rewardHeldOver_.emplace_back(a.owner, a.name);
}

PopUpManager::Turn PopUpManager::MakeTurn(SharedSlot slot, const void* owner, TurnScope scope,
                                          std::string key) const {
    Turn turn;
    turn.slot = slot;
    turn.scope = scope;
    turn.scene = CurrentScene();
    turn.key = std::move(key);
    const auto isPopup = [this](const BackAction& a) {
        return std::find(sharedPopupOwners_.begin(), sharedPopupOwners_.end(), a.owner) !=
               sharedPopupOwners_.end();
    };
    if (const std::vector<BackAction>* list = BackList()) {
        for (const BackAction& a : *list) {
            turn.standing.emplace_back(a.owner, a.name);
            if (!owner && !isPopup(a))
                turn.owner = a.owner;  // the screen on top: the one the player is on
        }
    }
    if (owner)
        turn.owner = owner;
    return turn;
}

bool PopUpManager::Covered(const Turn& turn) const {
    const std::vector<BackAction>* list = BackList();
    if (!list)
        return false;
    // In the scene that came, what a message's screen was is gone: it is told there.
    if (turn.scene != CurrentScene())
        return false;
    const auto isScreen = [this](const BackAction& a) {
        return std::find(sharedPopupOwners_.begin(), sharedPopupOwners_.end(), a.owner) ==
               sharedPopupOwners_.end();
    };
    if (turn.owner) {
        const auto top = std::find_if(list->rbegin(), list->rend(),
                                      [&](const BackAction& a) { return a.owner == turn.owner; });
        if (top != list->rend())
            return std::any_of(list->rbegin(), top, isScreen);
    }
    // Its screen has closed (or it was the scene's own): a screen opened since still covers it.
    return OpenedSince(turn.standing);
}

bool PopUpManager::Ready(const Turn& turn) const {
    return !SlotHeld(turn.slot, turn.instance, turn.owner) && !Covered(turn);
}

bool PopUpManager::WaitsItsTurn(SharedSlot slot, std::function<void()> show, const void* owner,
                                TurnScope scope, std::string key, const GameObject* instance) {
    // The call a turn runs shows at once (only that one: what it shows in turn takes its own).
    if (std::exchange(inTurn_, false))
        return false;
    pendingKey_.clear();  // a key kept for a popup that was never built goes
    Turn turn = MakeTurn(slot, owner, scope, std::move(key));
    turn.instance = instance;
    if (!turn.key.empty()) {
        const bool up = keyedPopup_ && keyedPopup_.get() == popupObject.get() && shownKey_ == turn.key;
        const bool waiting =
            std::any_of(turns_.begin(), turns_.end(), [&](const Turn& t) { return t.key == turn.key; });
        if (up || waiting) {
            engine::Debug::LogDebug(
                "PopUpManager: the same popup is already up or waiting; it is not shown twice");
            return true;
        }
    }
    // Popups asked before it go first, unless they still wait on a screen over theirs.
    const bool earlierReady =
        std::any_of(turns_.begin(), turns_.end(), [&](const Turn& t) { return t.slot == slot && Ready(t); });
    if (Ready(turn) && !earlierReady) {
        turnOwner_ = turn.owner;
        pendingKey_ = turn.key;
        return false;
    }
    turn.show = std::move(show);
    turns_.push_back(std::move(turn));
    if (!turnsRoutine_.IsRunning())
        turnsRoutine_ = StartCoroutine(CoTurns());
    return true;
}

void PopUpManager::AdvanceTurns() {
    // Each popup shown may show or ask for others: look again from the front after each.
    for (size_t shown = 0; shown <= turns_.size();) {
        // Turns of a scene left are let go only once the list is no longer walked: what a turn holds
        // may ask for or drop turns as it goes.
        std::vector<Turn> gone;
        std::optional<Turn> next;
        for (auto it = turns_.begin(); it != turns_.end();) {
            if (it->scope == TurnScope::Scene && it->scene != CurrentScene()) {
                gone.push_back(std::move(*it));
                it = turns_.erase(it);
            } else if (Ready(*it)) {
                next = std::move(*it);
                turns_.erase(it);
                break;
            } else {
                ++it;
            }
        }
        gone.clear();
        if (!next)
            return;
        Turn turn = std::move(*next);
        ++shown;
        turnOwner_ = turn.owner;
        pendingKey_ = turn.key;
        inTurn_ = true;
        turn.show();
        inTurn_ = false;
        pendingKey_.clear();
    }
}

engine::Routine PopUpManager::CoTurns() {
    while (!turns_.empty()) {
        // A slot reads free from the frame after its popup was destroyed or hidden.
        co_yield nullptr;
        AdvanceTurns();
    }
}

bool PopUpManager::MessageWaits(const std::string& message, std::function<void()> showAgain) {
    return WaitsItsTurn(SharedSlot::Main, std::move(showAgain), nullptr, TurnScope::AnyScene,
                        "touch:" + message);
}

void PopUpManager::AskInTurn(std::function<GameObject*()> ask, std::function<void(GameObject*)> shown) {
    auto showNow = [ask = std::move(ask), shown = std::move(shown)] {
        GameObject* question = ask ? ask() : nullptr;
        if (shown)
            shown(question);
    };
    if (WaitsItsTurn(SharedSlot::Main, showNow))
        return;
    inTurn_ = true;
    showNow();
    inTurn_ = false;
}
