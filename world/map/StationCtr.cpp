#include "world/map/StationCtr.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>
#include <map>

#include "app/scene/SceneManager.h"
#include "boot/Common.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationLayoutTable.h"
#include "world/map/StationPanelCtr.h"
#include "world/map/WorldMapRules.h"
#include "world/map/WorldUi.h"

using engine::UILabel;
using engine::UISprite;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::Widget;

namespace {

const engine::Color kHardTop{1, 1, 1, 1};
const engine::Color kHardBottom{255 / 255.0f, 138 / 255.0f, 146 / 255.0f, 1};
const engine::Color kVeryHardTop{1, 0.9411765f, 0.9411765f, 1};
const engine::Color kVeryHardBottom{1, 0.6117647f, 0.6117647f, 1};
const engine::Color kSearchTop{1, 0.9490196f, 0.9529412f, 1};
const engine::Color kSearchBottom{0.9960784f, 0.6117647f, 1, 1};

void Gradient(UILabel* label, bool on, engine::Color top = engine::Color::white,
              engine::Color bottom = engine::Color::white) {
    if (!label)
        return;
    label->applyGradient = on;
    if (on) {
        label->gradientTop = top;
        label->gradientBottom = bottom;
    }
}

}  // namespace

void StationCtr::Awake() {
    engine::GameObject* go = gameObject();
    stationSprite = go->GetComponent<UISprite>();
    lockSprite = Widget<UISprite>(go, "Infomaion/Lock");
    newMark = Child(go, "Infomaion/NewSpirte");
    namePlate = Widget<UISprite>(go, "Infomaion/StationNameLabel");
    nameLabel = Widget<UILabel>(go, "Infomaion/StationNameLabel/StationName");
    lastPlayIcon = Child(go, "Infomaion/LastPlayStationIcon");
    starLabel = Widget<UILabel>(go, "Infomaion/StarInfo/CountLabel");
    nextStationLine = Child(go, "NextStationLine");
    openEffect = Child(go, "Infomaion/Station_Open_effect");
    if (nextStationLine) {
        for (engine::Transform* dot : *nextStationLine->transform()) {
            if (lineDots.size() == 8)
                break;
            if (UISprite* sprite = dot->gameObject()->GetComponent<UISprite>())
                lineDots.push_back(sprite);
        }
    }
    starInfo = Child(go, "Infomaion/StarInfo");
    searchReward = Child(go, "Infomaion/SearchReward");
    searchRewardIcon = Widget<UISprite>(go, "Infomaion/SearchReward/item");
    searchCount = Child(go, "Infomaion/SearchCount");
    searchCountLabel = Widget<UILabel>(go, "Infomaion/SearchCount/Txt");
    contentNotice = Child(go, "ContentOpenNotice");
    contentNoticeLabel = Widget<UILabel>(go, "ContentOpenNotice/Label");
    modeIcon = Widget<UISprite>(go, "Infomaion/StationNameLabel/Number/Icon");
    if (lockSprite)
        Show(lockSprite->gameObject(), false);
    Show(openEffect, false);
    if (contentNotice)
        contentNotice->transform()->SetLocalScale({0.75f, 0.75f, 0.75f});
    Show(contentNotice, false);
    ResetMarker(0);
}

void StationCtr::ResetMarker(int station_id) {
    Show(newMark, false);
    Show(lastPlayIcon, false);
    Show(contentNotice, false);
    if (nameLabel)
        nameLabel->SetText("");
    if (station_id == 0)
        return;
    const std::vector<engine::Vector2>* points = StationLayoutTable::Ins().StationLinePositions(station_id);
    for (size_t i = 0; i < lineDots.size(); ++i) {
        const engine::Vector2 p = points && i < points->size() ? (*points)[i] : engine::Vector2{};
        lineDots[i]->transform()->SetLocalPosition({p.x, p.y, 0});
        lineDots[i]->SetAlpha(p.x == 0 && p.y == 0 ? 0.0f : 1.0f);
    }
}

void StationCtr::ShowPicture(const std::string& sprite) {
    if (!stationSprite)
        return;
    stationSprite->SetAtlas(atlas_);
    stationSprite->SetSpriteName(sprite);
    stationSprite->MakePixelPerfect();
    stationSprite->SetDimensions(static_cast<int>(stationSprite->width() * 1.33f),
                                 static_cast<int>(stationSprite->height() * 1.33f));
    stationSprite->transform()->SetLocalScale({1, 1, 1});
}

