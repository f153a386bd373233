/*
 * Fills and shows a popup that names the story area behind a locked content, working from the
 * master tables. Each Init operation calls Begin first, which binds the widgets, hides the panel
 * and registers the back key, then looks up a station and an area and sets isReady as its last
 * step. The coroutine started in Awake waits for that flag before it makes the panel visible.
 * Confirm button and back key both end in OnClickConfirm, which runs the caller's close action and
 * destroys the object.
 */
#include "app/popup/PF_ContensOpneConditionPopupCtr.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"

using engine::GameObject;

namespace {

constexpr const char* kBackName = "OnClickConfirm";

// Tests the last decimal digit of a station id, so 1207 passes and 1270 does not.
bool EndsIn7(int stationId) {
    return stationId % 10 == 7;
}

}  // namespace

void PF_ContensOpneConditionPopupCtr::Awake() {
    StartCoroutine(CoAppear());
}

void PF_ContensOpneConditionPopupCtr::OnDestroy() {
    BackOff(kBackName);
}

// The panel is read only after the wait because it is still null until an Init operation has run
// FindWidgets. If a lookup fails, isReady stays false and the panel stays at alpha 0.
engine::Routine PF_ContensOpneConditionPopupCtr::CoAppear() {
    while (!isReady)
        co_yield nullptr;
    if (panel)
        panel->SetAlpha(1.0f);
}

void PF_ContensOpneConditionPopupCtr::FindWidgets() {
    GameObject* root = gameObject();
    panel = root->GetComponent<engine::UIPanel>();
    stationIcon = engine::kit::Widget<engine::UISprite>(root, "StationSprite/StationIcon");
    stationName = engine::kit::Widget<engine::UILabel>(root, "StationSprite/StationNameLabel/Label");
    confirmButton = engine::kit::Child(root, "ConfirmButton");
    information = engine::kit::Widget<engine::UILabel>(root, "InfomationLabel");
    if (confirmButton) {
        engine::UIEventListener::Get(confirmButton)->onClick = engine::kit::WhileAlive(
            this,
            [](PF_ContensOpneConditionPopupCtr* c, GameObject* clicked) { c->OnClickConfirm(clicked); });
    }
    if (panel)
        panel->SetAlpha(0.0f);
}

void PF_ContensOpneConditionPopupCtr::Begin(std::function<void()> close) {
    FindWidgets();
    BackOn(kBackName,
           [](PF_ContensOpneConditionPopupCtr* c, GameObject* clicked) { c->OnClickConfirm(clicked); });
    onClose = std::move(close);
}

void PF_ContensOpneConditionPopupCtr::SetIcon(int continentId, int stationId) {
    if (!stationIcon)
        return;
    // A missing entry or a bundle that is not loaded leaves the icon without an atlas.
    std::shared_ptr<engine::UIAtlas> atlas;
    if (SceneManager* sm = SceneManager::Ins()) {
        atlas =
            sm->LoadAtlasFromBundle(kIconBundleNo, kIconBundleName, std::to_string(continentId) + "Atlas");
    }
    stationIcon->SetAtlas(std::move(atlas));
    stationIcon->SetSpriteName(std::to_string(stationId));
}

void PF_ContensOpneConditionPopupCtr::InitForExplorModeOpenCondition(const r_continent& continent,
                                                                     std::function<void()> close) {
    Begin(std::move(close));
    InitGameManager* data = InitGameManager::Ins();
    if (!data)
        return;
    const r_station* station = nullptr;
    // The loop variable must stay a reference: station keeps the address of a list element after
    // the loop, and a copy would be gone by then. The ids need not be sorted; with 1107, 1207 and
    // 1210 the result is 1207.
    for (const r_station& s : data->data_r_station_list) {
        if (s.continent_id != continent.continent_id || !EndsIn7(s.station_id))
            continue;
        if (!station || s.station_id > station->station_id)
            station = &s;
    }
    if (!station)
        return;
    // The area is chosen by its own continent and station digit, not by comparison with the
    // station found above; the highest area_id wins.
    const r_area* area = nullptr;
    for (const r_area& a : data->data_r_area_list) {
        if (a.area_type != r_area::AreaType::STORY_NORMAL || a.continent_id != continent.continent_id ||
            !EndsIn7(a.station_id)) {
            continue;
        }
        if (!area || a.area_id > area->area_id)
            area = &a;
    }
    if (!area)
        return;
    SetIcon(continent.continent_id, station->station_id);
    const std::string areaName = TextTranslator::GetText(area->area_name_tk);
    if (stationName)
        stationName->SetText(areaName);
    if (information)
        information->SetText(
            Common::ReplaceAll(TextTranslator::GetText(EXPLORE_CONDITION_KEY), "#V1", areaName));
    isReady = true;
}

void PF_ContensOpneConditionPopupCtr::InitForIncubateOpenCondition(std::function<void()> close) {
    Begin(std::move(close));
    InitGameManager* data = InitGameManager::Ins();
    if (!data)
        return;
    const r_station* station = nullptr;
    for (const r_station& s : data->data_r_station_list) {
        if (s.continent_id != kIncubateContinent)
            continue;
        if (!station || s.station_id > station->station_id)
            station = &s;
    }
    if (!station)
        return;
    const r_area* area = nullptr;
    for (const r_area& a : data->data_r_area_list) {
        // Here the area must belong to exactly the station found above, whatever its last digit.
        if (a.area_type != r_area::AreaType::STORY_NORMAL || a.station_id != station->station_id)
            continue;
        if (!area || a.area_id > area->area_id)
            area = &a;
    }
    if (!area)
        return;
    SetIcon(station->continent_id, station->station_id);
    if (stationName)
        stationName->SetText(station->station_name);
    if (information) {
        information->SetText(
            Common::ReplaceAll(TextTranslator::GetText(INCUBATE_CONDITION_KEY), "#V1", area->area_name));
    }
    isReady = true;
}

void PF_ContensOpneConditionPopupCtr::OnClickConfirm(GameObject*) {
    // The back key and the button in one frame close it once.
    if (closed_)
        return;
    // Set before the close action runs, so a call that comes back here from inside it returns at
    // once. OnDestroy calls BackOff too, which covers a popup destroyed without a click.
    closed_ = true;
    BackOff(kBackName);
    PopUpManager::PlaySound(PopUpManager::CLICK_BTN);
    if (onClose)
        onClose();
    Destroy(gameObject());
}
