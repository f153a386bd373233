/*
 * Fills the episode cells, the area list and its rows, and decides what a click on them does. A
 * search episode opens the ready screen for its first area at once, while a story episode calls
 * back to its owner, and an area picked in the list opens the ready screen in turn. The player's
 * area rows are the key throughout: an episode or area without one ignores clicks. Since init may
 * run many times on the same object, it overwrites what the previous content left behind and hides
 * the object when there is nothing to show.
 */
#include "world/story/SideStoryEpisodeWidgets.h"
#include "boot/Common.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/prep/DungeonLists.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SetEquipStrip.h"
#include "world/story/SideStorySceneManager.h"
#include "world/story/StoryReplayRules.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

constexpr int kClickSound = 922001;
// The reward icon of a search episode: the card picture of its third reward.
constexpr int kCardKind = 61;
constexpr const char* kCardAtlas = "Card_F";

const std::vector<p_area>& Progress() {
    // Static because the function returns a reference: a local list would be gone by the time the
    // caller reads it.
    static const std::vector<p_area> none;
    MissionDataManager* missions = MissionDataManager::Ins();
    return missions ? missions->GetPlayerAreaInfo_List() : none;
}

void OpenReady(const r_area& area) {
    if (SideStorySceneManager* scene = SideStorySceneManager::Ins())
        scene->BattleReadyOpen(area);
}

}  // namespace

// ---- the episode cell ----

void EpisodeCtr::BindParts() {
    GameObject* go = gameObject();
    sprite = go->GetComponent<UISprite>();
    nameTxt = Widget<UILabel>(go, "NameTxt");
    lock = Child(go, "Lock");
    lockTxt = Widget<UILabel>(go, "Lock/Txt");
    search = Child(go, "Search");
    rewardIcon = Widget<UISprite>(go, "Search/Reward/Icon");
    joinCount = Widget<UILabel>(go, "Search/JoinCount/Label");
    engine::kit::BindClick(go, this, &EpisodeCtr::Click_Episode);
}

void EpisodeCtr::init(OpenCallback open, const std::optional<r_station>& shown,
                      std::vector<r_area> stationAreas, const std::optional<r_area>& required) {
    Parts();
    station = shown;
    callback = std::move(open);
    // The first area stands for the whole episode: its type, reward, join count and progress row
    // are the ones used. Areas 303, 301 and 302 must therefore make 301 the front, whatever order
    // they arrive in.
    std::stable_sort(stationAreas.begin(), stationAreas.end(),
                     [](const r_area& a, const r_area& b) { return a.area_id < b.area_id; });
    areas = std::move(stationAreas);
    // Forgets the record of the station shown before; it is filled again only for a search episode
    // that has one.
    searchMode.reset();
    // Cells left over on a tab arrive without a station. The check for empty areas also makes the
    // front() below valid.
    if (!station || areas.empty()) {
        Show(gameObject(), false);
        return;
    }
    const r_area& first = areas.front();
    if (nameTxt)
        nameTxt->SetText(station->station_name);

    // Only a cell with a required area can be locked. Its text names that area, and the rule then
    // decides from the player's rows whether the lock is seen.
    if (required) {
        if (lockTxt)
            lockTxt->SetText(Common::ReplaceFirst(TextTranslator::GetText("AREA_OPEN_CONDITION"), "#value",
                                                  required->area_name));
        Show(lock, world::SideStoryEpisodeLocked({*station, areas, required}, Progress()));
    } else {
        Show(lock, false);
    }

    if (first.area_type == r_area::AreaType::SEARCH) {
        // A player without a record for this area sees 3 joins; a record with count 1 shows 1.
        int joins = kSearchJoinsWithoutRecord;
        if (const UserDataManager* user = UserDataManager::Ins()) {
            if (auto it = user->p_search_mode_list.find(first.area_id);
                it != user->p_search_mode_list.end()) {
                searchMode = it->second;
                joins = it->second.count;
            }
        }
        if (joinCount)
            joinCount->SetText(Common::ReplaceFirst(TextTranslator::GetText("EVENT_SEARCH_JOIN_ABLE"),
                                                    "#value", std::to_string(joins)));
        if (SceneManager* scene = SceneManager::Ins(); scene && rewardIcon)
            scene->LoadSpriteCard_F(kCardKind, kCardAtlas, std::to_string(first.reward3_id), rewardIcon);
        Show(search, true);
    } else {
        // Both tabs use the same cells, so one that last showed a search episode would otherwise
        // keep its join count and reward on a story episode.
        Show(search, false);
    }
    Show(gameObject(), true);
}