void StationCtr::SetDots(const char* sprite) {
    for (UISprite* dot : lineDots) {
        dot->SetAtlas(atlas_);
        dot->SetSpriteName(sprite);
    }
}

void StationCtr::InitStationCtr(const r_station& shown, const std::vector<r_area>& areas,
                                const std::vector<p_area>& rows, std::shared_ptr<engine::UIAtlas> atlas,
                                engine::GameObject* nextMarker) {
    ResetMarker(shown.station_id);
    station = shown;
    progress = rows;
    atlas_ = std::move(atlas);
    ShowPicture(std::to_string(shown.station_id) + "_n");
    SetDots(unlitDot);
    const r_area::AreaType type = areas.empty() ? r_area::AreaType::STORY_NORMAL : areas.front().area_type;
    if (!areas.empty() && type == r_area::AreaType::STORY_HARD) {
        if (namePlate)
            namePlate->SetSpriteName(hardPlate);
        if (modeIcon)
            modeIcon->SetSpriteName("hard_label");
        Gradient(nameLabel, true, kHardTop, kHardBottom);
    } else if (!areas.empty() && type == r_area::AreaType::STORY_VERY_HARD) {
        if (namePlate)
            namePlate->SetSpriteName(veryHardPlate);
        Gradient(nameLabel, true, kVeryHardTop, kVeryHardBottom);
    } else {
        if (namePlate)
            namePlate->SetSpriteName(normalPlate);
        if (!areas.empty() && modeIcon)
            modeIcon->SetSpriteName("normal_label");
        Gradient(nameLabel, false);
    }
    if (nameLabel)
        nameLabel->SetText(shown.station_name);
    SetStoryMode();

    if (world::StationOpen(shown, progress)) {
        if (stationSprite)
            stationSprite->SetSpriteName(std::to_string(shown.station_id));
        if (const r_area* ready = world::ReadyArea(); ready && ready->station_id == shown.station_id)
            ClickStation(nullptr);
        const bool unfinished =
            std::any_of(progress.begin(), progress.end(), [](const p_area& a) { return a.mission1 == 0; });
        if (unfinished) {
            Show(lastPlayIcon, true);
            if (progress.size() == 1)
                Show(newMark, true);
        }
        const auto cleared =
            std::count_if(progress.begin(), progress.end(), [](const p_area& a) { return a.mission1 == 1; });
        SetDots(nextMarker && static_cast<size_t>(cleared) == areas.size() ? litDot : unlitDot);
    } else {
        SetDots(unlitDot);
    }
    if (starLabel)
        starLabel->SetText(std::to_string(world::EarnedStars(progress)));
    ShowContentOpenNotice(areas);
}

void StationCtr::ShowContentOpenNotice(const std::vector<r_area>& areas) {
    const InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return;
    std::map<int, std::vector<const r_content_open*>> byArea;
    for (const r_area& area : areas) {
        if (area.area_type != r_area::AreaType::STORY_NORMAL)
            continue;
        for (const r_content_open& row : holder->refContentOpen) {
            if (row.area_id == area.area_id)
                byArea[area.area_id].push_back(&row);
        }
    }
    for (const auto& [area_id, contents] : byArea) {
        for (const r_content_open* row : contents) {
            if (!Common::CheckContentOpen(*row)) {
                if (contentNoticeLabel)
                    contentNoticeLabel->SetText(Common::GetContentOpenNameFromFieldName(*row));
                Show(contentNotice, true);
                return;
            }
        }
    }
}

void StationCtr::InitSearchStationCtr(const r_station& shown, const std::vector<r_area>& /*areas*/,
                                      const std::vector<p_area>& rows, std::shared_ptr<engine::UIAtlas> atlas,
                                      engine::GameObject* /*nextMarker*/) {
    ResetMarker(shown.station_id);
    station = shown;
    progress = rows;
    atlas_ = std::move(atlas);
    ShowPicture(std::to_string(shown.station_id));
    SetDots(unlitDot);
    if (namePlate)
        namePlate->SetSpriteName(searchPlate);
    Gradient(nameLabel, true, kSearchTop, kSearchBottom);
    if (nameLabel)
        nameLabel->SetText(shown.station_name);
    if (const r_area* ready = world::ReadyArea(); ready && ready->station_id == shown.station_id)
        ClickStation(nullptr);
    Show(lastPlayIcon, false);
    Show(newMark, false);
    SetDots(litDot);
}

void StationCtr::SetStoryMode() {
    Show(starInfo, true);
    Show(searchReward, false);
    Show(searchCount, false);
}

