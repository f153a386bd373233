#include "world/map/StationPanelCtr.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <cmath>

#include "app/assets/LoadAssetManager.h"
#include "app/popup/PopUpManager.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/presentation/EffectManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Layers.h"
#include "engine/media/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIEventListener.h"
#include "units/UnitDataManager.h"
#include "units/widgets/SpineUnitCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MainStoryServices.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StarRewardPanelCtr.h"
#include "world/map/StationCtr.h"
#include "world/map/StationLayoutTable.h"
#include "world/map/WorldEventServices.h"
#include "world/map/WorldMapRules.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using engine::UILabel;
using engine::UISprite;
using engine::Vector3;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

void ShowActive(GameObject* label, bool active) {
    Show(Child(label, "Active"), active);
    Show(Child(label, "nonActive"), !active);
}

template <class T>
const T* FindRow(const std::vector<T>& rows, auto pred) {
    auto it = std::find_if(rows.begin(), rows.end(), pred);
    return it == rows.end() ? nullptr : &*it;
}

}  // namespace

// ---- the reward boxes ----

void StationPanelCtr::StarRewardBox::Set(const r_star_reward* row, const p_star_reward* playerRow,
                                         int collected, std::function<void()> onClick) {
    if (!row)
        return;
    reward = *row;
    player = playerRow ? std::optional<p_star_reward>(*playerRow) : std::nullopt;
    action = onClick ? std::move(onClick) : [] {};
    if (starIcon)
        starIcon->SetSpriteName("story_star");
    if (requireLabel)
        requireLabel->SetText(std::to_string(row->reward_star_count));
    LoadRewardIcon();
    // A row the server marked earned shows as not yet earned while the stars fall short; the shared row
    // keeps the server's state.
    const world::RewardBoxLook look = world::StarRewardBoxLook(playerRow, collected);
    if (box)
        box->SetColor(look.grey ? kGrey : engine::Color::white);
    Show(getMark, look.getMark);
}

void StationPanelCtr::StarRewardBox::LoadRewardIcon() {
    const InitGameManager* holder = InitGameManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    if (!box || !reward || !holder || !scene)
        return;
    const std::string id = std::to_string(reward->reward_id);
    for (world::RewardKind kind :
         world::RewardKindsOf(reward->reward_id, holder->data_r_equip_list, holder->data_r_unit_list,
                              holder->RefMainInventoryItem)) {
        switch (kind) {
            case world::RewardKind::Equip:
                scene->LoadSpriteEquip(id, box);
                box->MakePixelPerfect();
                box->SetDimensions(static_cast<int>(box->width() * 0.3f),
                                   static_cast<int>(box->height() * 0.3f));
                break;
            case world::RewardKind::Unit:
                scene->LoadSpriteCard_S(6, "Card_S", id, box);
                box->SetDimensions(50, 50);
                break;
            case world::RewardKind::Item:
                scene->LoadSpriteItem(id, box);
                box->MakePixelPerfect();
                box->SetDimensions(static_cast<int>(box->width() * 0.3f),
                                   static_cast<int>(box->height() * 0.3f));
                break;
            case world::RewardKind::None:
                break;
        }
    }
}

// ---- creation ----