bool EpisodeCtr::Reached() const {
    // The test for empty areas comes first because a hidden cell may hold none, and front() needs
    // at least one.
    return !areas.empty() && world::ProgressOf(areas.front().area_id, Progress()) != nullptr;
}

void EpisodeCtr::Click_Episode(GameObject* /*clicked*/) {
    // An episode the player has not reached stays silent: no sound is played and nothing opens.
    if (!station || !Reached())
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX2(kClickSound);
    const r_area& first = areas.front();
    if (first.area_type != r_area::AreaType::SEARCH) {
        // The areas handed over are the sorted ones, so the receiver gets them by ascending
        // area_id.
        if (callback)
            callback(*station, areas);
    } else {
        OpenReady(first);
    }
}

// ---- one area of the list ----

void SideStoryAreaItemCtr::BindParts() {
    GameObject* go = gameObject();
    areaName = Widget<UILabel>(go, "AreaName");
    foodLabel = Widget<UILabel>(go, "FoodInfo/Label");
    // Emptied so that binding again does not double the stars. Children without a sprite are
    // skipped, and the remaining order matters: init matches the first star to mission1, the
    // second to mission2 and so on.
    stars.clear();
    if (GameObject* starRoot = Child(go, "Clear/Star")) {
        for (engine::Transform* t : *starRoot->transform()) {
            if (UISprite* s = t->gameObject()->GetComponent<UISprite>())
                stars.push_back(s);
        }
    }
    clearMark = Child(go, "Clear/ClearMark");
    newIcon = Child(go, "Clear/NewIcon");
    seal = Child(go, "Seal");
    engine::kit::BindClick(go, this, &SideStoryAreaItemCtr::Click_Area);
}

void SideStoryAreaItemCtr::init(const std::optional<r_area>& shown) {
    Parts();
    area = shown;
    // Click_Area reads progress as permission to open, so a row left from the area shown before
    // would let a sealed one be entered.
    progress.reset();
    if (!area) {
        Show(gameObject(), false);
        return;
    }
    if (areaName)
        areaName->SetText(area->area_name);
    if (foodLabel)
        foodLabel->SetText(std::to_string(area->need_capsule));
    // The row is copied, so the item does not depend on the player's list staying in place after
    // this call.
    if (const p_area* row = world::ProgressOf(area->area_id, Progress()))
        progress = *row;
    if (progress) {
        // All three marks go off first, because the cell may still carry those of another area;
        // then exactly one of the new icon and the clear mark comes on.
        for (GameObject* go : {newIcon, clearMark, seal})
            Show(go, false);
        // mission1 alone decides between the two: 0 shows the new icon, 1 or more the clear mark.
        Show(progress->mission1 < 1 ? newIcon : clearMark, true);
        const std::array<int, 3> earned{progress->mission1, progress->mission2, progress->mission3};
        // Missions of 1, 0 and 1 give on, off, on. The loop stops at the shorter of the two lists,
        // so a layout with two stars shows the first two missions.
        for (size_t k = 0; k < stars.size() && k < earned.size(); ++k)
            stars[k]->SetSpriteName(earned[k] >= 1 ? kStarOn : kStarOff);
    } else {
        Show(seal, true);
        Show(clearMark, false);
        Show(newIcon, false);
        // Turned off explicitly, as a reused cell may still show stars earned in another area.
        for (UISprite* star : stars)
            star->SetSpriteName(kStarOff);
    }
    Show(gameObject(), true);
}

void SideStoryAreaItemCtr::Click_Area(GameObject* /*clicked*/) {
    // Without a progress row the area is sealed, so the click gives neither effect nor ready
    // screen.
    if (!area || !progress)
        return;
    EffectManager::Click(gameObject());
    OpenReady(*area);
}

// ---- the area list ----

