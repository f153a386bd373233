/*
 * Drives a guided walk from a station, through its area list, to the battle start button. OnPopup
 * resets the step, copies the station, area and continent rows with LookUp, then calls NextStep
 * for the first highlight. NextStep is a state machine in which step_ names the highlight now on
 * show, so each case takes that one down and sets up the next. The area highlight arrives through
 * the coroutine ShowAreaLater, and the last click goes to OnClickEnd, which reports progress and
 * destroys the object. Scene changes are requested by posting events on the main-story bus.
 */
#include <algorithm>
#include <optional>
#include <vector>

#include "app/assets/LoadAssetManager.h"
#include "app/tutorial/TutorialSteps.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIPanel.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/story/StoryTutorials.h"

using engine::GameObject;
using namespace tutorial_steps;
using Phase2 = CharacterEnhanceTutorialCtr_Phase2;

namespace {

void Post(MainStoryEventType kind, engine::Component* sender, const std::vector<std::any>& args = {}) {
    if (MainStoryEventManager* bus = MainStoryEventManager::Ins())
        bus->PostNotification(kind, sender, args);
}

}  // namespace

// Everything is cleared first, so a repeated lookup doesn't append to the old lists, and missing
// master data leaves all of it empty. The rows are copied into members, and NextStep tests the
// optional ones before it uses them.
void Phase2::LookUp() {
    tutorialStation.reset();
    stationAreas.clear();
    stationAreaInfos.clear();
    tutorialContinent.reset();
    tutorialArea.reset();
    const InitGameManager* master = InitGameManager::Ins();
    if (!master)
        return;
    if (const r_station* station = master->StationRow(kStationId))
        tutorialStation = *station;
    // Only STORY_NORMAL areas of the tutorial station are kept; the station marker and the search
    // for tutorialArea both work from this filtered list.
    for (const r_area& a : master->data_r_area_list)
        if (a.station_id == kStationId && a.area_type == r_area::AreaType::STORY_NORMAL)
            stationAreas.push_back(a);
    if (MissionDataManager* missions = MissionDataManager::Ins())
        for (const p_area& p : missions->GetPlayerAreaInfo_List())
            if (p.station_id == kStationId)
                stationAreaInfos.push_back(p);
    // The continent is found through the station's continent_id, so the station row must be looked
    // up first; without it the continent stays empty.
    if (const r_continent* continent =
            tutorialStation ? master->ContinentRow(tutorialStation->continent_id) : nullptr)
        tutorialContinent = *continent;
    for (const r_area& a : stationAreas)
        if (a.area_id == kAreaId)
            tutorialArea = a;
}

void Phase2::FindWidgets() {
    TutorialPopupCtr::FindWidgets();
    stationHighlight = engine::kit::Child(gameObject(), "Contents/Phase_2/StationHighlight");
    areaHighlight = engine::kit::Child(gameObject(), "Contents/Phase_2/AreaHighlight");
    battleStartHighlight = engine::kit::Child(gameObject(), "Contents/Phase_2/BattleStartHighlight");
    if (panel) {
        panel->sortingLayerName = "GUI";
        // The panel stays invisible from here until OnPopup raises its alpha to 1.
        panel->SetDepth(301);
        panel->SetAlpha(0);
    }
}

// Whatever step it is given, it begins at the station.
void Phase2::OnPopup() {
    step_ = Step::START;
    transform()->SetLocalPosition({0, 0, 0});
    Show(goCharacter, false);
    if (panel)
        panel->SetAlpha(1);
    // Must run before NextStep, whose first case already reads the station, the continent and the
    // player's areas.
    LookUp();
    NextStep(nullptr);
}