void StationPanelCtr::Awake() {
    GameObject* go = gameObject();
    bgScrollView = Widget<engine::UIScrollView>(go, "ScrollView");
    mapBackground = Widget<UISprite>(go, "ScrollView/StationBGSprite");
    if (mapBackground) {
        engine::Transform* bg = mapBackground->transform();
        for (int i = 0; i < std::min(8, bg->childCount()); ++i) {
            GameObject* child = bg->GetChild(i)->gameObject();
            StationCtr* marker = child->GetComponent<StationCtr>();
            if (!marker)
                marker = child->AddComponent<StationCtr>();
            marker->StationIDX = i + 1;
            marker->panel = this;
            markers[i + 1] = marker;
        }
    }
    stationInfoRoot = Child(go, "StationInfo/StationInfoRoot");
    starCountLabel = Widget<UILabel>(stationInfoRoot, "CollectStar/StarCountLabel");
    collectedLabel = Widget<UILabel>(stationInfoRoot, "CollectStar/Label");
    starProgressBar = Widget<engine::UIProgressBar>(stationInfoRoot, "CollectStar/ProgressBar");
    for (int i = 0; i < 3; ++i) {
        GameObject* boxObject =
            Child(stationInfoRoot, "CollectStar/ProgressBar/BoxReward" + std::to_string(i + 1));
        StarRewardBox& box = rewardBoxes[i];
        box.box = boxObject ? boxObject->GetComponent<UISprite>() : nullptr;
        box.starIcon = Widget<UISprite>(boxObject, "StarRequire/Icon");
        box.requireLabel = Widget<UILabel>(boxObject, "StarRequire/Label");
        box.getMark = Child(boxObject, "Get");
        if (boxObject)
            engine::kit::BindAddClick(boxObject, this,
                                      [i](StationPanelCtr* me) { me->rewardBoxes[i].Click(); });
    }
    getStarRewardPanel = Child(go, "GetStarRewardPanel");
    if (GameObject* panelObject = Child(go, "StarRewardPanel")) {
        starRewardPanel = panelObject->GetComponent<StarRewardPanelCtr>();
        if (!starRewardPanel)
            starRewardPanel = panelObject->AddComponent<StarRewardPanelCtr>();
    }
    normalLabel = Child(go, "StationInfo/StationInfoRoot/DifficultSelectPanel/LabelNormal");
    hardLabel = Child(go, "StationInfo/StationInfoRoot/DifficultSelectPanel/LabelHard");
    if (GameObject* weather = Child(go, "ScrollView/Weather")) {
        for (engine::Transform* child : *weather->transform()) {
            const std::string& name = child->name();
            const size_t underscore = name.find('_');
            if (underscore == std::string::npos)
                continue;
            weatherByContinent[std::atoi(name.c_str() + underscore + 1)] = child->gameObject();
            child->gameObject()->SetActive(false);
        }
    }
    if (GameObject* notice = Child(go, "StationOpenNoticePanel")) {
        noticePanel = notice->GetComponent<engine::UIPanel>();
        noticeTitle = Widget<UISprite>(notice, "Title/TitleSpr");
        noticeTitleWhite = Widget<UISprite>(notice, "Title/TitleSpr/TitleSpr_w");
        noticeBeam = Child(notice, "Title/beam");
        if (GameObject* bg = Child(notice, "Bg"))
            noticeBg = bg->transform();
        noticeBlackBG = Widget<UISprite>(notice, "BlackBG");
    }
    modeChangeBtn = Child(go, "ModeChange/ModeChangeBtn");
    searchInfo = Child(go, "SearchInfo");
    continentBtn = Child(go, "ModeChange/ContinentBtn");
    BindEventIcon("StationInfo/StationInfoRoot/EventIcon");
    guide = Child(go, "ScrollView/PF_SpineUnit");
    if (starCountLabel)
        starCountLabel->SetText("[f4df34]0[-]/10");
    mode = world::Shown(searchInfo) ? StationPanelMode::SEARCH : StationPanelMode::STORY;
    if (normalLabel)
        engine::kit::BindAddClick(normalLabel, this, &StationPanelCtr::OnClickDifficulty);
    if (hardLabel)
        engine::kit::BindAddClick(hardLabel, this, &StationPanelCtr::OnClickDifficulty);
    if (modeChangeBtn)
        engine::kit::BindAddClick(modeChangeBtn, this, &StationPanelCtr::ModeChange);
    if (continentBtn)
        engine::kit::BindAddClick(continentBtn, this, &StationPanelCtr::OnClickContinentButton);
    if (GameObject* dungeon = Child(go, "ScrollView/StationBGSprite/DungeonStation")) {
        engine::kit::BindClick(dungeon, this, &StationPanelCtr::OnClickDungeonStation);
    }
    FitMapToScreen();
}

void StationPanelCtr::BindEventIcon(const char* path) {
    if (eventIcon)
        Show(eventIcon, false);
    eventIcon = Child(gameObject(), path);
    eventLabel = Widget<UILabel>(eventIcon, "Label");
    eventSprite = Widget<UISprite>(eventIcon, "Icon");
    if (eventIcon)
        engine::UIEventListener::Get(eventIcon)->onClick = [](GameObject*) {
            world::OpenStandingEventsPage();
        };
}

void StationPanelCtr::OnDisable() {
    difficulty = r_area::AreaType::STORY_NORMAL;
    ShowActive(normalLabel, true);
    ShowActive(hardLabel, false);
    if (continent) {
        if (auto it = weatherByContinent.find(continent->continent_id); it != weatherByContinent.end())
            Show(it->second, false);
    }
    Show(getStarRewardPanel, false);
    if (starRewardPanel)
        Show(starRewardPanel->gameObject(), false);
}

void StationPanelCtr::FitMapToScreen() {
    if (!mapBackground)
        return;
    const world::MapFit fit =
        world::FitMapToScreen(engine::Screen::width, engine::Screen::height, mapBackground->height());
    mapScale = fit.mapScale;
    if (fit.scaled) {
        mapBackground->transform()->SetLocalScale({mapScale, mapScale, mapScale});
        mapBackground->SetHeight(mapBackground->height() + fit.heightGrowth);
    }
}

// ---- building the map ----

void StationPanelCtr::InitStationPanelForDifficult(const r_continent& shown,
                                                   const std::vector<p_area>& progress,
                                                   r_area::AreaType mode_, bool nextStationOpen) {
    difficulty = mode_;
    isNextStationOpen = nextStationOpen;
    InitStationPanel(shown, progress);
}

void StationPanelCtr::InitStationPanelForStarReward(const r_continent& shown,
                                                    const std::vector<p_area>& progress,
                                                    r_area::AreaType mode_, bool nextStationOpen) {
    InitStationPanelForDifficult(shown, progress, mode_, nextStationOpen);
    rewardBoxes[0].Click();
}

void StationPanelCtr::InitStationPanelForTutorial(const r_continent& shown,
                                                  const std::vector<p_area>& progress) {
    InitStationPanel(shown, progress);
    if (bgScrollView)
        bgScrollView->ResetPosition();
}

