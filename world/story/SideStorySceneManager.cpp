/*
 * Runs the side-story scene from its title page to the start of a battle. CoStart looks up the
 * widgets, binds the buttons and readies the title page, whose buttons lead to the episodes or to
 * the exchange shop. An area handed to BattleReadyOpen fills the ready panel, and BattleStartCheck
 * then refuses, offers more search entries or starts the battle. Both store the area in
 * selectedArea, which is where BuySearchCount finds what to buy for. Callbacks that may answer
 * late are wrapped so that they do not run on a destroyed controller.
 */
#include "world/story/SideStorySceneManager.h"
#include "engine/ui/ScreenKit.h"

#include "app/assets/LoadAssetManager.h"
#include "app/assets/SkeletonDataAsset.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "units/InvenDataManager.h"
#include "world/map/MissionDataManager.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/SideStoryCtr.h"
#include "world/story/SideStoryExchangeCtr.h"
#include "world/story/StoryBattleStart.h"
#include "world/story/StoryPageParts.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;

namespace {

// Returns a reference to the pointer itself, so Ins, Start and OnDestroy can replace the held
// controller as well as read it.
SideStorySceneManager*& Held() {
    static SideStorySceneManager* held = nullptr;
    return held;
}

// Out of sight until an area is readied.
constexpr engine::Vector3 kReadyParked{5000, 0, 0};
constexpr float kCurrencyIconScale = 0.36f;

}  // namespace

// A held controller with a pending destroy counts as absent and the scene is searched again. A
// failed search leaves null held, so the next call searches and logs once more.
SideStorySceneManager* SideStorySceneManager::Ins() {
    if (SideStorySceneManager* held = Held(); held && !held->destroyPending())
        return held;
    Held() = GameObject::FindObjectOfType<SideStorySceneManager>(true);
    if (!Held()) {
        const SceneManager* scene = SceneManager::Ins();
        engine::Debug::LogError("SideStorySceneManager: none in " +
                                (scene ? scene->s_currentScene : std::string("?")));
    }
    return Held();
}

// Clears the pointer only if it is still this controller's: a successor whose Start has already
// run stays held when the old one goes.
void SideStorySceneManager::OnDestroy() {
    if (Held() == this)
        Held() = nullptr;
}

void SideStorySceneManager::Start() {
    Held() = this;
    StartCoroutine(CoStart());
}

engine::Routine SideStorySceneManager::CoStart() {
    // The setup continues only after this yield, so code that runs straight after Start still
    // finds the widget pointers null and isStarted false.
    co_yield nullptr;
    GameObject* root = gameObject();
    exchangeButton = engine::kit::Child(root, "AnchorBottom/SideStoryPage/ButtonExchange");
    exchangeIcon = engine::kit::Widget<engine::UISprite>(
        root, "AnchorBottom/SideStoryPage/ButtonExchange/ExchangeBG/Sprite");
    exchangeLabel = engine::kit::Widget<engine::UILabel>(
        root, "AnchorBottom/SideStoryPage/ButtonExchange/ExchangeBG/Label");
    storyButton = engine::kit::Child(root, "AnchorBottom/SideStoryPage/ButtonStory");
    texture = engine::kit::Child(root, "AnchorCenter/Texture");
    sideStoryCtr = engine::kit::EnsureWidget<SideStoryCtr>(root, "AnchorCenter/Story");
    sideStoryExchangeCtr = engine::kit::EnsureWidget<SideStoryExchangeCtr>(root, "AnchorCenter/Exchange");
    titleImg = engine::kit::Child(root, "AnchorBottom/SideStoryPage/TitleImg");
    leaf = engine::kit::Child(root, "AnchorBottom/SideStoryPage/leaf");
    figures = engine::kit::Child(root, "AnchorCenter/Sprite");
    leftFigure = engine::kit::Child(root, "AnchorCenter/Sprite/left");
    rightFigure = engine::kit::Child(root, "AnchorCenter/Sprite/right");
    readyToBattle = engine::kit::Child(root, "AnchorCenter/ReadyToBattle");
    buySearchCountPopUp = engine::kit::Child(root, "AnchorCenter/BuySearchCountPopUp");
    engine::kit::BindButtonClick(storyButton, this, &SideStorySceneManager::ClickStory);
    engine::kit::BindButtonClick(exchangeButton, this, &SideStorySceneManager::ClickExchange);
    readyToBattleCtr = engine::kit::EnsureWidget<ReadyToBattleCtr>(readyToBattle, "");
    // The panel is parked far to the side here; BattleReadyOpen moves it back to the origin.
    if (readyToBattle)
        readyToBattle->transform()->SetLocalPosition(kReadyParked);
    SceneManager* scene = SceneManager::Ins();
    BackOn(kBackMain, &SideStorySceneManager::GoToMainScene);
    if (scene && exchangeIcon) {
        // The sprite is named by the item id in decimal. The scale comes last, on top of the size
        // that MakePixelPerfect gives the icon.
        scene->LoadSpriteItem(std::to_string(ExchangeCurrency()), exchangeIcon);
        exchangeIcon->MakePixelPerfect();
        exchangeIcon->transform()->SetLocalScale({kCurrencyIconScale, kCurrencyIconScale, 0});
    }
    ExchangeItemCountUpdate();
    if (scene)
        scene->CompleteToLoadScene();
    const std::vector<r_event> stories = world::GetSideStoryList();
    // Only the first story on the list is used; with an empty list sideStory stays unset and
    // ClickStory logs a warning.
    if (!stories.empty())
        sideStory = stories.front();
    // Back from a side-story battle: straight past the title page to the episodes.
    const MissionDataManager* missions = MissionDataManager::Ins();
    if (missions && missions->LastPlayedMainStoryAreaInfo) {
        StateSideStoryMain(false);
        if (sideStory && sideStoryCtr)
            sideStoryCtr->init(*sideStory);
    }
    // SetupFigures has to come first: it makes sure each figure has its animation component and
    // sets it transparent, and PlayTitleAnimation looks that component up to fade it in.
    SetupFigures();
    PlayTitleAnimation();
    isStarted = true;
}