void StationCtr::SetSearchMode() {
    Show(starInfo, false);
    Show(searchReward, true);
    searchArea.reset();
    if (const InitGameManager* holder = InitGameManager::Ins(); holder && station) {
        for (const r_area& area : holder->data_r_area_list) {
            if (area.station_id == station->station_id) {
                searchArea = area;
                break;
            }
        }
    }
    if (searchArea && searchRewardIcon) {
        if (SceneManager* scene = SceneManager::Ins())
            scene->LoadSpriteCard_F(61, "Card_F", std::to_string(searchArea->reward3_id), searchRewardIcon);
        searchRewardIcon->transform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    }
    Show(searchCount, true);
    SetSearchCount();
}

void StationCtr::SetSearchCount() {
    if (!searchCountLabel || !searchArea)
        return;
    int count = 0;
    if (const UserDataManager* user = UserDataManager::Ins()) {
        if (auto it = user->p_search_mode_list.find(searchArea->area_id);
            it != user->p_search_mode_list.end())
            count = it->second.count;
    }
    searchCountLabel->SetText("[FFE610]" + std::to_string(count) + "[FFFFFF]/" + std::to_string(3));
}

void StationCtr::ClickStation(engine::GameObject* /*clicked*/) {
    if (panel && panel->bgScrollView && panel->bgScrollView->isDragging())
        return;
    const bool search = panel && panel->GetSearchState();
    if (!search && progress.empty())
        return;
    if (!station)
        return;
    // The area list opens now; the routine of the click only lasts one more frame.
    MainStoryEventManager* bus = MainStoryEventManager::Ins();
    if (bus)
        bus->PostNotification(MainStoryEventType::OPEN_AREALIST, this, {*station, progress});
}

void StationCtr::ReadyOpenEffect() {
    if (!station)
        return;
    ShowPicture(std::to_string(station->station_id) + "_n");
    Show(lastPlayIcon, false);
    Show(newMark, false);
}

engine::Routine StationCtr::StationOpenEffect() {
    co_yield nullptr;
    Show(openEffect, true);
    if (stationSprite && station)
        stationSprite->SetSpriteName(std::to_string(station->station_id));
    co_await engine::WaitForSeconds{0.3f};
    Show(newMark, true);
    Show(lastPlayIcon, true);
    co_await engine::WaitForSeconds{0.5f};
}

engine::Routine StationCtr::NextAreaOpenEffect(StationCtr* next, float halfRange, float mapScale,
                                               std::function<engine::Routine()> endRoutine,
                                               std::function<void()> startAction) {
    if (!next)
        co_return;
    engine::UIScrollView* scroll = nullptr;
    if (engine::GameObject* stationPanel = engine::GameObject::Find("StationPanel"))
        scroll = Widget<engine::UIScrollView>(stationPanel, "ScrollView");
    const float thisX = transform()->localPosition().x;
    const float nextX = next->transform()->localPosition().x;
    const engine::Vector3 target{-std::clamp(nextX * mapScale, -halfRange, halfRange), 0, 0};
    const float strength = std::abs(nextX - thisX) / 150.0f;
    if (scroll) {
        scroll->ResetPosition();
        scroll->MoveRelative({-std::clamp(thisX * mapScale, -halfRange, halfRange), 0, 0});
    }
    SetDots(unlitDot);
    next->ReadyOpenEffect();
    // The opening waits for the scene to have finished loading, but not for ever: a load that never
    // reports its end must not leave the map locked.
    float waited = 0;
    while (waited < kSceneLoadWaitLimit) {
        const SceneManager* scene = SceneManager::Ins();
        if (!scene || scene->smstate == SceneLoadState::DONE)
            break;
        co_yield nullptr;
        waited += engine::Time::unscaledDeltaTime();
    }
    co_await engine::WaitForSeconds{0.5f};
    engine::SpringPanel* spring =
        scroll ? engine::SpringPanel::Begin(scroll->gameObject(), target, strength) : nullptr;
    if (startAction)
        startAction();
    for (UISprite* dot : lineDots) {
        dot->SetSpriteName(litDot);
        co_await engine::WaitForSeconds{0.1f};
    }
    co_await engine::WaitForSeconds{0.2f};
    engine::Coroutine opening = next->StartCoroutine(next->StationOpenEffect());
    co_await opening;
    if (endRoutine)
        StartCoroutine(endRoutine());
    if (spring)
        spring->SetEnabled(false);
}