void StationPanelCtr::InitStationPanel(const r_continent& shown, const std::vector<p_area>& progress) {
    if (LoadAssetManager* assets = LoadAssetManager::Ins()) {
        const AssetBundleInfo* entry = assets->FindEntry(59, "MissionSceneBackground");
        atlas = assets->GetUIAtlasFromAssetBundle(entry, std::to_string(shown.continent_id) + "Atlas");
    }
    if (mapBackground) {
        mapBackground->SetAtlas(atlas);
        mapBackground->SetSpriteName(std::to_string(shown.continent_id));
    }
    continent = shown;
    areaProgress = progress;
    if (world::IsSearchContinent(shown.continent_id)) {
        SearchStationSettingInit();
    } else {
        StationSettingInit();
    }
    if (auto it = weatherByContinent.find(shown.continent_id); it != weatherByContinent.end())
        Show(it->second, true);
    const UserDataManager* user = UserDataManager::Ins();
    if (UserDataManager::TUTORIAL_ENABLE && user && user->ContentOpen() &&
        user->ContentOpen()->Flag("explore") == 0)
        Show(Child(modeChangeBtn, "Lock/Notice"), false);
}

std::vector<p_area> StationPanelCtr::ProgressOf(const std::vector<r_area>& areas) const {
    std::vector<p_area> rows;
    for (const p_area& row : areaProgress) {
        if (std::any_of(areas.begin(), areas.end(),
                        [&](const r_area& a) { return a.area_id == row.area_id; }))
            rows.push_back(row);
    }
    return rows;
}

GameObject* StationPanelCtr::MarkerObject(int number) const {
    StationCtr* marker = Marker(number);
    return marker ? marker->gameObject() : nullptr;
}

StationCtr* StationPanelCtr::Marker(int number) const {
    auto it = markers.find(number);
    return it == markers.end() ? nullptr : it->second;
}

Vector3 StationPanelCtr::MarkerPos(int number) const {
    GameObject* marker = MarkerObject(number);
    return marker ? marker->transform()->localPosition() : Vector3{};
}

void StationPanelCtr::PlaceGuide(GameObject* marker, bool withFigure) {
    if (!guide || !marker)
        return;
    if (withFigure) {
        const UnitDataManager* units = UnitDataManager::Ins();
        SpineUnitCtr* figure = guide->GetComponent<SpineUnitCtr>();
        if (units && figure && units->p_Main_Unit) {
            if (const p_unit* main = units->GetUnitData(units->p_Main_Unit->unit1_uid))
                figure->SetSpineUnit(*main, "Default", mapScale * 0.2f, "", false, 1);
        }
    }
    guide->transform()->SetLocalPosition(world::GuideFoot(marker->transform()->localPosition(), mapScale));
}