void SideStoryAreaListCtr::BindParts() {
    GameObject* go = gameObject();
    scrollView = Widget<engine::UIScrollView>(go, "ScrollView");
    grid = Widget<engine::UIGrid>(go, "ScrollView/Grid");
    banner = Widget<UISprite>(go, "TopBanner/Banner");
    title = Widget<UILabel>(go, "TopBanner/Banner/Title/Txt");
    if (GameObject* popup = Child(go, "PF_DungeonSetPopup")) {
        setPopup = popup->GetComponent<PF_DungeonSetPopup_Ctr>();
        if (!setPopup)
            setPopup = popup->AddComponent<PF_DungeonSetPopup_Ctr>();
    }
    setEquipInfo = Child(go, "TopBanner/Banner/SetEquipInfo");
    setOptionGrid = Widget<engine::UIGrid>(setEquipInfo, "SetOptionGrid");
    for (int i = 0; i < kSetIcons; ++i) {
        // The layout numbers its icons from 1: setIcons[0] is the child named 1 and setIcons[7]
        // the one named 8.
        setIcons[static_cast<size_t>(i)] = Child(setEquipInfo, "SetOptionGrid/" + std::to_string(i + 1));
        engine::kit::BindClick(setIcons[static_cast<size_t>(i)], this,
                               &SideStoryAreaListCtr::Click_SetEquipIcon);
    }
}

void SideStoryAreaListCtr::init(const std::optional<r_station>& shown, std::vector<r_area> stationAreas) {
    Parts();
    station = shown;
    // Rows are listed in the order given here; the list does no sorting of its own.
    areas = std::move(stationAreas);
    // Leaves before BackOn, so an empty list adds no back entry.
    if (!station || areas.empty()) {
        Show(gameObject(), false);
        return;
    }
    if (SceneManager* scene = SceneManager::Ins(); scene && banner)
        scene->LoadNormalSprBundle(SceneManager::SprBundleKind::BANNER, areas.front().image_id, banner, true);
    if (grid) {
        engine::Transform* table = grid->transform();
        // Child 0 is both the first row and the pattern for further ones. With 3 children and 5
        // areas, rows 0 to 2 are reused and rows 3 and 4 are cloned; a grid without children has
        // no pattern, so its rows are skipped.
        GameObject* cellTemplate = engine::kit::ChildAt(table->gameObject(), 0);
        for (size_t i = 0; i < areas.size(); ++i) {
            const int index = static_cast<int>(i);
            GameObject* cell = index < table->childCount()
                                   ? table->GetChild(index)->gameObject()
                                   : (cellTemplate ? engine::Instantiate(cellTemplate, table) : nullptr);
            if (!cell)
                continue;
            cell->transform()->SetParent(table, false);
            cell->transform()->SetLocalScale({1, 1, 1});
            auto* item = cell->GetComponent<SideStoryAreaItemCtr>();
            if (!item)
                item = cell->AddComponent<SideStoryAreaItemCtr>();
            item->init(areas[i]);
            lastItem = item;
            // A reused row may have been switched off by an earlier, shorter list.
            cell->SetActive(true);
        }
        // Surplus rows are kept for a later, longer list: with 5 children and 3 areas, rows 3 and
        // 4 go dark.
        for (int i = static_cast<int>(areas.size()); i < table->childCount(); ++i)
            table->GetChild(i)->gameObject()->SetActive(false);
    }
    ShowSetEquipInfo();
    // Laid out only after the rows are filled and the surplus is off, so the grid works on the
    // final set.
    if (grid)
        grid->Reposition();
    if (title)
        title->SetText(station->station_name);
    // The name differs from the page's own, so closing the list removes this entry and leaves that
    // one in place.
    BackOn(kBackName, [](SideStoryAreaListCtr* c, GameObject* g) { c->Close_AreaList(g); });
    Show(gameObject(), true);
    if (EffectManager* effects = EffectManager::Ins(); effects && grid)
        effects->GridItemEffect(grid);
}

void SideStoryAreaListCtr::ShowSetEquipInfo() {
    // Reads station, so init calls it after storing the new one. The popup passed along is the
    // same one that a click on a set icon opens.
    world::ShowStationSetEquip(station, setEquipInfo, setPopup, setIcons, setOptionGrid);
}

void SideStoryAreaListCtr::Click_SetEquipIcon(GameObject* icon) {
    EffectManager::Click(icon);
    if (setPopup)
        setPopup->OnPopup();
}

void SideStoryAreaListCtr::Close_AreaList(GameObject* /*clicked*/) {
    // Only the list goes away; the episode page behind it is not touched or refreshed.
    BackOff(kBackName);
    Show(gameObject(), false);
}
