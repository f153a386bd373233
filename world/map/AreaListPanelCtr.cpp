/*
 * Builds the list of a station's areas and turns a tap on a row into a request for battle.
 * UpdateAreaListPanel throws away the old rows, picks the station's areas in the current story
 * mode, and creates one row per area, handing it the matching progress record if there is one. The
 * row draws itself from that pair and takes clicks only when the record exists. Taps, the ready
 * area and the tutorial all end in the row's click handler, which checks the capsules and posts
 * READY_TO_BATTLE on the event bus.
 */
#include "world/map/AreaListPanelCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/DungeonLists.h"
#include "battle/presentation/EffectManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "world/map/AreaRewardInfoPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/SetEquipStrip.h"
#include "world/map/StationPanelCtr.h"
#include "world/map/WorldMapRules.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

// ---- one row ----

void AreaListItemCtr::BindParts() {
    GameObject* go = gameObject();
    nameLabel = Widget<UILabel>(go, "AreaName");
    costLabel = Widget<UILabel>(go, "FoodInfo/Label");
    seal = Widget<UISprite>(go, "Seal");
    rewardButton = Child(go, "RewardButton");
    clearMark = Child(go, "Clear/ClearMark");
    newMark = Child(go, "Clear/NewIcon");
    // Emptied first, so binding again does not collect the same stars twice.
    stars.clear();
    if (GameObject* starRoot = Child(go, "Clear/Star")) {
        for (engine::Transform* t : *starRoot->transform()) {
            if (UISprite* s = t->gameObject()->GetComponent<UISprite>())
                stars.push_back(s);
        }
    }
    contentNotice = Child(go, "ContentsOpen");
    contentNoticeLabel = Widget<UILabel>(go, "ContentsOpen/Label");
    firstReward = Child(go, "FirstReward");
    firstRewardIcon = Widget<UISprite>(go, "FirstReward/Icon");
    firstRewardLabel = Widget<UILabel>(go, "FirstReward/Txt");
    bossMark = Child(go, "BossSpr");
    // The row's reward button opens what the area can give.
    if (rewardButton) {
        engine::kit::BindClick(rewardButton, this, [](AreaListItemCtr* me) {
            // The scene and the area are looked up at the time of the click, because the button is
            // bound before InitItem has stored an area.
            MainStorySceneManager* scene = MainStorySceneManager::Ins();
            if (scene && scene->areaRewardInfoPanel && me->area)
                scene->areaRewardInfoPanel->Init(*me->area);
        });
    }
    // InitItem only switches stars on, so the unlit look has to be set here.
    for (UISprite* star : stars)
        star->SetSpriteName(starOffSprite);
    Show(contentNotice, false);
}

void AreaListItemCtr::ShowFirstReward() {
    if (firstRewardIcon)
        firstRewardIcon->SetSpriteName(std::to_string(area->clear_reward_type));
    if (firstRewardLabel)
        firstRewardLabel->SetText("x" + std::to_string(area->clear_reward_count) +
                                  TextTranslator::GetText("USE_GET"));
}

// Draws the row from the area's master data and the player's progress record. A missing record
// means the area is not open: the row then gets no click handler, its seal is left as it is, and
// the first reward is still shown.
void AreaListItemCtr::InitItem(const r_area& shown, const std::optional<p_area>& row) {
    Parts();
    area = shown;
    progress = row;
    if (nameLabel)
        nameLabel->SetText(shown.area_name);
    if (costLabel)
        costLabel->SetText(std::to_string(shown.need_capsule));
    ShowFirstReward();
    Show(bossMark, shown.is_boss > 0);
    if (row) {
        if (seal)
            seal->SetAlpha(0);
        engine::kit::BindClick(gameObject(), this, &AreaListItemCtr::ClickAreaSelelctButton);
        // If this is the area marked as ready, the row acts as if tapped while it is being built.
        // The null argument keeps that silent.
        if (const r_area* ready = world::ReadyArea(); ready && ready->area_id == shown.area_id)
            ClickAreaSelelctButton(nullptr);
        // A non-zero mission1 counts as cleared; the clear mark is the opposite of the "new" mark
        // and the first reward.
        const bool cleared = row->mission1 != 0;
        Show(firstReward, !cleared);
        Show(clearMark, cleared);
        Show(newMark, !cleared);
        const int lit = world::EarnedStars(*row);
        for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
            // Lights the stars from the left: with 2 earned, indices 0 and 1 change and index 2
            // keeps the unlit sprite.
            if (i < lit)
                stars[i]->SetSpriteName(starOnSprite);
        }
    } else {
        Show(clearMark, false);
        Show(firstReward, true);
        Show(newMark, false);
    }
    Show(contentNotice, false);
    // Rows of the other story modes end here, with the content notice hidden.
    if (shown.area_type != r_area::AreaType::STORY_NORMAL)
        return;
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    for (const r_content_open& content : holder->refContentOpen) {
        // Looks for the first content that this area opens and that is still closed. The break
        // below means one notice at most, even if several contents depend on the area.
        if (content.area_id != shown.area_id || Common::CheckContentOpen(content))
            continue;
        std::string text = TextTranslator::GetText("OPENWHENCLEAR_VALUE");
        const std::string name = Common::GetContentOpenNameFromFieldName(content);
        // 7 is the length of "#value1". A text without that marker is shown unchanged.
        if (size_t at = text.find("#value1"); at != std::string::npos)
            text.replace(at, 7, name);
        if (contentNoticeLabel)
            contentNoticeLabel->SetText(text);
        Show(contentNotice, true);
        break;
    }
}