void StationPanelCtr::StationSettingInit() {
    Show(stationInfoRoot, true);
    Show(searchInfo, false);
    if (!modeAreas.empty() && modeAreas.front().continent_id != continent->continent_id)
        stationNumber = 0;
    const MissionDataManager* missions = MissionDataManager::Ins();
    const std::optional<r_area> lastPlayed = missions ? missions->LastPlayedMainStoryAreaInfo : std::nullopt;
    if (lastPlayed && lastPlayed->continent_id != continent->continent_id &&
        lastPlayed->continent_id % 100 != continent->continent_id % 100)
        return;
    SetStoryMode();
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    ReadContinent(*holder, difficulty);
    const StationLayoutTable& layout = StationLayoutTable::Ins();
    const std::vector<engine::Vector2>* positions = layout.ContinentStationPositions(continent->continent_id);

    // The dungeon station, where the continent has one.
    isDungeonOpen = false;
    dungeonDecidingArea.reset();
    GameObject* dungeon = mapBackground ? Child(mapBackground->gameObject(), "DungeonStation") : nullptr;
    Show(dungeon, false);
    const r_dungeon* dungeonRow = FindRow(holder->data_r_dungeon_list, [&](const r_dungeon& d) {
        return d.continent_id == continent->continent_id;
    });
    if (dungeon && dungeonRow) {
        if (positions && positions->size() > 8)
            dungeon->transform()->SetLocalPosition({(*positions)[8].x, (*positions)[8].y, 0});
        Show(dungeon, true);
        dungeonDecidingArea = world::DungeonUnlockArea(holder->data_r_area_list, continent->continent_id);
        if (dungeonDecidingArea) {
            isDungeonOpen = std::any_of(areaProgress.begin(), areaProgress.end(), [&](const p_area& row) {
                return row.station_id == dungeonDecidingArea->station_id &&
                       row.area_id == dungeonDecidingArea->area_id;
            });
        }
        if (UISprite* sprite = dungeon->GetComponent<UISprite>()) {
            sprite->SetAtlas(atlas);
            sprite->SetSpriteName(std::to_string(dungeonRow->station_id) + (isDungeonOpen ? "" : "_n"));
            sprite->MakePixelPerfect();
            sprite->SetDimensions(static_cast<int>(sprite->width() * 1.33f),
                                  static_cast<int>(sprite->height() * 1.33f));
        }
        if (UILabel* label = Widget<UILabel>(dungeon, "StationNameLabel/Txt")) {
            label->SetColor(isDungeonOpen ? engine::Color::white : kGrey);
            label->SetText(
                TextTranslator::GetText("r_station_station_name_" + std::to_string(dungeonRow->station_id)));
        }
    }

    collectedStars = 0;
    maxStars = 0;
    int firstOpen = -1;
    int firstUnfinished = 0;
    bool firstUnfinishedSet = false;
    bool anyOpen = false;
    for (int i = 0; i < 8 && static_cast<size_t>(i) < stations.size(); ++i) {
        const r_station& station = stations[i];
        GameObject* child = PlaceStationObject(i, positions);
        const std::vector<r_area> stationAreas = AreasOf(station);
        const std::vector<p_area> stationProgress = ProgressOf(stationAreas);
        if (!stationProgress.empty()) {
            anyOpen = true;
            if (!lastPlayed) {
                firstOpen = i;
            } else if (firstOpen == -1 &&
                       std::any_of(stationProgress.begin(), stationProgress.end(),
                                   [&](const p_area& row) { return row.area_id == lastPlayed->area_id; })) {
                firstOpen = i;
            }
        }
        const int number = world::MarkerNumber(station.station_id);
        if (StationCtr* marker = Marker(number)) {
            marker->InitStationCtr(station, stationAreas, stationProgress, atlas, MarkerObject(number + 1));
        }
        if (child)
            engine::kit::BindClick(child, this, &StationPanelCtr::OnClickStation);
        const auto cleared = std::count_if(stationProgress.begin(), stationProgress.end(),
                                           [](const p_area& a) { return a.mission1 == 1; });
        if (!firstUnfinishedSet && static_cast<size_t>(cleared) != stationAreas.size()) {
            firstUnfinished = i;
            firstUnfinishedSet = true;
        }
        collectedStars += world::EarnedStars(stationProgress);
        maxStars += 3 * static_cast<int>(stationAreas.size());
    }
    Show(guide, anyOpen);
    if (isOpeningStation)
        stationNumber = firstOpen + 1;
    if (firstOpen != -1 && !isOpeningStation && (stationNumber == 0 || isNextStationOpen)) {
        GameObject* marker = mapBackground->transform()->GetChild(firstOpen)->gameObject();
        PlaceGuide(marker, true);
        stationNumber = firstOpen + 1;
        StartCoroutine(CenterOnStation(marker));
    }
    RefreshStarRewards();

    // The mode button shows whether the search map is open.
    std::optional<r_area> unlock = world::SearchUnlockArea(holder->data_r_area_list, continent->continent_id);
    if (!unlock)
        unlock = world::HighestNormalArea(holder->data_r_area_list, continent->continent_id, nullptr);
    if (UISprite* button = modeChangeBtn ? modeChangeBtn->GetComponent<UISprite>() : nullptr)
        button->SetColor(unlock && world::AreaCleared(areaProgress, unlock->area_id) ? engine::Color::white
                                                                                     : kGrey);

    const float halfRange =
        mapBackground && bgScrollView && bgScrollView->panel()
            ? (mapScale * mapBackground->width() - bgScrollView->panel()->GetViewSize().x) * 0.5f
            : 0.0f;
    if (!isNextStationOpen || isOpeningStation) {
        if (!isScrollPlaced) {
            const float x =
                positions && static_cast<size_t>(firstUnfinished) < positions->size()
                    ? std::clamp((*positions)[firstUnfinished].x, -std::abs(halfRange), std::abs(halfRange))
                    : 0.0f;
            if (bgScrollView) {
                bgScrollView->ResetPosition();
                bgScrollView->MoveRelative({-x, 0, 0});
            }
            isScrollPlaced = true;
        }
    } else if (missions && missions->endState == 2) {
        isOpeningStation = true;
        StationCtr* last = Marker(firstUnfinished);
        StationCtr* next = Marker(firstUnfinished + 1);
        if (last) {
            last->StartCoroutine(last->NextAreaOpenEffect(
                next, std::abs(halfRange), mapScale,
                engine::kit::WhileAlive(this, [](StationPanelCtr* me) { return me->StationOpenPopup(); }),
                engine::kit::WhileAlive(this, [](StationPanelCtr* me) { me->OnStationOpenEffectEnd(); })));
        }
        isNextStationOpen = false;
        if (MissionDataManager* m = MissionDataManager::Ins())
            m->LastPlayedMainStoryAreaInfo.reset();
    }
}

void StationPanelCtr::ReadContinent(const InitGameManager& holder, std::optional<r_area::AreaType> type) {
    stations.clear();
    modeAreas.clear();
    for (const r_station& s : holder.data_r_station_list) {
        if (s.continent_id == continent->continent_id)
            stations.push_back(s);
    }
    for (const r_area& a : holder.data_r_area_list) {
        if (a.continent_id == continent->continent_id && (!type || a.area_type == *type))
            modeAreas.push_back(a);
    }
}

std::vector<r_area> StationPanelCtr::AreasOf(const r_station& station) const {
    std::vector<r_area> areas;
    for (const r_area& a : modeAreas) {
        if (a.station_id == station.station_id)
            areas.push_back(a);
    }
    return areas;
}

GameObject* StationPanelCtr::PlaceStationObject(int i, const std::vector<engine::Vector2>* positions) const {
    GameObject* child = mapBackground ? engine::kit::ChildAt(mapBackground->gameObject(), i) : nullptr;
    if (child && positions && static_cast<size_t>(i) < positions->size())
        child->transform()->SetLocalPosition({(*positions)[i].x, (*positions)[i].y, 0});
    return child;
}