void Phase2::NextStep(GameObject*) {
    switch (step_) {
        case Step::START: {
            // The step moves on before the rest of the work, so the next call of NextStep lands in
            // the following case.
            step_ = Step::STATION_HIGHLIGHT;
            if (tutorialContinent)
                Post(MainStoryEventType::OPEN_STATION_TUTORIAL, this, {*tutorialContinent, stationAreaInfos});
            Track(stationHighlight, station ? station() : nullptr, stationScale ? stationScale() : nullptr);
            Show(stationHighlight, true);
            if (GameObject* view = engine::kit::Child(stationHighlight, "Station"); view && tutorialStation) {
                auto* marker = view->GetComponent<StationCtr_Tuto>();
                // An existing marker component is reused, so the view doesn't collect a second
                // one.
                if (!marker)
                    marker = view->AddComponent<StationCtr_Tuto>();
                // Both the bundle number and the name must match. If no entry does, the atlas
                // stays null and the marker is still initialised.
                std::shared_ptr<engine::UIAtlas> atlas;
                if (LoadAssetManager* assets = LoadAssetManager::Ins())
                    for (const AssetBundleInfo& entry : assets->assetInfoList)
                        if (entry.assetbundle_no == 59 && entry.assetbundle_name == "MissionSceneBackground")
                            atlas = assets->GetUIAtlasFromAssetBundle(&entry, "310101Atlas");
                marker->InitStationCtr(*tutorialStation, stationAreas, stationAreaInfos, atlas, nullptr);
            }
            Post(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_UP, this);
            Advance(stationHighlight);
            break;
        }
        case Step::STATION_HIGHLIGHT:
            step_ = Step::AREA_HIGHLIGHT;
            Post(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_DOWN, this);
            // The whole panel is hidden while the area list opens; ShowAreaLater brings it back
            // half a second later.
            if (panel)
                panel->SetAlpha(0);
            if (tutorialStation)
                Post(MainStoryEventType::OPEN_AREALIST, this, {*tutorialStation, stationAreaInfos});
            Show(stationHighlight, false);
            // The station's click handler is removed because step_ is already AREA_HIGHLIGHT: one
            // more NextStep from it would skip the area highlight and go straight to the battle
            // step.
            engine::kit::OnClick(stationHighlight, {});
            Track(areaHighlight, areaListItem ? areaListItem() : nullptr);
            StartCoroutine(ShowAreaLater());
            break;
        case Step::AREA_HIGHLIGHT:
            step_ = Step::READY_TO_BATTLE_OPEN;
            Show(areaHighlight, false);
            engine::kit::OnClick(areaHighlight, {});
            if (tutorialArea)
                Post(MainStoryEventType::READY_TO_BATTLE, this, {*tutorialArea});
            Track(battleStartHighlight, battleStartButton ? battleStartButton() : nullptr);
            Show(battleStartHighlight, true);
            // The last highlight leads to OnClickEnd instead of NextStep, since no further step
            // follows.
            engine::kit::OnClick(
                battleStartHighlight,
                engine::kit::WhileAlive(this, [](Phase2* me, GameObject* g) { me->OnClickEnd(g); }));
            break;
        case Step::READY_TO_BATTLE_OPEN:
            break;
    }
}

// Runs as a coroutine, so NextStep returns at once and the highlight is filled in after the wait.
engine::Routine Phase2::ShowAreaLater() {
    co_await engine::WaitForSeconds{0.5f};
    if (panel)
        panel->SetAlpha(1);
    Show(areaHighlight, true);
    if (GameObject* item = engine::kit::Child(areaHighlight, "PF_AreaListItem"); item && tutorialArea) {
        auto* view = item->GetComponent<AreaListItemCtr>();
        if (!view)
            view = item->AddComponent<AreaListItemCtr>();
        // Stays empty when the player has no row for this area; the item is then built from the
        // master row alone.
        std::optional<p_area> row;
        for (const p_area& p : stationAreaInfos)
            if (p.area_id == kAreaId)
                row = p;
        view->InitItem(*tutorialArea, row);
    }
    // Comes after the wait, so the area highlight is handed over for advancing only once it is
    // visible.
    Advance(areaHighlight);
}

// Reports the tutorial and starts the battle (the end action), once.
void Phase2::OnClickEnd(GameObject* touched) {
    // Without this latch a second click would report the tutorial progress again and repeat the
    // end action.
    if (ended_)
        return;
    ended_ = true;
    engine::kit::OnClick(battleStartHighlight, {});
    if (panel)
        panel->SetAlpha(0);
    if (UserDataManager* users = UserDataManager::Ins())
        users->TutorialProgress();
    Show(battleStartHighlight, false);
    SetDim(0);
    TutorialPopupCtr::OnClickEnd(touched);
    // Comes last, because the steps above still use the highlight, the panel and the base class.
    engine::Object::Destroy(gameObject());
}