// The first row of the category decides; a later row with another cost_type is not looked at.
int SideStorySceneManager::ExchangeCurrency() {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return 0;
    for (const r_exchange_reset& row : holder->data_r_exchange_reset_list) {
        if (row.category == kExchangeCategory)
            return row.cost_type;
    }
    return 0;
}

// The label does not follow the inventory by itself, so this has to be called again after the
// currency changes. Without an inventory it shows zero.
void SideStorySceneManager::ExchangeItemCountUpdate() {
    const InvenDataManager* inventory = InvenDataManager::Ins();
    const int owned = inventory ? inventory->inventroyItemCount(ExchangeCurrency()) : 0;
    if (exchangeLabel)
        exchangeLabel->SetText(engine::FormatNumber(owned, "N0"));
}

void SideStorySceneManager::ClickStory(GameObject* clicked) {
    EffectManager::Click(clicked);
    StateSideStoryMain(false);
    if (sideStory && sideStoryCtr)
        sideStoryCtr->init(*sideStory);
    else
        engine::Debug::LogWarning("SideStorySceneManager: no side story on offer");
}

void SideStorySceneManager::ClickExchange(GameObject* clicked) {
    EffectManager::Click(clicked);
    if (sideStoryExchangeCtr)
        sideStoryExchangeCtr->init(true);
}

void SideStorySceneManager::SetupFigures() {
    const LoadAssetManager* assets = LoadAssetManager::Ins();
    for (auto [slot, figure] : {std::pair{leftFigure, kLeftFigure}, std::pair{rightFigure, kRightFigure}}) {
        engine::SkeletonAnimation* anim = engine::kit::EnsureWidget<engine::SkeletonAnimation>(slot, "");
        SkeletonDataAssetPtr data = assets ? assets->Unit_Sd_Full(figure) : nullptr;
        if (!anim)
            continue;
        if (data) {
            // Scale and mix time are set before the asset is applied to the animation; 0.1 is the
            // crossfade between animations in seconds.
            data->scale = 1.0f;
            data->defaultMix = 0.1f;
            ApplySkeletonDataAsset(anim, data);
            anim->SetAnimation(0, "Idle", true);
            // The second track is layered over the looping idle only when the skeleton has that
            // animation.
            if (anim->FindAnimation("Idle_Idle"))
                anim->SetAnimation(1, "Idle_Idle", true);
        }
        // Alpha zero hides the figure until the title animation fades it in.
        engine::Color c = anim->color();
        c.a = 0;
        anim->SetColor(c);
    }
}