void StationPanelCtr::SearchStationSettingInit() {
    Show(stationInfoRoot, false);
    Show(searchInfo, true);
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    ReadContinent(*holder, std::nullopt);
    const std::vector<engine::Vector2>* positions =
        StationLayoutTable::Ins().ContinentStationPositions(continent->continent_id);
    if (mapBackground && mapBackground->transform()->childCount() > 0)
        PlaceGuide(mapBackground->transform()->GetChild(0)->gameObject(), true);
    Show(guide, true);
    float nearest = 10000;
    const float guideX = guide ? guide->transform()->localPosition().x : 0.0f;
    for (int i = 0; i < 8 && static_cast<size_t>(i) < stations.size(); ++i) {
        const r_station& station = stations[i];
        GameObject* child = PlaceStationObject(i, positions);
        const std::vector<r_area> stationAreas = AreasOf(station);
        const int number = world::MarkerNumber(station.station_id);
        if (StationCtr* marker = Marker(number))
            marker->InitSearchStationCtr(station, stationAreas, ProgressOf(stationAreas), atlas,
                                         MarkerObject(number + 1));
        if (!child)
            continue;
        engine::kit::BindClick(child, this, &StationPanelCtr::OnClickStation);
        const float distance = std::abs(
            static_cast<float>(static_cast<int>(child->transform()->localPosition().x * mapScale)) - guideX);
        if (distance < nearest) {
            nearest = distance;
            stationNumber = targetStation = number;
        }
    }
    SetSearchMode();
    if (!isScrollPlaced) {
        const MissionDataManager* missions = MissionDataManager::Ins();
        if (missions && missions->LastPlayedMainStoryAreaInfo && mapBackground) {
            const int index = missions->LastPlayedMainStoryAreaInfo->station_id % 10 - 1;
            if (index >= 0 && index < mapBackground->transform()->childCount()) {
                GameObject* marker = mapBackground->transform()->GetChild(index)->gameObject();
                PlaceGuide(marker, false);
                StartCoroutine(CenterOnStation(marker));
                stationNumber = targetStation = index + 1;
            }
        }
        isScrollPlaced = true;
    }
}

void StationPanelCtr::RefreshStarRewards() {
    const InitGameManager* holder = InitGameManager::Ins();
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!holder || !continent)
        return;
    const int mode_ = static_cast<int>(difficulty);
    std::vector<r_star_reward> rewards;
    for (const r_star_reward& r : holder->data_r_star_reward_list) {
        if (r.continent_id == continent->continent_id && r.continent_type == mode_)
            rewards.push_back(r);
    }
    std::stable_sort(rewards.begin(), rewards.end(), [](const r_star_reward& a, const r_star_reward& b) {
        return a.reward_star_count < b.reward_star_count;
    });
    std::vector<p_star_reward> players;
    if (missions) {
        for (const p_star_reward& p : missions->GetPlayerStarRewardList()) {
            if (p.continent_id == continent->continent_id && p.continent_type == mode_)
                players.push_back(p);
        }
    }
    if (rewards.empty())
        return;
    const r_continent shown = *continent;
    const int collected = collectedStars;
    const int total = maxStars;
    for (int i = 0; i < 3 && static_cast<size_t>(i) < rewards.size(); ++i) {
        const p_star_reward* player = FindRow(players, [&](const p_star_reward& p) {
            return p.reward_star_count == rewards[i].reward_star_count;
        });
        if (starRewardPanel)
            starRewardPanel->InitRewardAfter(shown, rewards, players, collected, total);
        rewardBoxes[i].Set(
            &rewards[i], player, collected,
            engine::kit::WhileAlive(this, [shown, rewards, players, collected, total](StationPanelCtr* me) {
                if (me->starRewardPanel)
                    me->starRewardPanel->Init(shown, rewards, players, collected, total);
            }));
    }
    if (starCountLabel)
        starCountLabel->SetText("[-]/" + std::to_string(maxStars));
    if (collectedLabel)
        collectedLabel->SetText(std::to_string(collectedStars));
    const int last = rewards.size() >= 3 ? rewards[2].reward_star_count : rewards.back().reward_star_count;
    starBarValue_ = world::StarProgressBarValue(continent->continent_id, mode_, collectedStars, last);
    if (starProgressBar)
        starProgressBar->SetValue(starBarValue_);
}

void StationPanelCtr::SetSearchMode() {
    if (UILabel* label = Widget<UILabel>(modeChangeBtn, "Label"))
        label->SetText(TextTranslator::GetText("MAIN_BUTTON_STORY"));
    mode = StationPanelMode::SEARCH;
    for (auto& [number, marker] : markers) {
        if (marker->station)
            marker->SetSearchMode();
    }
}

void StationPanelCtr::SetStoryMode() {
    if (UILabel* label = Widget<UILabel>(modeChangeBtn, "Label"))
        label->SetText(TextTranslator::GetText("COMMON_SEARCH_MODE"));
    for (auto& [number, marker] : markers)
        marker->SetStoryMode();
}

void StationPanelCtr::SetSearchCount() {
    for (auto& [number, marker] : markers)
        marker->SetSearchCount();
}

