#include "world/story/StoryBattleStart.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <memory>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
#include "world/dialogue/DialogueManager.h"

namespace world {

namespace {

constexpr const char* kBattleScene = "BattleScene";

void WaitIndicator(bool on) {
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(on, on);
}

// The host whose story battle start is under way: a press meanwhile starts nothing. A refusal frees it;
// an accepted entry keeps it until the host goes with its scene, so a press while the battle scene
// loads does not announce the battle again.
engine::Ref<engine::Component>& StartingHost() {
    static engine::Ref<engine::Component> host;
    return host;
}

// Takes the start for `host`; false when another start is under way (the host's own included).
bool TakeStart(engine::Component* host) {
    if (StartingHost().get())
        return false;
    StartingHost() = host;
    return true;
}

void FreeStart() {
    StartingHost() = nullptr;
}

std::optional<p_search_mode> SearchRecord(int area_id) {
    const UserDataManager* user = UserDataManager::Ins();
    if (!user)
        return std::nullopt;
    auto it = user->p_search_mode_list.find(area_id);
    if (it == user->p_search_mode_list.end())
        return std::nullopt;
    return it->second;
}

}  // namespace

SearchGate CheckSearchEntries(const r_area& area) {
    if (area.area_type != r_area::AreaType::SEARCH)
        return SearchGate::Go;
    const std::optional<p_search_mode> left = SearchRecord(area.area_id);
    if (!left || left->count >= 1)
        return SearchGate::Go;
    return left->reset_count >= 1 ? SearchGate::CanBuy : SearchGate::NoneLeft;
}

int SearchEntriesLeft(int area_id) {
    const std::optional<p_search_mode> left = SearchRecord(area_id);
    return left ? left->count : 0;
}

void ShowSearchEntries(engine::GameObject* ready, int area_id) {
    if (auto* label = engine::kit::Widget<engine::UILabel>(ready, "Ticket/Count_Txt")) {
        label->SetText("[a453ff]" + TextTranslator::GetText("COMMON_ENTRY") + "[848dac] " +
                       std::to_string(SearchEntriesLeft(area_id)) +
                       TextTranslator::GetText("REMAINING_LABEL"));
    }
}

void RestoreReadyScreen(engine::GameObject* ready) {
    WaitIndicator(false);
    if (ready) {
        ready->transform()->SetLocalPosition({0, 0, 0});
        engine::kit::Show(ready, true);
    }
}

bool DeckHasOwnedUnit(const p_deck& deck) {
    const UnitDataManager* units = UnitDataManager::Ins();
    return units && std::any_of(deck.slot.begin(), deck.slot.end(),
                                [units](int uid) { return uid != 0 && units->GetUnitData(uid) != nullptr; });
}

bool StoryBattleStarting() {
    return StartingHost().get() != nullptr;
}

engine::Routine StartStoryBattle(engine::Component* host, r_area area, p_deck deck,
                                 engine::GameObject* ready) {
    if (!TakeStart(host))
        co_return;
    engine::Ref<engine::GameObject> readyRef(ready);
    WaitIndicator(true);
    const UserDataManager* user = UserDataManager::Ins();
    const int capsules = user && user->userData ? user->userData->power_capsule : 0;
    if (capsules < area.need_capsule) {
        PopUpManager::MessageOf("POWERCAPSULE_LAKE");
        RestoreReadyScreen(readyRef.get());
        FreeStart();
        co_return;
    }
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!DeckHasOwnedUnit(deck) || !battle) {
        PopUpManager::MessageOf("POPUP_UNIT_IN_NOT_DECK");
        RestoreReadyScreen(readyRef.get());
        FreeStart();
        co_return;
    }
    engine::PlayerPrefs::SetInt("Deck Number", deck.deck_no);
    engine::PlayerPrefs::SetInt("Continent", area.continent_id);
    battle->SetBattleInfo(area, deck.deck_no, 1);
    // The top bar back at its normal depth under the battle's start dialogue and loading.
    if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
        bar->Depth(false);

    DialogueManager* dialogues = DialogueManager::Ins();
    if (area.start_dialogue != 0 && dialogues && !dialogues->Seen(area.start_dialogue)) {
        WaitIndicator(false);
        if (engine::GameObject* r = readyRef.get())
            r->transform()->SetLocalPosition({0, -3000, 0});
        auto ended = std::make_shared<bool>(false);
        dialogues->Play(area.start_dialogue, [ended] { *ended = true; });
        engine::WaitUntil played([ended] { return *ended; });
        co_await played;
        WaitIndicator(true);
    }
    engine::Coroutine entry = host->StartCoroutine(EnterStoryBattle(host, readyRef.get()));
    co_await entry;
}

engine::Routine EnterStoryBattle(engine::Component* host, engine::GameObject* ready) {
    // The start that led here holds it already; an entry of its own takes it.
    if (StartingHost().get() != host && !TakeStart(host))
        co_return;
    engine::Ref<engine::GameObject> readyRef(ready);
    BattleDataManager* battle = BattleDataManager::Ins();
    if (!battle) {
        FreeStart();
        co_return;
    }
    // The announcement runs on the battle data, which outlives the scene and this frame: its answer
    // is kept where both can reach it.
    auto entered = std::make_shared<bool>(false);
    engine::Coroutine announce =
        battle->StartCoroutine(battle->PreviousWork_inBattle([entered](bool ok) { *entered = ok; }));
    co_await announce;
    if (!*entered) {
        RestoreReadyScreen(readyRef.get());
        FreeStart();
        co_return;
    }
    if (SceneManager* scene = SceneManager::Ins()) {
        scene->LoadScene(kBattleScene);
        if (engine::GameObject* top = scene->topPanel.get())
            top->DestroyChildren();
    }
}

}  // namespace world