// The figures fade in from 0.3 to 0.7 seconds. The title starts at 0.3 as well and takes 0.25 +
// 0.1 + 2 × 0.1 = 0.55 seconds, going from 0 to 1.2, to 1.0, to 1.1 and back to 1.0, so it rests
// at 0.85. The leaf appears when the title starts to grow; without a title image it stays hidden.
void SideStorySceneManager::PlayTitleAnimation() {
    Show(leaf, false);
    for (GameObject* slot : {leftFigure, rightFigure}) {
        if (auto* anim = slot ? slot->GetComponent<engine::SkeletonAnimation>() : nullptr)
            engine::DOColor(anim, engine::Color::white, 0.4f)->SetDelay(0.3f);
    }
    if (!titleImg)
        return;
    engine::Transform* t = titleImg->transform();
    t->SetLocalScale({0, 0, 0});
    auto grow = engine::DOScale(t, 1.2f, 0.25f);
    grow->SetEase(engine::Ease::OutQuad);
    auto settle = engine::DOScale(t, 1.0f, 0.1f);
    settle->SetEase(engine::Ease::InOutQuad);
    auto pulse = engine::DOScale(t, 1.1f, 0.1f);
    // Two yoyo loops are one trip out and one back, which ends the pulse at the scale it began
    // with.
    pulse->SetEase(engine::Ease::InOutQuad).SetLoops(2, engine::LoopType::Yoyo);
    // The callback runs after the delay, when the leaf may be gone, so it holds a Ref instead of
    // the raw pointer.
    engine::Ref<GameObject> leafRef(leaf);
    engine::SequencePtr seq = engine::Tweens::NewSequence();
    seq->Append(grow).Append(settle).Append(pulse);
    seq->SetDelay(0.3f);
    seq->OnStart([leafRef] { Show(leafRef.get(), true); });
    // Ties the sequence to the title image, so it ends with that object instead of scaling a
    // destroyed transform.
    seq->SetLink(titleImg);
}

void SideStorySceneManager::StateSideStoryMain(bool show) {
    for (GameObject* go : {exchangeButton, storyButton, figures, titleImg})
        Show(go, show);
}

// Moves the panel and also shows it, because it may be parked from the setup or hidden by
// BattleReadyClose, which leaves its position alone.
void SideStorySceneManager::BattleReadyOpen(const r_area& area) {
    selectedArea = area;
    BackOn(kBackReady, &SideStorySceneManager::BattleReadyClose);
    if (readyToBattle) {
        ReadyToBattleCtr::Open(readyToBattle, area);
        readyToBattle->transform()->SetLocalPosition({0, 0, 0});
        Show(readyToBattle, true);
    }
}

void SideStorySceneManager::BattleReadyClose(GameObject* /*clicked*/) {
    BackOff(kBackReady);
    Show(readyToBattle, false);
}

// Areas that are not search areas, or have no search record, go straight on. Otherwise a count of
// 3 starts the battle, a count of 0 with reset_count 2 offers a purchase, and 0 with 0 shows the
// message.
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
                if (!popup)
                    popup = buySearchCountPopUp->AddComponent<BuySearchCountPopCtr>();
                // Confirming only buys entries; the battle is not started from here, so the player
                // has to press start again.
                popup->InitPopUp(engine::kit::WhileAlive(
                    this, [](SideStorySceneManager* me) { me->BuySearchCount(nullptr); }));
            }
            return;
        case world::SearchGate::Go:
            break;
    }
    // The coroutine takes area and deck by value, since the references given here may not last
    // until it finishes.
    StartCoroutine(world::StartStoryBattle(this, area, deck, readyToBattle));
}

// Both balances count together: lon 30 and cash_lon 20 make 50. Exactly the price is enough, and
// missing user data counts as 0. Nothing is deducted here.
void SideStorySceneManager::BuySearchCount(GameObject* /*clicked*/) {
    if (!selectedArea)
        return;
    const UserDataManager* user = UserDataManager::Ins();
    const int gems = user && user->userData ? user->userData->lon + user->userData->cash_lon : 0;
    if (gems < BuySearchCountPopCtr::kPrice) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->Move_Go_Shop_Qustion(1);
        return;
    }
    StartCoroutine(CoBuySearchCount(selectedArea->area_id));
}

engine::Routine SideStorySceneManager::CoBuySearchCount(int areaId) {
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!missions)
        co_return;
    // The purchase runs on the data manager instead of this controller, and its callback touches
    // the ready panel only while the controller is alive.
    engine::Coroutine buy = missions->StartCoroutine(missions->CoBuySearchModeCount(
        areaId, engine::kit::WhileAlive(this, [areaId](SideStorySceneManager* me) {
            world::ShowSearchEntries(me->readyToBattle, areaId);
        })));
    // Without this wait the indicator would be taken down as soon as the request had started.
    co_await buy;
    // Whatever the answer, the wait indicator does not outlive the purchase.
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(false, false);
}

// Without a scene manager it returns before BackOff, so the back binding stays in place for
// another try.
void SideStorySceneManager::GoToMainScene(GameObject* /*clicked*/) {
    SceneManager* scene = SceneManager::Ins();
    if (!scene)
        return;
    BackOff(kBackMain);
    scene->LoadScene(SceneManager::S_MAIN_SCENE);
}
