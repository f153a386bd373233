#include "world/story/SideStorySceneManager.h"

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "world/map/MissionDataManager.h"
#include "world/map/WorldUi.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/StoryBattleStart.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using world::Child;
using world::Show;

namespace {

SideStorySceneManager*& Held() {
    static SideStorySceneManager* held = nullptr;
    return held;
}

// Out of sight until an area is readied.
constexpr engine::Vector3 kReadyParked{5000, 0, 0};

}  // namespace

SideStorySceneManager* SideStorySceneManager::Ins() {
    if (SideStorySceneManager* held = Held(); held && !held->destroyPending()) return held;
    Held() = GameObject::FindObjectOfType<SideStorySceneManager>(true);
    if (!Held()) {
        const SceneManager* scene = SceneManager::Ins();
        engine::Debug::LogError("SideStorySceneManager: none in " + (scene ? scene->s_currentScene : std::string("?")));
    }
    return Held();
}

void SideStorySceneManager::OnDestroy() {
    if (Held() == this) Held() = nullptr;
}

void SideStorySceneManager::Start() {
    Held() = this;
    StartCoroutine(CoStart());
}

engine::Routine SideStorySceneManager::CoStart() {
    co_yield nullptr;
    GameObject* root = gameObject();
    exchangeButton = Child(root, "AnchorBottom/SideStoryPage/ButtonExchange");
    storyButton = Child(root, "AnchorBottom/SideStoryPage/ButtonStory");
    titleImg = Child(root, "AnchorBottom/SideStoryPage/TitleImg");
    figures = Child(root, "AnchorCenter/Sprite");
    readyToBattle = Child(root, "AnchorCenter/ReadyToBattle");
    buySearchCountPopUp = Child(root, "AnchorCenter/BuySearchCountPopUp");
    story_parts::OnClick(storyButton, [this](GameObject*) { StateSideStoryMain(false); });
    if (readyToBattle) readyToBattle->transform()->SetLocalPosition(kReadyParked);
    if (SceneManager* scene = SceneManager::Ins()) {
        scene->AddBackAction({this, kBackMain, [this](GameObject* g) { GoToMainScene(g); }});
        scene->CompleteToLoadScene();
    }
    // Back from a side-story battle: straight past the title page.
    const MissionDataManager* missions = MissionDataManager::Ins();
    if (missions && missions->LastPlayedMainStoryAreaInfo) StateSideStoryMain(false);
    isStarted = true;
}

void SideStorySceneManager::StateSideStoryMain(bool show) {
    for (GameObject* go : {exchangeButton, storyButton, figures, titleImg}) Show(go, show);
}

void SideStorySceneManager::BattleReadyOpen(const r_area& area) {
    selectedArea = area;
    if (SceneManager* scene = SceneManager::Ins())
        scene->AddBackAction({this, kBackReady, [this](GameObject* g) { BattleReadyClose(g); }});
    if (readyToBattle) {
        readyToBattle->transform()->SetLocalPosition({0, 0, 0});
        Show(readyToBattle, true);
    }
}

void SideStorySceneManager::BattleReadyClose(GameObject* /*clicked*/) {
    if (SceneManager* scene = SceneManager::Ins()) scene->RemoveBackAction(this, kBackReady);
    Show(readyToBattle, false);
}

void SideStorySceneManager::BattleStartCheck(const r_area& area, const p_deck& deck) {
    selectedArea = area;
    switch (world::CheckSearchEntries(area)) {
    case world::SearchGate::NoneLeft:
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("EXPLORE_COUNT_NULL"));
        return;
    case world::SearchGate::CanBuy:
        if (buySearchCountPopUp) {
            BuySearchCountPopCtr* popup = buySearchCountPopUp->GetComponent<BuySearchCountPopCtr>();
            if (!popup) popup = buySearchCountPopUp->AddComponent<BuySearchCountPopCtr>();
            popup->InitPopUp([this] { BuySearchCount(nullptr); });
        }
        return;
    case world::SearchGate::Go:
        break;
    }
    StartCoroutine(world::StartStoryBattle(this, area, deck, readyToBattle));
}

void SideStorySceneManager::BuySearchCount(GameObject* /*clicked*/) {
    if (!selectedArea) return;
    const UserDataManager* user = UserDataManager::Ins();
    const int gems = user && user->userData ? user->userData->lon + user->userData->cash_lon : 0;
    if (gems < BuySearchCountPopCtr::kPrice) {
        if (PopUpManager* popups = PopUpManager::Instance()) popups->Move_Go_Shop_Qustion(1);
        return;
    }
    StartCoroutine(CoBuySearchCount(selectedArea->area_id));
}

engine::Routine SideStorySceneManager::CoBuySearchCount(int areaId) {
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!missions) co_return;
    engine::Coroutine buy = missions->StartCoroutine(
        missions->CoBuySearchModeCount(areaId, [this, areaId] { world::ShowSearchEntries(readyToBattle, areaId); }));
    co_await buy;
    // Whatever the answer, the wait indicator does not outlive the purchase.
    if (SceneManager* scene = SceneManager::Ins()) scene->WaitSpr_On_Off(false, false);
}

void SideStorySceneManager::GoToMainScene(GameObject* /*clicked*/) {
    SceneManager* scene = SceneManager::Ins();
    if (!scene) return;
    scene->RemoveBackAction(this, kBackMain);
    scene->LoadScene(SceneManager::S_MAIN_SCENE);
}