// Asks for the ready-to-battle screen. A null argument means that code, not a finger, made the
// call, so no sound is played, but the capsule check applies all the same.
void AreaListItemCtr::ClickAreaSelelctButton(GameObject* clicked) {
    if (!area)
        return;
    if (clicked)
        SoundManager::PlayEffect(922001);
    const UserDataManager* user = UserDataManager::Ins();
    // Missing user data counts as 0 capsules, so any area with a cost above 0 is refused. Having
    // exactly the needed amount is enough.
    const int capsules = user && user->userData ? user->userData->power_capsule : 0;
    if (capsules < area->need_capsule) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POWERCAPSULE_LAKE"));
        return;
    }
    // Nothing is deducted here; the capsules are only compared, and the listener receives a copy
    // of the area.
    if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
        bus->PostNotification(MainStoryEventType::READY_TO_BATTLE, this, {*area});
}

// ---- the panel ----

void AreaListPanelCtr::Awake() {
    GameObject* go = gameObject();
    scrollView = Widget<engine::UIScrollView>(go, "AreaList/ScrollView");
    grid = Widget<engine::UIGrid>(go, "AreaList/ScrollView/Grid");
    // Each reposition of the grid also puts the scroll view back to its start.
    if (grid)
        grid->onReposition = engine::kit::WhileAlive(this, [](AreaListPanelCtr* me) {
            if (me->scrollView)
                me->scrollView->ResetPosition();
        });
    banner = Widget<UISprite>(go, "AreaList/TopBanner/Banner");
    titleLabel = Widget<UILabel>(go, "AreaList/TopBanner/Banner/Title/Txt");
    setPopup = Child(go, "PF_DungeonSetPopup");
    if (setPopup) {
        setPopupCtr = setPopup->GetComponent<PF_DungeonSetPopup_Ctr>();
        if (!setPopupCtr)
            setPopupCtr = setPopup->AddComponent<PF_DungeonSetPopup_Ctr>();
    }
    setEquipInfo = Child(go, "AreaList/TopBanner/Banner/SetEquipInfo");
    setIconGrid = Widget<engine::UIGrid>(setEquipInfo, "SetOptionGrid");
    // The icon objects are named from 1 while the array counts from 0: setIcons[0] is
    // "SetOptionGrid/1" and setIcons[7] is "SetOptionGrid/8".
    for (int i = 0; i < 8; ++i) {
        setIcons[i] = Child(setEquipInfo, "SetOptionGrid/" + std::to_string(i + 1));
        if (setIcons[i])
            engine::kit::BindClick(setIcons[i], this, &AreaListPanelCtr::OnClickSetIcon);
    }
    if (MainStoryEventManager* bus = MainStoryEventManager::Ins()) {
        auto listen = [](MainStoryEventType, engine::Component*, const MainStoryEventManager::Args&) {};
        bus->AddListener(MainStoryEventType::AREA_STAR_REWARD_INFO_PANEL, listen);
        bus->AddListener(MainStoryEventType::AREA_REWARD_INFO_PANEL, listen);
    }
}

void AreaListPanelCtr::OnClickSetIcon(GameObject* icon) {
    EffectManager::Click(icon);
    if (setPopupCtr)
        setPopupCtr->OnPopup();
}

void AreaListPanelCtr::ShowSetEquipInfo() {
    world::ShowStationSetEquip(station, setEquipInfo, setPopupCtr, setIcons, setIconGrid);
}