void StationPanelCtr::CheckOrdinaryEvents() {
    if (eventSprite)
        eventSprite->SetSpriteName("86200104");
    world::ShowStandingEvent(world::StandingEvent::MEMORY, eventIcon);
}

// ---- mode and difficulty ----

void StationPanelCtr::ModeChange(GameObject* clicked) {
    if (world::Shown(goAreaListPanel))
        return;
    if (MainStorySceneManager* scene = MainStorySceneManager::Ins(); scene && scene->GetReadyToBattleActive())
        return;
    if (clicked)
        SoundManager::PlayEffect(922001);
    const InitGameManager* holder = InitGameManager::Ins();
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!holder || !continent || !missions)
        return;
    const int shownId = continent->continent_id;
    std::optional<r_continent> target;
    std::vector<p_area> targetProgress;
    PopUpManager* popups = PopUpManager::Instance();
    if (mode == StationPanelMode::SEARCH) {
        BindEventIcon("StationInfo/StationInfoRoot/EventIcon");
        CheckOrdinaryEvents();
        if (const r_continent* story = FindRow(holder->data_r_continent_list, [&](const r_continent& c) {
                return c.continent_id + world::kSearchContinentOffset == shownId;
            }))
            target = *story;
        for (const p_area& row : missions->GetPlayerAreaInfo_List()) {
            if (row.continent_id + world::kSearchContinentOffset == shownId)
                targetProgress.push_back(row);
        }
        difficulty = r_area::AreaType::STORY_NORMAL;
        ShowActive(normalLabel, true);
        ShowActive(hardLabel, false);
        if (UILabel* label = Widget<UILabel>(modeChangeBtn, "Label"))
            label->SetText(TextTranslator::GetText("COMMON_SEARCH_MODE"));
        if (UISprite* sprite = modeChangeBtn ? modeChangeBtn->GetComponent<UISprite>() : nullptr)
            sprite->SetSpriteName("exploring_btn");
        mode = StationPanelMode::STORY;
    } else {
        const r_continent* search = FindRow(holder->data_r_continent_list, [&](const r_continent& c) {
            return c.continent_id == shownId + world::kSearchContinentOffset;
        });
        if (!search) {
            if (popups)
                popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_TO_READY"));
            return;
        }
        BindEventIcon("SearchInfo/SpriteBG/EventIcon");
        CheckOrdinaryEvents();
        const std::optional<r_area> unlock = world::SearchUnlockArea(holder->data_r_area_list, shownId);
        if (!unlock || !world::AreaCleared(areaProgress, unlock->area_id)) {
            SoundManager::PlayEffect(922012);
            if (popups && unlock) {
                SceneManager* scene = SceneManager::Ins();
                popups->displayerPopup_ReadyToTouch(scene ? scene->GetContentsConditionTxt(unlock->area_name)
                                                          : unlock->area_name.str());
            }
            return;
        }
        target = *search;
        for (const p_area& row : missions->GetPlayerAreaInfo_List()) {
            if (row.continent_id == shownId + world::kSearchContinentOffset)
                targetProgress.push_back(row);
        }
        if (UILabel* label = Widget<UILabel>(modeChangeBtn, "Label"))
            label->SetText(TextTranslator::GetText("MAIN_BUTTON_STORY"));
        if (UISprite* sprite = modeChangeBtn ? modeChangeBtn->GetComponent<UISprite>() : nullptr)
            sprite->SetSpriteName("story_btn");
        mode = StationPanelMode::SEARCH;
    }
    if (!target)
        return;
    if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
        bus->PostNotification(MainStoryEventType::MODE_CHANGE, this, {*target, targetProgress});
}

void StationPanelCtr::OnClickDifficulty(GameObject* clicked) {
    EffectManager::Click(clicked);
    r_area::AreaType chosen = difficulty;
    if (clicked == normalLabel && difficulty == r_area::AreaType::STORY_HARD)
        chosen = r_area::AreaType::STORY_NORMAL;
    if (clicked == hardLabel && difficulty == r_area::AreaType::STORY_NORMAL)
        chosen = r_area::AreaType::STORY_HARD;
    if (chosen == difficulty)
        return;
    difficulty = chosen;
    ShowActive(normalLabel, chosen == r_area::AreaType::STORY_NORMAL);
    ShowActive(hardLabel, chosen == r_area::AreaType::STORY_HARD);
    ApplyDifficulty();
}

void StationPanelCtr::ApplyDifficulty() {
    stationNumber = 0;
    if (mode == StationPanelMode::SEARCH)
        return;
    // The first switch after creation is silent.
    if (hasSwitchedDifficulty && gameObject()->activeInHierarchy())
        SoundManager::PlayEffect(922001);
    hasSwitchedDifficulty = true;
    if (!isGuideRaised)
        StationSettingInit();
}

// ---- clicks ----

void StationPanelCtr::OnClickStation(GameObject* clicked) {
    if (isOpeningStation)
        return;
    EffectManager::Click(clicked);
    int number = 1;
    if (mapBackground) {
        for (int i = 0; i < std::min(8, mapBackground->transform()->childCount()); ++i) {
            if (mapBackground->transform()->GetChild(i)->gameObject() == clicked) {
                number = i + 1;
                break;
            }
        }
    }
    StationCtr* marker = Marker(number);
    if (!marker)
        return;
    if (mode == StationPanelMode::STORY && !marker->GetOpened())
        return;
    PlaceGuide(marker->gameObject(), false);
    if (SpineUnitCtr* figure = guide ? guide->GetComponent<SpineUnitCtr>() : nullptr)
        figure->PlayAnimation(0, 1);
    StartCoroutine(CenterOnStation(marker->gameObject()));
    marker->ClickStation(marker->gameObject());
}