// Rebuilds the whole panel for a station. It can be called again at any time after Awake, because
// rows, tween and area lists of the previous call are dropped first.
void AreaListPanelCtr::UpdateAreaListPanel(const r_station& shown, const std::vector<p_area>& progress) {
    if (grid) {
        for (engine::Transform* child : engine::ChildList(grid->transform()->children()))
            engine::Destroy(child->gameObject());
    }
    // These pointers belong to the rows just destroyed, so they must go before anything walks the
    // list.
    items.clear();
    // A slide still running would move the grid together with the new one.
    if (slideTween)
        slideTween->Kill();
    if (grid) {
        // The grid starts 1500 units to the right and slides to its place in a quarter of a
        // second.
        grid->transform()->SetLocalPosition({1500, 0, 0});
        slideTween = engine::DOLocalMove(grid->transform(), engine::Vector3{0, 0, 0}, 0.25f);
        slideTween->SetEase(engine::Ease::Linear);
    }
    station = shown;
    // Holds the station's areas of all modes; the mode filter is applied further down, to a
    // separate list.
    allStationAreas.clear();
    const InitGameManager* holder = InitGameManager::Ins();
    if (holder) {
        for (const r_area& a : holder->data_r_area_list) {
            if (a.station_id == shown.station_id)
                allStationAreas.push_back(a);
        }
    }
    ShowSetEquipInfo();
    // Normal mode is the fallback when the scene or its station panel does not exist.
    r_area::AreaType mode = r_area::AreaType::STORY_NORMAL;
    if (MainStorySceneManager* scene = MainStorySceneManager::Ins(); scene && scene->stationPanelCtr)
        mode = scene->stationPanelCtr->GetDifficult();
    std::vector<r_area> listed;
    for (const r_area& a : allStationAreas) {
        if (a.area_type == mode)
            listed.push_back(a);
    }
    // Row order follows the area id, and the tutorial's indices count in this order.
    std::stable_sort(listed.begin(), listed.end(),
                     [](const r_area& a, const r_area& b) { return a.area_id < b.area_id; });
    // The first listed area decides the picture. Picture 621028 stands in when no area is listed
    // or that area's image_id is 0.
    const int bannerId = listed.empty() || listed.front().image_id == 0 ? 621028 : listed.front().image_id;
    SceneManager* scene = SceneManager::Ins();
    if (banner && scene)
        scene->LoadNormalSprBundle(SceneManager::SprBundleKind::BANNER, bannerId, banner, true);
    // A banner 720 wide is drawn at double size. The set info lies inside the banner and would
    // grow with it, so it is halved: 2 x 0.5 gives 1, and its x of 195 comes out at 390, as in the
    // other branch.
    if (banner && banner->width() == 720) {
        banner->transform()->SetLocalScale({2, 2, 2});
        if (setEquipInfo) {
            setEquipInfo->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
            setEquipInfo->transform()->SetLocalPosition({195, -45, 0});
        }
    } else if (setEquipInfo) {
        setEquipInfo->transform()->SetLocalScale({1, 1, 1});
        setEquipInfo->transform()->SetLocalPosition({390, -70, 0});
    }
    if (titleLabel)
        titleLabel->SetText(TextTranslator::GetText(shown.station_name_tk));
    areaProgress = progress;
    PrefabManager* prefabs = PrefabManager::Ins();
    for (const r_area& a : listed) {
        // Stays empty when the player has no record for the area, which InitItem takes as not
        // open.
        std::optional<p_area> row;
        for (const p_area& p : areaProgress) {
            if (p.area_id == a.area_id) {
                row = p;
                break;
            }
        }
        if (!prefabs || !prefabs->PF_AreaListItem || !grid)
            continue;
        GameObject* item =
            engine::Instantiate(*prefabs->PF_AreaListItem, grid->transform(), engine::Vector3{0, 0, 0});
        if (!item)
            continue;
        item->SetName(std::to_string(a.area_id));
        AreaListItemCtr* ctr = item->AddComponent<AreaListItemCtr>();
        ctr->InitItem(a, row);
        items.push_back(ctr);
    }
    if (scrollView)
        scrollView->ResetPosition();
    if (grid)
        grid->Reposition();
    StartCoroutine(EntranceRoutine());
}

engine::Routine AreaListPanelCtr::EntranceRoutine() {
    // The yield puts the entrance effect off until the routine is resumed, so it does not run in
    // the middle of the rebuild.
    co_yield nullptr;
    if (EffectManager* effects = EffectManager::Ins(); effects && grid)
        effects->GridItemEffect(grid);
}

// Opens the battle screen for an area by id, through the row's own click handler. An id that is
// not in the current list does nothing.
void AreaListPanelCtr::ReadyToBattleOpen(int area_id) {
    for (AreaListItemCtr* item : items) {
        if (item->CompareAreaId(area_id)) {
            item->ClickAreaSelelctButton(nullptr);
            return;
        }
    }
}

// The index counts created rows from 0; an index outside the list gives null.
engine::Transform* AreaListPanelCtr::GetTutorialAreaListItemTrn(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size()))
        return nullptr;
    return items[index]->transform();
}

void AreaListPanelCtr::ReadyToBattleOpenTutorial(int index) {
    if (index >= 0 && index < static_cast<int>(items.size()))
        items[index]->ClickAreaSelelctButton(nullptr);
}