void StationPanelCtr::OnClickDungeonStation(GameObject* /*clicked*/) {
    PopUpManager* popups = PopUpManager::Instance();
    if (!popups)
        return;
    if (isDungeonOpen) {
        popups->PopUp_YesORNo(TextTranslator::GetText("MOVE_DUNGEON_TXT"),
                              engine::kit::Handler(this, &StationPanelCtr::GoToDungeonScene), {});
        return;
    }
    if (dungeonDecidingArea) {
        popups->displayerPopup_ReadyToTouch("[8e32ff]" +
                                            TextTranslator::GetText(dungeonDecidingArea->area_name_tk) +
                                            "[222432] " + TextTranslator::GetText("OPENWHENCLEAR"));
    }
}

void StationPanelCtr::GoToDungeonScene() {
    const InitGameManager* holder = InitGameManager::Ins();
    SceneManager* scene = SceneManager::Ins();
    if (!holder || !scene || !continent)
        return;
    const r_dungeon* row = FindRow(holder->data_r_dungeon_list, [&](const r_dungeon& d) {
        return d.continent_id == continent->continent_id;
    });
    if (!row)
        return;
    const int station_id = row->station_id;
    scene->LoadScene(SceneManager::S_REAL_DUNGEON_SCENE, [station_id] {
        if (SceneManager* m = SceneManager::Ins()) {
            m->beforeDungeonScene = "1";
            m->saveDungeonStationId = station_id;
            // The scene lists the dungeons of the station it is told; the kept one is for the way back.
            if (m->hooks.realDungeonStation)
                m->hooks.realDungeonStation(station_id);
        }
    });
}

void StationPanelCtr::OnClickContinentButton(GameObject* /*clicked*/) {
    SoundManager::PlayEffect(922001);
    if (MainStorySceneManager* scene = MainStorySceneManager::Ins())
        scene->OpenContinentPanel(nullptr);
}

// ---- after a star reward ----

void StationPanelCtr::GetStarRewardFinish(const r_star_reward& reward) {
    if (continent)
        StationSettingInit();
    // One reward popup for the panel's life, made under the panel's parent on first use.
    if (!rewardPopup) {
        PrefabManager* prefabs = PrefabManager::Ins();
        engine::Transform* parent = transform()->parent();
        if (prefabs && !prefabs->PF_RewardPopup)
            prefabs->PF_RewardPopup = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"));
        if (prefabs && prefabs->PF_RewardPopup && parent) {
            GameObject* popup = engine::Instantiate(*prefabs->PF_RewardPopup, parent);
            rewardPopup = popup ? popup->GetComponent<RewardPopupCtr>() : nullptr;
        }
    }
    if (RewardPopupCtr* popup = rewardPopup.get())
        popup->InitSingleReward(reward.reward_id, reward.reward_amount, {});
}

void StationPanelCtr::GetStarRewardFinish(const r_unit& unit) {
    if (starRewardPanel) {
        Show(starRewardPanel->gameObject(), false);
        starRewardPanel->BackOff("StarRewardPanelCtr.ClickCloseButton");
    }
    if (continent)
        StationSettingInit();
    MainStorySceneManager* scene = MainStorySceneManager::Ins();
    if (scene && scene->buyComplete_Panel && MainStoryServices::Ins().showUnitJoined)
        MainStoryServices::Ins().showUnitJoined(scene->buyComplete_Panel, unit);
    SoundManager::PlayEffect(922019);
}

// ---- tutorials ----

void StationPanelCtr::SetSpineCharacterDepthUp() {
    GameObject* spine = Child(guide, "Spine");
    if (!spine)
        return;
    // Raised twice, the first saved depth is the one to go back to.
    if (!isGuideRaised) {
        // The guide object's own layer is the one its figure goes back to.
        savedLayer = guide->layer();
        if (auto* renderer = spine->GetComponent<engine::SkeletonAnimation>()) {
            savedSortingOrder = renderer->sortingOrder;
            savedSortingLayer = renderer->sortingLayerName;
        }
    }
    spine->SetLayer(engine::LayerMask::NameToLayer("TOP_GUI"));
    if (auto* renderer = spine->GetComponent<engine::SkeletonAnimation>()) {
        renderer->sortingLayerName = "GUI";
        renderer->sortingOrder = 302;
    }
    isGuideRaised = true;
}

void StationPanelCtr::SetSpineCharacterDepthDown() {
    if (GameObject* spine = Child(guide, "Spine"); spine && isGuideRaised) {
        spine->SetLayer(savedLayer);
        if (auto* renderer = spine->GetComponent<engine::SkeletonAnimation>()) {
            renderer->sortingLayerName = savedSortingLayer;
            renderer->sortingOrder = savedSortingOrder;
        }
    }
    isGuideRaised = false;
}

Vector3 StationPanelCtr::GetTutorialStationPos() const {
    GameObject* marker = MarkerObject(1);
    return marker ? marker->transform()->position() : Vector3{};
}

engine::Transform* StationPanelCtr::GetTutorialStationTrn() const {
    GameObject* marker = MarkerObject(1);
    return marker ? marker->transform() : nullptr;
}

engine::Transform* StationPanelCtr::GetTutorialStationScaleTrn() const {
    return mapBackground ? mapBackground->transform() : nullptr;
}

void StationPanelCtr::AreaOpenTutorial() {
    if (StationCtr* marker = Marker(1))
        marker->ClickStation(nullptr);
}

// ---- routines ----

engine::Routine StationPanelCtr::CenterOnStation(GameObject* marker) {
    if (!bgScrollView || !marker)
        co_return;
    bgScrollView->SetDragAmount(0, 0, false);
    co_yield nullptr;
    bgScrollView->SetDragAmount(0, 0, false);
    const float limit = std::abs(bgScrollView->transform()->localPosition().x);
    const float x = std::clamp(marker->transform()->localPosition().x * mapScale, -limit, limit);
    bgScrollView->transform()->SetLocalPosition({-x, 0, 0});
    if (engine::UIPanel* clip = bgScrollView->panel())
        clip->SetClipOffset({x, 0});
}

engine::Routine StationPanelCtr::MoveCharacterTo(int target) {
    SpineUnitCtr* figure = guide ? guide->GetComponent<SpineUnitCtr>() : nullptr;
    if (figure)
        figure->PlayAnimation(2, 1.5f);
    if (walkTween)
        walkTween->Kill();
    GameObject* marker = MarkerObject(target);
    if (!marker) {
        engine::Debug::LogDebug("StationPanelCtr: no marker to walk to");
        co_return;
    }
    if (target != targetStation) {
        SoundManager::PlayEffect(922023);
        co_await WalkForward(target);
    }
    PlaceGuide(marker, false);
    if (figure)
        figure->PlayAnimation(0, 1);
    stationNumber = targetStation = target;
}

engine::Routine StationPanelCtr::WalkForward(int target) {
    targetStation = target;
    for (int n = stationNumber; n <= target - 1; ++n) {
        StationCtr* marker = Marker(n);
        if (!marker || !guide)
            continue;
        std::vector<Vector3> dots;
        for (UISprite* dot : marker->pointSprite())
            dots.push_back(dot->transform()->localPosition());
        std::optional<Vector3> next;
        if (MarkerObject(n + 1))
            next = MarkerPos(n + 1);
        walkPath = world::GuideLegPath(MarkerPos(n), dots, next, mapScale);
        const float seconds = static_cast<float>(walkPath.size()) * 0.15f;
        auto tween = engine::DOLocalPath(guide->transform(), walkPath, seconds);
        tween->SetEase(engine::Ease::Linear);
        tween->OnWaypoint(
            engine::kit::WhileAlive(this, [](StationPanelCtr* me, int w) { me->OnWaypointChange(w); }));
        walkTween = tween;
        stationNumber = n + 1;
        co_await engine::WaitForSeconds{seconds};
    }
}

void StationPanelCtr::OnWaypointChange(int waypoint) {
    if (!guide || waypoint + 1 >= static_cast<int>(walkPath.size()) || waypoint < 0)
        return;
    const bool right = world::GuideFacesRight(walkPath[waypoint], walkPath[waypoint + 1]);
    guide->transform()->SetLocalEulerAngles({0, right ? 0.0f : 180.0f, 0});
}

void StationPanelCtr::OnStationOpenEffectEnd() {
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->readyArea.reset();
    StartCoroutine(WalkToNewStation());
}

engine::Routine StationPanelCtr::WalkToNewStation() {
    co_await MoveCharacterTo(stationNumber + 1);
    isOpeningStation = false;
}

engine::Routine StationPanelCtr::StationOpenPopup() {
    isOpeningStation = true;
    if (noticeBg)
        noticeBg->SetLocalScale({1, 0, 0});
    if (noticeTitle)
        noticeTitle->SetAlpha(0);
    if (noticeTitleWhite)
        noticeTitleWhite->SetAlpha(1);
    Show(noticeBeam, false);
    if (noticeBlackBG)
        noticeBlackBG->SetAlpha(0);
    if (noticePanel) {
        noticePanel->SetAlpha(1);
        Show(noticePanel->gameObject(), true);
    }
    if (noticeBlackBG)
        engine::DOFade(noticeBlackBG, 0.4f, 0.5f);
    co_await engine::WaitForSeconds{0.2f};
    if (noticeTitle)
        engine::DOFade(noticeTitle, 1.0f, 0.1f);
    if (noticeTitleWhite)
        engine::DOFade(noticeTitleWhite, 0.0f, 0.3f)->SetDelay(0.1f);
    Show(noticeBeam, true);
    if (noticeBg)
        engine::DOScale(noticeBg, Vector3{1, 1, 1}, 0.3f);
    co_await engine::WaitForSeconds{1.3f};
    if (noticePanel) {
        auto fade = engine::DOFade(noticePanel, 0.0f, 0.3f);
        engine::WaitUntil faded([fade] { return fade->IsDone(); });
        co_await faded;
        Show(noticePanel->gameObject(), false);
    }
    isOpeningStation = false;
}
